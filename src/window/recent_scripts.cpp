/*
 * Keeps the recent-script list in a wxFileHistory whose slot i carries the menu id
 * ID_RECENT_SCRIPT_FIRST + i. ShowIn loads the list from the configuration group and records the
 * File menu. After that, each Remember or Forget rewrites the whole group and rebuilds the menu
 * items from scratch. Until ShowIn has run, Refresh does nothing.
 */
#include "window/recent_scripts.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "window/command_ids.h"

namespace {
const char kRecentGroup[] = "/RecentScripts";
}  // namespace

RecentScripts::RecentScripts()
    : history(ID_RECENT_SCRIPT_LAST - ID_RECENT_SCRIPT_FIRST + 1, ID_RECENT_SCRIPT_FIRST) {}

void RecentScripts::ShowIn(wxMenu* fileMenu) {
    menu = fileMenu;
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        wxConfigPathChanger group(config, wxString(kRecentGroup) + "/");
        history.Load(*config);
    }
    Refresh();
}

void RecentScripts::Remember(const wxString& path) {
    history.AddFileToHistory(wxFileName(path).GetFullPath());
    Save();
    Refresh();
}

wxString RecentScripts::PathOf(int id) const {
    // An id below the first wraps to a huge index, so both checks are needed; for example,
    // ID_RECENT_SCRIPT_FIRST + 2 gives index 2.
    const size_t index = static_cast<size_t>(id - ID_RECENT_SCRIPT_FIRST);
    return id >= ID_RECENT_SCRIPT_FIRST && index < history.GetCount()
               ? history.GetHistoryFile(index)
               : wxString();
}

void RecentScripts::Forget(int id) {
    const size_t index = static_cast<size_t>(id - ID_RECENT_SCRIPT_FIRST);
    if (id < ID_RECENT_SCRIPT_FIRST || index >= history.GetCount())
        return;
    history.RemoveFileFromHistory(index);
    Save();
    Refresh();
}

void RecentScripts::Save() {
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    // Clearing the group first means a slot emptied by Forget leaves no stale entry behind.
    config->DeleteGroup(kRecentGroup);
    {
        wxConfigPathChanger group(config, wxString(kRecentGroup) + "/");
        history.Save(*config);
    }
    config->Flush();
}

// The recent scripts stand between the last separator and Exit, behind a separator
// of their own that exists only while the list is not empty.
void RecentScripts::Refresh() {
    if (!menu)
        return;
    // Every id in the range is tried because the list may have shrunk since the last rebuild.
    for (int id = ID_RECENT_SCRIPT_FIRST; id <= ID_RECENT_SCRIPT_LAST; ++id) {
        if (menu->FindChildItem(id))
            menu->Destroy(id);
    }
    if (separator) {
        menu->Destroy(separator);
        separator = nullptr;
    }
    const size_t count = history.GetCount();
    if (count == 0)
        return;
    size_t exitAt = 0;
    menu->FindChildItem(ID_EXIT, &exitAt);
    for (size_t i = 0; i < count; ++i) {
        wxString path = history.GetHistoryFile(i);
        path.Replace("&", "&&");
        // A tab in a label starts the item's key; in a file name it is just a blank.
        path.Replace("\t", " ");
        // Each insert pushes Exit down. With Exit at 5 and two scripts, the items take 5 and 6,
        // the separator takes 7, and Exit moves to 8.
        menu->Insert(exitAt + i, ID_RECENT_SCRIPT_FIRST + static_cast<int>(i),
                     wxString::Format("&%d %s", static_cast<int>(i + 1), path));
    }
    separator = menu->InsertSeparator(exitAt + count);
}
