#include "widgets/out_bar.h"

#include <wx/sizer.h>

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
    SetScrollbars(0, 1, 1, itemsHeight, 0, 0, true);
    selection = item;
    item->SetSelected(true);
}

bool wxOutBar::Select(const wxString& caption) {
    // Searching the items alone keeps a caption that happens to equal the bar's own
    // window name from matching the bar.
    for (wxSizerItem* entry : sizer->GetChildren()) {
        auto* item = static_cast<wxOutBarItem*>(entry->GetWindow());
        if (item && item->GetName() == caption) {
            MoveSelection(item);
            return true;
        }
    }
    return false;
}

bool wxOutBar::SelectId(wxWindowID id) {
    wxOutBarItem* item = FindItem(id);
    if (!item)
        return false;
    MoveSelection(item);
    return true;
}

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
    if (selection)
        selection->SetSelected(false);
    item->SetSelected(true);
    selection = item;
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxOutBar, wxScrolledWindow)
    EVT_CHOICE(wxID_ANY, wxOutBar::OnChoice)
wxEND_EVENT_TABLE()
