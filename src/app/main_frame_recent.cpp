// Recent scripts: the last scripts opened or saved, in the File menu before Exit,
// kept in the toolkit's configuration so that they outlive the session.
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/scopeguard.h>

#include "app/command_ids.h"
#include "app/main_frame.h"

namespace {

const char kRecentGroup[] = "/RecentScripts";

void SaveRecentScripts(wxFileHistory& history) {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    config->DeleteGroup(kRecentGroup);
    {
        wxConfigPathChanger group(config, wxString(kRecentGroup) + "/");
        history.Save(*config);
    }
    config->Flush();
}

}  // namespace

void MainFrame::LoadRecentScripts() {
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        wxConfigPathChanger group(config, wxString(kRecentGroup) + "/");
        recentScripts.Load(*config);
    }
    RefreshRecentMenu();
}

void MainFrame::RememberRecentScript(const wxString& path) {
    recentScripts.AddFileToHistory(wxFileName(path).GetFullPath());
    SaveRecentScripts(recentScripts);
    RefreshRecentMenu();
}

// The recent scripts stand between the last separator and Exit, behind a separator
// of their own that exists only while the list is not empty.
void MainFrame::RefreshRecentMenu() {
    for (int id = ID_RECENT_SCRIPT_FIRST; id <= ID_RECENT_SCRIPT_LAST; ++id) {
        if (fileMenu->FindChildItem(id))
            fileMenu->Destroy(id);
    }
    if (recentSeparator) {
        fileMenu->Destroy(recentSeparator);
        recentSeparator = nullptr;
    }
    const size_t count = recentScripts.GetCount();
    if (count == 0)
        return;
    size_t exitAt = 0;
    fileMenu->FindChildItem(ID_EXIT, &exitAt);
    for (size_t i = 0; i < count; ++i) {
        wxString path = recentScripts.GetHistoryFile(i);
        path.Replace("&", "&&");
        // A tab in a label starts the item's key; in a file name it is just a blank.
        path.Replace("\t", " ");
        fileMenu->Insert(exitAt + i, ID_RECENT_SCRIPT_FIRST + static_cast<int>(i),
                         wxString::Format("&%d %s", static_cast<int>(i + 1), path));
    }
    recentSeparator = fileMenu->InsertSeparator(exitAt + count);
}

void MainFrame::OnRecentScript(wxCommandEvent& event) {
    wxON_BLOCK_EXIT_THIS0(MainFrame::FocusEditor);  // after the question or the report
    const size_t index = static_cast<size_t>(event.GetId() - ID_RECENT_SCRIPT_FIRST);
    if (index >= recentScripts.GetCount())
        return;
    const wxString path = recentScripts.GetHistoryFile(index);
    if (!wxFileName::FileExists(path)) {
        recentScripts.RemoveFileFromHistory(index);
        SaveRecentScripts(recentScripts);
        RefreshRecentMenu();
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
