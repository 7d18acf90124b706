#include "widgets/mtb_button.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>

#include "widgets/mtb.h"
#include "widgets/scaled_buffer.h"

namespace {
std::unique_ptr<wxIcon> MakeIcon(const char* const* xpm) {
    if (xpm == nullptr)
        return nullptr;
    auto icon = std::make_unique<wxIcon>(xpm);
    if (!icon->IsOk())
        return nullptr;
    return icon;
}

}  // namespace

wxMTBButton::wxMTBButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         const char* const* normal, const char* const* hover,
                         const char* const* pressed, const char* const* disabled) {
    wxWindow::Create(parent, id, pos, size, 0);
    normalImage = MakeIcon(normal);
    hoverImage = MakeIcon(hover);
    pressedImage = MakeIcon(pressed);
    disabledImage = MakeIcon(disabled != nullptr ? disabled : normal);
    font = std::make_unique<wxFont>(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                    false, wxEmptyString);
    width = size.GetWidth();
    height = size.GetHeight();
    // The bar lays its tools out at their minimum sizes; a tool's size is its own.
    SetMinSize(wxSize(width, height));
    PlaceImage();
    imageY = 0;
    buffer = MakeScaledBuffer(this, wxSize(width, height));
    SetCaption(wxEmptyString);
}

wxMTBButton::~wxMTBButton() = default;

void wxMTBButton::PlaceImage() {
    const int imageWidth = normalImage ? normalImage->GetWidth() : 0;
    imageX = imageWidth > width ? 0 : (width - imageWidth) / 2;
}

bool wxMTBButton::Enable(bool enable) {
    if (enable)
        DoEnable();
    else
        DoDisable();
    return true;
}

void wxMTBButton::DoDisable() {
    if (!enabled)
        return;
    enabled = false;
    savedState = state;
    state = kDisabled;
    Repaint();
}

void wxMTBButton::DoEnable() {
    if (enabled)
        return;
    enabled = true;
    state = savedState;
    Repaint();
}

bool wxMTBButton::IsPressed() {
    return state == kPressed;
}

bool wxMTBButton::Press() {
    if (state == kPressed)
        return false;
    state = kPressed;
    Repaint();
    return true;
}

bool wxMTBButton::Release() {
    if (state != kPressed)
        return false;
    state = kNormal;
    Repaint();
    return true;
}

void wxMTBButton::SetCaption(const wxString& text) {
    wxClientDC dc(this);
    dc.SetFont(*font);
    caption = text;
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    dc.GetTextExtent(caption, &textWidth, &textHeight);
    if (width < textWidth)
        width = textWidth + 8;
    SetSize(wxDefaultCoord, wxDefaultCoord, width, height);
    SetMinSize(wxSize(width, height));
    PlaceImage();
    buffer = MakeScaledBuffer(this, wxSize(width, height));
    Repaint();
}

void wxMTBButton::FitBuffer() {
    // The window may have moved to a screen of another scale.
    if (!ScaledBufferFits(*buffer, this, wxSize(width, height)))
        buffer = MakeScaledBuffer(this, wxSize(width, height));
}

void wxMTBButton::Repaint() {
    Render();
    // A window that is not on screen yet has nothing to draw on; its first paint
    // copies the buffer.
    if (!buffer || !IsShownOnScreen())
        return;
    // Drawn through the system's own paint, at once: what is drawn on a window outside
    // its paint can be lost when the system next composes the screen, and a tool would
    // then go on showing its old state until the pointer passed over it.
    Refresh(false);
    Update();
}

void wxMTBButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!buffer)
        return;
    if (!rendered) {
        Render();
        rendered = true;
    }
    dc.DrawBitmap(*buffer, 0, 0, false);
}

void wxMTBButton::OnEraseBackground(wxEraseEvent& event) {
    // The paint that follows copies the buffer; asking for another paint here would
    // never end.
    Render();
    event.Skip();
}

