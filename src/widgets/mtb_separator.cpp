/*
 * A tool-bar separator: a button with no pictures whose rendering draws two offset vertical lines
 * in its middle over the button's background.
 */
#include "widgets/mtb_separator.h"

#include <wx/dcmemory.h>

wxMTBSeparator::wxMTBSeparator(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size)
    : wxMTBButton(parent, id, pos, size, nullptr, nullptr, nullptr, nullptr) {}

void wxMTBSeparator::OnEraseBackground(wxEraseEvent&) {
    // The paint that follows copies the buffer over everything.
    Render();
}

void wxMTBSeparator::Render() {
    if (!buffer || !buffer->IsOk())
        return;
    FitBuffer();
    wxMemoryDC dc(*buffer);
    DrawBackground(dc);
    const int middle = width / 2;
    dc.SetPen(*wxLIGHT_GREY_PEN);
    // At the default 4 by 32 size, middle is 2: light from (2,1) to (2,29), grey from (3,2) to
    // (3,30).
    dc.DrawLine(middle, 1, middle, height - 3);
    dc.SetPen(*wxMEDIUM_GREY_PEN);
    dc.DrawLine(middle + 1, 2, middle + 1, height - 2);
    dc.SelectObject(wxNullBitmap);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxMTBSeparator, wxMTBButton)
    EVT_ERASE_BACKGROUND(wxMTBSeparator::OnEraseBackground)
wxEND_EVENT_TABLE()
