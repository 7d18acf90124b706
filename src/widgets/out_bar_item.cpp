#include "widgets/out_bar_item.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace {

constexpr int kColumnWidth = 104;
constexpr int kIconX = 28;
constexpr int kIconY = 2;
constexpr int kCaptionTop = 50;
constexpr int kCaptionBand = 20;

const wxColour kSelectedBackground(169, 209, 255);

}  // namespace

wxPoint OutBarCaptionOrigin(const wxSize& text) {
    return wxPoint(std::max(0, (kColumnWidth - text.x) / 2),
                   kCaptionTop + std::max(0, (kCaptionBand - text.y) / 2));
}

wxOutBarItem::wxOutBarItem(wxWindow* bar, wxWindowID id, const wxPoint& pos, const wxSize&,
                           const char* const* xpm, const wxString& caption)
    : caption(caption) {
    Create(bar, id, pos, wxSize(kOutBarItemWidth, kOutBarItemHeight), 0, caption);
    // The bar decides the width; the height is what the bar's scrolling counts on.
    SetMinSize(wxSize(1, kOutBarItemHeight));
    buffer = std::make_unique<wxBitmap>(kOutBarItemWidth, kOutBarItemHeight);
    icon = std::make_unique<wxIcon>(xpm);
    font = std::make_unique<wxFont>(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                    false, wxEmptyString);
}

void wxOutBarItem::SetSelected(bool on) {
    selected = on ? 1 : 0;
    stale = true;
    Repaint();
}

void wxOutBarItem::Render() {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (buffer->GetWidth() != size.x || buffer->GetHeight() != size.y)
        buffer = std::make_unique<wxBitmap>(size.x, size.y);

    wxMemoryDC dc(*buffer);
    dc.SetBackground(selected ? wxBrush(kSelectedBackground) : *wxWHITE_BRUSH);
    dc.Clear();
    if (icon->IsOk())
        dc.DrawIcon(*icon, kIconX, kIconY);
    dc.SetFont(*font);
    // The background is always light, whatever the desktop's text colour is.
    dc.SetTextForeground(*wxBLACK);
    const wxSize text = dc.GetTextExtent(caption);
    dc.DrawText(caption, OutBarCaptionOrigin(text));
    dc.SelectObject(wxNullBitmap);
    stale = false;
}

void wxOutBarItem::Repaint() {
    Render();
    // Drawing outside a paint event is not possible on every platform (GTK 3 refuses it),
    // so the fresh buffer reaches the screen through an immediate paint.
    Refresh(false);
    Update();
}

void wxOutBarItem::OnEraseBackground(wxEraseEvent&) {
    // The paint handler covers every pixel; erasing first would only flicker.
}

void wxOutBarItem::OnLeftDown(wxMouseEvent&) {
    if (selected)
        return;
    wxCommandEvent choice(wxEVT_CHOICE, GetId());
    choice.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(choice);
}

void wxOutBarItem::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (stale || buffer->GetWidth() != size.x || buffer->GetHeight() != size.y)
        Render();
    dc.DrawBitmap(*buffer, 0, 0, false);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxOutBarItem, wxWindow)
    EVT_ERASE_BACKGROUND(wxOutBarItem::OnEraseBackground)
    EVT_LEFT_DOWN(wxOutBarItem::OnLeftDown)
    EVT_PAINT(wxOutBarItem::OnPaint)
wxEND_EVENT_TABLE()
