#include "widgets/mtb.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <array>

#include "widgets/scaled_buffer.h"

const wxColour& wxMTB::GradientColour(int index) {
    // Seven shades, each drawn on two rows.
    static const std::array<wxColour, kGradientSteps> colours = {
        wxColour(243, 247, 249), wxColour(243, 247, 249), wxColour(238, 243, 247),
        wxColour(238, 243, 247), wxColour(234, 240, 244), wxColour(234, 240, 244),
        wxColour(230, 236, 241), wxColour(230, 236, 241), wxColour(226, 233, 239),
        wxColour(226, 233, 239), wxColour(221, 229, 236), wxColour(221, 229, 236),
        wxColour(217, 226, 234), wxColour(217, 226, 234)};
    if (index < 0)
        index = 0;
    if (index >= kGradientSteps)
        index = kGradientSteps - 1;
    return colours[index];
}

wxMTB::wxMTB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    wxWindow::Create(parent, id, pos, size, wxNO_FULL_REPAINT_ON_RESIZE);
    SetName("wxMTB");
    x = pos.x;
    y = pos.y;
    width = size.GetWidth();
    height = size.GetHeight();
    backgroundColour = wxColour(255, 255, 255);
    SetBackgroundColour(backgroundColour);
    sizer = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
    sizer->SetDimension(2, 5, width - 4, height - 6);
    buffer = MakeScaledBuffer(this, wxSize(width, height));
    bufferReady = false;
    gradient = 0;
}

// The sizer goes first (members die before the base class): it lets go of the tools,
// which the toolkit destroys afterwards.
wxMTB::~wxMTB() = default;

void wxMTB::AddTool(wxWindow* tool, bool alignRight) {
    // Horizontal alignment means nothing along a horizontal row (the toolkit complains
    // about it at run time), so a tool set apart gets its gap alone.
    if (alignRight)
        sizer->Add(tool, 0, wxLEFT, 30);
    else
        sizer->Add(tool, 0, wxALIGN_CENTER | wxALL, 0);
    sizer->Layout();
    KeepToolsWhole();
}

// The box sizer squeezes an item taller than its area down to the area's height, but a
// tool always draws at its own size: it gets its height back, centred on the area when
// it is centred, so that its lower edge is not cut off.
void wxMTB::KeepToolsWhole() {
    const wxRect area(sizer->GetPosition(), sizer->GetSize());
    for (wxSizerItem* item : sizer->GetChildren()) {
        wxWindow* tool = item->GetWindow();
        if (tool == nullptr)
            continue;
        const int wanted = tool->GetMinSize().GetHeight();
        const wxRect given = item->GetRect();
        if (wanted <= given.GetHeight())
            continue;
        int top = given.GetY();
        if (item->GetFlag() & wxALIGN_CENTER_VERTICAL)
            top = area.GetY() + (area.GetHeight() - wanted) / 2;
        tool->SetSize(given.GetX(), top, given.GetWidth(), wanted);
    }
}

void wxMTB::Redraw() {
    Render();
    if (!IsShownOnScreen())
        return;
    // Through the system's paint, as the tools do (wxMTBButton::Repaint).
    Refresh(false);
    Update();
}

wxBitmap wxMTB::GetBackgroundUnder(wxWindowID id) {
    if (!bufferReady)
        return wxNullBitmap;
    wxWindow* child = nullptr;
    for (wxWindow* candidate : GetChildren()) {
        if (candidate->GetId() == id) {
            child = candidate;
            break;
        }
    }
    if (child == nullptr)
        return wxNullBitmap;
    const wxRect area(child->GetPosition(), child->GetSize());
    if (area.IsEmpty())
        return wxNullBitmap;
    // Copied by drawing, which works in points at any scale; a tool taller than a low
    // bar sticks out of it, and the part below the bar is plain.
    wxBitmap part;
    part.CreateScaled(area.GetWidth(), area.GetHeight(), wxBITMAP_SCREEN_DEPTH,
                      buffer->GetScaleFactor());
    wxMemoryDC dc(part);
    dc.SetBackground(wxBrush(backgroundColour));
    dc.Clear();
    dc.DrawBitmap(*buffer, -area.GetX(), -area.GetY(), false);
    dc.SelectObject(wxNullBitmap);
    return part;
}

void wxMTB::Render() {
    // The toolkit may report an empty size before the window is laid out; a bitmap
    // cannot have one.
    if (!buffer || width <= 0 || height <= 0)
        return;
    if (!ScaledBufferFits(*buffer, this, wxSize(width, height)))
        buffer = MakeScaledBuffer(this, wxSize(width, height));
    wxMemoryDC dc(*buffer);
    if (gradient == 0) {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
    } else {
        dc.SetBackground(wxBrush(GradientColour(kGradientSteps - 1)));
        dc.Clear();
        wxPen pen(GradientColour(0), 1);
        for (int i = 0; i < kGradientSteps; ++i) {
            pen.SetColour(GradientColour(i));
            dc.SetPen(pen);
            dc.DrawLine(0, i, width - 1, i);
            dc.DrawLine(0, height - 1 - i, width - 1, height - 1 - i);
        }
    }
    dc.SelectObject(wxNullBitmap);
    // Ready from the first rendering on, so that transparent tools show the bar
    // behind them from their first paint.
    bufferReady = true;
}

void wxMTB::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (buffer)
        dc.DrawBitmap(*buffer, 0, 0, false);
}

void wxMTB::OnSize(wxSizeEvent& event) {
    width = event.GetSize().GetWidth();
    height = event.GetSize().GetHeight();
    Render();
}

void wxMTB::OnEraseBackground(wxEraseEvent&) {
    // The paint that follows covers everything; erasing first would only flicker.
    GetClientSize(&width, &height);
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxMTB, wxWindow)
    EVT_PAINT(wxMTB::OnPaint)
    EVT_SIZE(wxMTB::OnSize)
    EVT_ERASE_BACKGROUND(wxMTB::OnEraseBackground)
wxEND_EVENT_TABLE()
