/*
 * Runs the script's print and preview commands through the wxWidgets printing framework, each with
 * its own ScriptPrintout. Print resets the page setup, hands the kept settings to a printer, and
 * afterwards keeps whatever the dialog returned. Preview starts from a fresh local copy, so
 * choices made there never reach the kept settings.
 */
#include "printing/script_printer.h"

#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <memory>

#include "printing/script_printout.h"

namespace {

// Every print starts on portrait A4; only the dialog's other choices carry over.
void ResetPageSetup(wxPrintData& data) {
    data.SetOrientation(wxPORTRAIT);
    data.SetPaperId(wxPAPER_A4);
}

}  // namespace

ScriptPrinter::ScriptPrinter(wxWindow* parent, wxStyledTextCtrl* editor, bool debugEnabled,
                             bool showPrintDialog)
    : parent(parent),
      editor(editor),
      debugEnabled(debugEnabled),
      showPrintDialog(showPrintDialog) {}

bool ScriptPrinter::Print() {
    // Orientation and paper from the previous print are overwritten here, before the dialog data
    // is built from the settings.
    ResetPageSetup(settings);
    wxPrintDialogData dialogData(settings);
    dialogData.EnablePageNumbers(true);
    wxPrinter printer(&dialogData);
    ScriptPrintout printout(editor, wxEmptyString, debugEnabled);
    // A false return whose last error is not wxPRINTER_ERROR, such as a cancelled dialog, skips
    // the message and still saves the dialog data below and returns true.
    if (!printer.Print(parent, &printout, showPrintDialog) &&
        wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        wxMessageBox(
            _("There was a problem with printing.\nPerhaps your current printer is not correctly "
              "setup?"),
            _("Printing"), wxOK | wxICON_ERROR, parent);
        return false;
    }
    // Copying the dialog's final data back is what lets the next Print open with the same printer
    // choices.
    settings = printer.GetPrintDialogData().GetPrintData();
    return true;
}

bool ScriptPrinter::Preview() {
    wxPrintData data;
    ResetPageSetup(data);
    // The preview window owns the preview, and the preview its two printouts.
    auto preview = std::make_unique<wxPrintPreview>(
        new ScriptPrintout(editor, wxEmptyString, debugEnabled),
        new ScriptPrintout(editor, wxEmptyString, debugEnabled), &data);
    if (!preview->IsOk()) {
        preview.reset();  // its printer resources are not held while the message waits
        wxMessageBox(_("There was a problem previewing.\nPerhaps your current printer is not set "
                       "correctly?"),
                     _("Previewing"), wxOK | wxICON_ERROR, parent);
        return false;
    }
    preview->SetZoom(100);
    auto* frame =
        new wxPreviewFrame(preview.release(), parent, _("Print Preview"), wxPoint(100, 100),
                           wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
    frame->Centre(wxBOTH);
    // Initialize builds the frame's controls and canvas for the preview, and it comes before Show.
    frame->Initialize();
    frame->Show(true);
    return true;
}
