/*
 * A scrolling vertical list of items with exactly one selected once any is added. AddItem stacks
 * items in a box sizer and selects the newest. Arrow, Home and End keys call Choose, which sends a
 * choice event through the bar's own handler. OnChoice catches that event, moves the selection and
 * lets the event go on. Focus changes show as a mark on the selected item.
 */
#include "widgets/out_bar.h"

#include <wx/sizer.h>

#include <algorithm>
#include <vector>

#include "widgets/out_bar_item.h"

namespace {
constexpr int kBarWidth = 120;
}  // namespace

wxOutBar::wxOutBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize&)
    : wxScrolledWindow(parent, id, pos, wxSize(kBarWidth, -1), wxVSCROLL | wxSUNKEN_BORDER) {
    SetName("wxOutBar");
    // Without a fixed least width the bar would follow its items' width instead.
    SetMinSize(wxSize(kBarWidth, -1));
    SetBackgroundColour(*wxWHITE);
    // SetSizer gives the window ownership of the sizer, so it is never deleted here.
    sizer = new wxBoxSizer(wxVERTICAL);
    SetAutoLayout(true);
    SetSizer(sizer);
}

void wxOutBar::AddItem(wxOutBarItem* item) {
    if (selection)
        selection->SetSelected(false);
    sizer->Add(item, 0, wxALL | wxEXPAND, 0);
    // A caption in large text widens the whole bar, so that every item is read whole.
    if (item->GetNeededWidth() > GetMinSize().x)
        SetMinSize(wxSize(item->GetNeededWidth(), -1));
    sizer->Layout();
    ++count;
    itemsHeight += item->GetMinSize().y;
    // One scroll unit is one pixel, and the virtual height is the sum of the items' least heights:
    // three items 40 px tall give 120 units.
    SetScrollbars(0, 1, 1, itemsHeight, 0, 0, true);
    selection = item;
    item->SetSelected(true);
}

bool wxOutBar::Select(const wxString& caption) {
    // Searching the items alone keeps a caption that happens to equal the bar's own
    // window name from matching the bar.
    for (wxSizerItem* entry : sizer->GetChildren()) {
        // Only AddItem puts windows in this sizer, so every child is an item.
        auto* item = static_cast<wxOutBarItem*>(entry->GetWindow());
        if (item && item->GetName() == caption) {
            MoveSelection(item);
            return true;
        }
    }
    return false;
}

// Like Select, this moves the selection quietly: no choice event is sent.
bool wxOutBar::SelectId(wxWindowID id) {
    wxOutBarItem* item = FindItem(id);
    if (!item)
        return false;
    MoveSelection(item);
    return true;
}

// Reached by the event Choose sends; Skip passes it on to the windows above the bar.
void wxOutBar::OnChoice(wxCommandEvent& event) {
    wxOutBarItem* item = FindItem(event.GetId());
    if (!item)
        return;
    MoveSelection(item);
    event.Skip();
}

wxOutBarItem* wxOutBar::FindItem(wxWindowID id) const {
    for (wxSizerItem* entry : sizer->GetChildren()) {
        auto* item = static_cast<wxOutBarItem*>(entry->GetWindow());
        if (item && item->GetId() == id)
            return item;
    }
    return nullptr;
}

void wxOutBar::MoveSelection(wxOutBarItem* item) {
    if (item == selection)
        return;
    if (selection) {
        selection->SetFocusMark(false);
        selection->SetSelected(false);
    }
    // The new selection shows the focus mark only while the bar has the focus.
    item->SetFocusMark(focused);
    item->SetSelected(true);
    selection = item;
    ScrollToSelection();
}

void wxOutBar::ScrollToSelection() {
    if (!selection)
        return;
    // Item positions are in scrolled coordinates; the virtual position is compared with the view.
    // For an item at 200 to 240 with the view at 0 and 150 px tall, the bar scrolls to 90.
    const int top = CalcUnscrolledPosition(selection->GetPosition()).y;
    const int bottom = top + selection->GetSize().y;
    const int viewTop = GetViewStart().y;  // in pixels: one unit is one pixel
    const int viewHeight = GetClientSize().y;
    if (top < viewTop)
        Scroll(-1, top);
    else if (bottom > viewTop + viewHeight)
        Scroll(-1, std::max(0, bottom - viewHeight));
}

void wxOutBar::Choose(wxOutBarItem* item) {
    // The selection itself moves only when OnChoice receives the event.
    if (item == nullptr || item == selection)
        return;
    wxCommandEvent choice(wxEVT_CHOICE, item->GetId());
    choice.SetEventObject(item);
    GetEventHandler()->ProcessEvent(choice);
}

void wxOutBar::OnFocus(wxFocusEvent& event) {
    // One handler serves both gaining and losing focus.
    focused = event.GetEventType() == wxEVT_SET_FOCUS;
    if (selection)
        selection->SetFocusMark(focused);
    event.Skip();
}

void wxOutBar::OnKeyDown(wxKeyEvent& event) {
    // Keys with modifiers go on to shortcuts elsewhere.
    if (event.HasAnyModifiers() || count == 0 || selection == nullptr) {
        event.Skip();
        return;
    }
    std::vector<wxOutBarItem*> items;
    for (wxSizerItem* entry : sizer->GetChildren())
        items.push_back(static_cast<wxOutBarItem*>(entry->GetWindow()));
    // The selection is always one of the items, so the index is found.
    const auto at = std::find(items.begin(), items.end(), selection) - items.begin();
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_LEFT:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_LEFT:
            if (at > 0)
                Choose(items[at - 1]);
            break;
        case WXK_DOWN:
        case WXK_RIGHT:
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD_RIGHT:
            // The index is a signed difference, hence the cast of the size.
            if (at + 1 < static_cast<long>(items.size()))
                Choose(items[at + 1]);
            break;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            Choose(items.front());
            break;
        case WXK_END:
        case WXK_NUMPAD_END:
            Choose(items.back());
            break;
        default:
            // Tab, Enter and Escape keep their meaning in the dialog.
            event.Skip();
            return;
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxOutBar, wxScrolledWindow)
    EVT_CHOICE(wxID_ANY, wxOutBar::OnChoice)
    EVT_SET_FOCUS(wxOutBar::OnFocus)
    EVT_KILL_FOCUS(wxOutBar::OnFocus)
    EVT_KEY_DOWN(wxOutBar::OnKeyDown)
wxEND_EVENT_TABLE()
