#include "widgets/out_bar_item.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "widgets/scaled_buffer.h"

namespace {

// The right edge of an item is left free for the bar's scroll bar.
constexpr int kScrollBarRoom = kOutBarItemWidth - 104;
constexpr int kIconY = 2;
constexpr int kCaptionTop = 50;
constexpr int kCaptionBand = 20;

const wxColour kSelectedBackground(169, 209, 255);

}  // namespace

wxPoint OutBarCaptionOrigin(const wxSize& text, int column) {
    return wxPoint(std::max(0, (column - text.x) / 2),
                   kCaptionTop + std::max(0, (kCaptionBand - text.y) / 2));
}

wxSize OutBarItemSize(const wxSize& text) {
    const int width =
        std::clamp(text.x + 8 + kScrollBarRoom, kOutBarItemWidth, kOutBarItemMaxWidth);
    const int height = kCaptionTop + std::max(kCaptionBand, text.y);
    return wxSize(width, height);
}

wxOutBarItem::wxOutBarItem(wxWindow* bar, wxWindowID id, const wxPoint& pos, const wxSize&,
                           const char* const* xpm, const wxString& caption)
    : caption(caption) {
    Create(bar, id, pos, wxSize(kOutBarItemWidth, kOutBarItemHeight), 0, caption);
    font = std::make_unique<wxFont>(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                    false, wxEmptyString);
    // With large text (a desktop setting) the caption needs more room than usual.
    wxSize text;
    GetTextExtent(caption, &text.x, &text.y, nullptr, nullptr, font.get());
    const wxSize size = OutBarItemSize(text);
    neededWidth = size.x;
    SetSize(size);
    // The bar decides the width; the height is what the bar's scrolling counts on.
    SetMinSize(wxSize(1, size.y));
    buffer = MakeScaledBuffer(this, size);
    icon = std::make_unique<wxIcon>(xpm);
}

void wxOutBarItem::SetSharpIcon(const char* const* xpm) {
    const wxImage image(xpm);
    sharpIcon = image.IsOk() ? wxBitmap(image, wxBITMAP_SCREEN_DEPTH, 2.0) : wxNullBitmap;
    stale = true;
}

void wxOutBarItem::SetSelected(bool on) {
    selected = on ? 1 : 0;
    stale = true;
    Repaint();
}

void wxOutBarItem::SetFocusMark(bool on) {
    if (focusMark == on)
        return;
    focusMark = on;
    stale = true;
    Repaint();
}

void wxOutBarItem::Render() {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!ScaledBufferFits(*buffer, this, size))
        buffer = MakeScaledBuffer(this, size);

    wxMemoryDC dc(*buffer);
    dc.SetBackground(selected ? wxBrush(kSelectedBackground) : *wxWHITE_BRUSH);
    dc.Clear();
    const int column = size.x - kScrollBarRoom;
    if (icon->IsOk()) {
        const int x = std::max(0, (column - icon->GetWidth()) / 2);
        // The same size in points, as sharp as a screen of more pixels per point allows.
        if (buffer->GetScaleFactor() > 1.0 && sharpIcon.IsOk())
            dc.DrawBitmap(sharpIcon, x, kIconY, true);
        else
            dc.DrawIcon(*icon, x, kIconY);
    }
    dc.SetFont(*font);
    // The background is always light, whatever the desktop's text colour is.
    dc.SetTextForeground(*wxBLACK);
    const wxSize text = dc.GetTextExtent(caption);
    dc.DrawText(caption, OutBarCaptionOrigin(text, column));
    if (focusMark) {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Along the very edge, clear of the icon that starts two pixels down.
        dc.DrawRectangle(0, 0, column, size.y);
    }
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
    // As in a list, the keyboard goes where the user clicked: to the bar, not to a
    // control of the page that is about to be hidden.
    GetParent()->SetFocus();
    if (selected)
        return;
    wxCommandEvent choice(wxEVT_CHOICE, GetId());
    choice.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(choice);
}

void wxOutBarItem::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (stale || !ScaledBufferFits(*buffer, this, size))
        Render();
    dc.DrawBitmap(*buffer, 0, 0, false);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxOutBarItem, wxWindow)
    EVT_ERASE_BACKGROUND(wxOutBarItem::OnEraseBackground)
    EVT_LEFT_DOWN(wxOutBarItem::OnLeftDown)
    EVT_PAINT(wxOutBarItem::OnPaint)
wxEND_EVENT_TABLE()
