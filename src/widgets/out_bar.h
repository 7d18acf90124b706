#pragma once

#include <wx/scrolwin.h>

class wxBoxSizer;
class wxOutBarItem;

// The vertical page selector of a HeadlineDialog: a white, scrolling column of items of
// which exactly one is highlighted once any has been added. A choice event from one of
// its items moves the highlight and then travels on to the dialog.
// The bar takes the keyboard as a list does: the arrow keys, Home and End choose a page
// at once, and a dotted frame marks the highlighted item while the bar has the keys.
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

    // The items are not stops of their own: the bar is one, and only with items in it.
    bool AcceptsFocus() const override { return count > 0 && IsShown() && IsEnabled(); }
    bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus(); }

  protected:
    void OnChoice(wxCommandEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);

  private:
    wxOutBarItem* FindItem(wxWindowID id) const;
    void MoveSelection(wxOutBarItem* item);
    // Scrolls as little as shows the highlighted item whole.
    void ScrollToSelection();
    // Chooses the item as a click on it would.
    void Choose(wxOutBarItem* item);
    bool focused = false;

    wxOutBarItem* selection = nullptr;
    wxBoxSizer* sizer = nullptr;
    int count = 0;
    int itemsHeight = 0;  // what the bar scrolls over

    wxDECLARE_EVENT_TABLE();
};
