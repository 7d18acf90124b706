#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>

#include "window/about_text.h"
#include "window/main_frame.h"

void MainFrame::OnHelp(wxCommandEvent&) {
    help->DisplayContents();
    // The window alone would just stay empty; say which file is missing.
    if (help->GetHelpData()->GetBookRecArray().empty())
        wxMessageBox(wxString::Format(_("The help book %s cannot be read."), values.helpBookPath),
                     _("Help"), wxOK | wxICON_WARNING, this);
}

void MainFrame::OnAbout(wxCommandEvent&) {
    wxMessageBox(AboutText(), _("About Varo Script Editor"), wxOK | wxICON_INFORMATION, this);
}
