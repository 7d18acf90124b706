#pragma once

#include <wx/filehistory.h>
#include <wx/string.h>

class wxMenu;
class wxMenuItem;

// The last scripts opened or saved, as numbered items of the File menu just before Exit,
// kept in the toolkit's configuration so that they outlive the session. The toolkit's own
// menu handling of a file history would put them after Exit, so the items are placed here.
class RecentScripts {
  public:
    RecentScripts();
    // Reads the list and shows it in `fileMenu`, which must hold the Exit item.
    void ShowIn(wxMenu* fileMenu);
    void Remember(const wxString& path);
    // The script behind the menu item `id`; empty when the item names none.
    wxString PathOf(int id) const;
    // Takes the script behind `id` off the list.
    void Forget(int id);

  private:
    void Save();
    void Refresh();

    wxFileHistory history;
    wxMenu* menu = nullptr;
    wxMenuItem* separator = nullptr;  // exists only while the list is not empty
};