void wxMTBButton::OnSize(wxSizeEvent& event) {
    Repaint();
    event.Skip();
}

void wxMTBButton::DrawBackground(wxDC& dc) {
    if (!transparent) {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        return;
    }
    wxWindow* parent = GetParent();
    if (parent != nullptr && parent->GetName() == "wxMTB") {
        const wxBitmap under = static_cast<wxMTB*>(parent)->GetBackgroundUnder(GetId());
        if (under.IsOk()) {
            dc.DrawBitmap(under, 0, 0, false);
            return;
        }
    }
    // No bar background to show through (yet): the parent's colour is what a
    // transparent window would show, and it keeps stale pixels off the screen.
    if (parent != nullptr) {
        dc.SetBackground(wxBrush(parent->GetBackgroundColour()));
        dc.Clear();
    }
}

void wxMTBButton::DrawFrame(wxDC& dc, int mode) {
    if (!transparent) {
        dc.SetBrush(wxBrush(wxColour(232, 232, 232)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, width, height);
    }
    const wxPen white(wxColour(255, 255, 255), 1);
    const wxPen grey(wxColour(128, 128, 128), 1);
    const bool raised = mode == 2;
    dc.SetPen(raised ? white : grey);
    dc.DrawLine(1, 0, width - 2, 0);
    dc.DrawLine(0, 1, 0, height - 2);
    dc.SetPen(raised ? grey : white);
    if (raised) {
        dc.DrawLine(0, height - 1, width - 1, height - 1);
        dc.DrawLine(width - 1, 0, width - 1, height - 1);
    } else {
        dc.DrawLine(1, height - 1, width - 2, height - 1);
        dc.DrawLine(width - 1, 1, width - 1, height - 2);
    }
}

void wxMTBButton::SetSharpPictures(const char* const* normal, const char* const* hover,
                                   const char* const* pressed, const char* const* disabled) {
    const char* const* const pictures[] = {normal, hover, pressed,
                                           disabled != nullptr ? disabled : normal};
    for (size_t i = 0; i < sharpImages.size(); ++i) {
        sharpImages[i] = wxNullBitmap;
        if (pictures[i] == nullptr)
            continue;
        const wxImage image(pictures[i]);
        if (image.IsOk())
            sharpImages[i] = wxBitmap(image, wxBITMAP_SCREEN_DEPTH, 2.0);
    }
    Repaint();
}

void wxMTBButton::DrawPicture(wxDC& dc, int which, int x, int y) {
    const wxIcon* icons[] = {normalImage.get(), hoverImage.get(), pressedImage.get(),
                             disabledImage.get()};
    if (icons[which] == nullptr)
        return;
    // On a screen with more than one pixel per point the picture with twice the pixels
    // is drawn at the same size in points, so it is as sharp as the screen allows.
    if (buffer->GetScaleFactor() > 1.0 && sharpImages[which].IsOk())
        dc.DrawBitmap(sharpImages[which], x, y, true);
    else
        dc.DrawIcon(*icons[which], x, y);
}

void wxMTBButton::Render() {
    // Events can come while the toolkit creates the window, before the buffer exists.
    if (!buffer || !buffer->IsOk())
        return;
    FitBuffer();
    wxMemoryDC dc(*buffer);
    DrawBackground(dc);
    dc.SetFont(*font);
    int shift = 0;
    switch (state) {
        case kNormal:
            DrawPicture(dc, kNormal, imageX, imageY);
            break;
        case kHover:
            if (hoverImage) {
                DrawPicture(dc, kHover, imageX, imageY);
            } else {
                DrawFrame(dc, 2);
                DrawPicture(dc, kNormal, imageX, imageY);
            }
            break;
        case kPressed:
            shift = 1;
            if (pressedImage) {
                DrawPicture(dc, kPressed, imageX, imageY);
            } else {
                DrawFrame(dc, 0);
                DrawPicture(dc, kNormal, imageX + 1, imageY + 1);
            }
            break;
        case kDisabled:
            DrawPicture(dc, kDisabled, imageX, imageY);
            break;
        default:
            dc.SelectObject(wxNullBitmap);
            return;
    }
    if (!caption.empty()) {
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(caption, &tw, &th);
        tw = std::min(tw, width);
        th = std::min(th, height);
        const int cx = (width - tw) / 2;
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        if (enabled) {
            dc.SetTextForeground(wxColour(0, 0, 0));
            dc.DrawText(caption, cx + 1 + shift, height - th + shift);
        } else {
            // Light below and right, grey above and left: the text looks engraved.
            dc.SetTextForeground(wxColour(255, 255, 255));
            dc.DrawText(caption, cx + 1 + shift, height - th + shift);
            dc.SetTextForeground(wxColour(128, 128, 128));
            dc.DrawText(caption, cx + shift, height - th + shift - 1);
        }
    }
    dc.SelectObject(wxNullBitmap);
}

wxCommandEvent wxMTBButton::MakeCommand() {
    wxCommandEvent command(wxEVT_MENU, GetId());
    command.SetEventObject(GetParent());
    return command;
}

void wxMTBButton::SendCommand(wxCommandEvent& command) {
    // The bar does not handle it: the command travels on to the window that owns the
    // bar, just as the menu item of the same id would arrive there.
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(command);
}

bool wxMTBButton::IsInside(const wxMouseEvent& event) const {
    // While a button is held the tool keeps the mouse, so a release can come from
    // anywhere, left of and above the tool as well.
    return event.GetX() >= 0 && event.GetY() >= 0 && event.GetX() < width && event.GetY() < height;
}

void wxMTBButton::SendAndRepaint(wxCommandEvent& command) {
    // The command's handler may take the tool away with it.
    wxWeakRef<wxMTBButton> self(this);
    // A tip left standing would cover the dialog the command opens, and stay there as
    // long as the dialog does: the tool has none until the command is done.
    wxString tip;
    if (const wxToolTip* current = GetToolTip()) {
        tip = current->GetTip();
        UnsetToolTip();
    }
    // Nor does the tool look lit while its command runs: the window takes no clicks
    // while the dialog the command opens is up.
    const bool lit = state == kHover;
    if (lit) {
        state = kNormal;
        Repaint();
    }
    SendCommand(command);
    if (!self)
        return;
    if (!tip.empty())
        SetToolTip(tip);
    // A dialog the command showed took the mouse, and the tool never heard it leave or
    // come back: it lights up again only if the pointer is over it now.
    const bool pointerAway = IsShownOnScreen() && !GetScreenRect().Contains(wxGetMousePosition());
    if (lit && state == kNormal && !pointerAway)
        state = kHover;
    Repaint();
}

void wxMTBButton::OnMouseRelease(bool inside) {
    // Let go elsewhere, the mouse has left already: the tool must not stay lit.
    state = inside ? kHover : kNormal;
    if (!inside) {
        Repaint();
        return;
    }
    wxCommandEvent command = MakeCommand();
    SendAndRepaint(command);
}

void wxMTBButton::OnMouse(wxMouseEvent& event) {
    if (!enabled)
        return;
    if (event.ButtonDown(wxMOUSE_BTN_ANY)) {
        state = kPressed;
        Repaint();
    } else if (event.ButtonUp(wxMOUSE_BTN_ANY)) {
        OnMouseRelease(IsInside(event));
    } else if (event.Entering()) {
        if (StaysSunk())
            return;
        state = kHover;
        Repaint();
    } else if (event.Leaving()) {
        if (StaysSunk() || (state != kHover && state != kPressed))
            return;
        state = kNormal;
        Repaint();
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxMTBButton, wxWindow)
    EVT_MOUSE_EVENTS(wxMTBButton::OnMouse)
    EVT_PAINT(wxMTBButton::OnPaint)
    EVT_SIZE(wxMTBButton::OnSize)
wxEND_EVENT_TABLE()
