#pragma once

#include <wx/scrolwin.h>

class wxBoxSizer;
class wxOutBarItem;

// The vertical page selector of a HeadlineDialog: a white, scrolling column of items of
// which exactly one is highlighted once any has been added. A choice event from one of
// its items moves the highlight and then travels on to the dialog.
class wxOutBar : public wxScrolledWindow {
  public:
    wxOutBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    // The new item becomes the selection.
    void AddItem(wxOutBarItem* item);
    // Highlights the item with this caption; false when there is none. Sends no event.
    bool Select(const wxString& caption);
    // Highlights the item with this window id; false when there is none. Sends no event.
    bool SelectId(wxWindowID id);

    wxOutBarItem* GetSelection() const { return selection; }
    int GetItemCount() const { return count; }

  protected:
    void OnChoice(wxCommandEvent& event);

  private:
    wxOutBarItem* FindItem(wxWindowID id) const;
    void MoveSelection(wxOutBarItem* item);

    wxOutBarItem* selection = nullptr;
    wxBoxSizer* sizer = nullptr;
    int count = 0;
    int itemsHeight = 0;  // what the bar scrolls over

    wxDECLARE_EVENT_TABLE();
};
