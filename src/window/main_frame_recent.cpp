// Recent scripts: the File menu's numbered items open what they name.
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/scopeguard.h>

#include "window/main_frame.h"
#include "window/recent_scripts.h"

void MainFrame::OnRecentScript(wxCommandEvent& event) {
    wxON_BLOCK_EXIT_THIS0(MainFrame::FocusEditor);  // after the question or the report
    const wxString path = recent->PathOf(event.GetId());
    if (path.empty())
        return;
    if (!wxFileName::FileExists(path)) {
        recent->Forget(event.GetId());
        wxMessageBox(wxString::Format(_("The script %s no longer exists.\nIt was taken off the "
                                        "list of recent scripts."),
                                      path),
                     _("Recent scripts"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (!ConfirmDiscard())
        return;
    OpenScript(path);
}
