/*
 * A small modal dialog holding one spin field for a line number, bounded by the script's line
 * count and starting at the current line; GetLine and SetLine read and write that field directly.
 */
#include "widgets/go_to_line_dialog.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

GoToLineDialog::GoToLineDialog(wxWindow* parent, int currentLine, int lineCount)
    : wxDialog(parent, wxID_ANY, _("Go to Line")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(
        new wxStaticText(this, wxID_ANY, wxString::Format(_("Line number (1 to %d):"), lineCount)),
        0, wxALL, 8);
    number = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, 1, std::max(lineCount, 1), currentLine);
    sizer->Add(number, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    // The user types the number straight away, replacing the current one.
    number->SetFocus();
    // Selecting the whole text lets the first keystroke replace the number.
    number->SetSelection(-1, -1);
}

int GoToLineDialog::GetLine() const {
    return number->GetValue();
}

void GoToLineDialog::SetLine(int line) {
    number->SetValue(line);
}
