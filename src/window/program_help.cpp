#include "window/program_help.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "window/about_text.h"

ProgramHelp::ProgramHelp(wxWindow* parent, const wxString& bookPath)
    : parent(parent),
      bookPath(bookPath),
      help(std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE)) {
    // A missing help book shows up when help is asked for, not at start-up.
    wxLogNull quiet;
    help->AddBook(wxFileName(bookPath), false);
}

ProgramHelp::~ProgramHelp() = default;

void ProgramHelp::ShowContents() {
    help->DisplayContents();
    // The window alone would just stay empty; say which file is missing.
    if (help->GetHelpData()->GetBookRecArray().empty())
        wxMessageBox(wxString::Format(_("The help book %s cannot be read."), bookPath), _("Help"),
                     wxOK | wxICON_WARNING, parent);
}

void ProgramHelp::ShowAbout() {
    wxMessageBox(AboutText(), _("About Varo Script Editor"), wxOK | wxICON_INFORMATION, parent);
}
