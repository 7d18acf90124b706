#include "widgets/mtb_toggle.h"

#include <wx/weakref.h>

bool wxMTBToggle::Press() {
    const bool changed = wxMTBButton::Press();
    if (changed)
        toggled = true;
    return changed;
}

bool wxMTBToggle::Release() {
    const bool changed = wxMTBButton::Release();
    if (changed)
        toggled = false;
    return changed;
}

void wxMTBToggle::OnMouse(wxMouseEvent& event) {
    if (!enabled)
        return;
    wxCommandEvent command = MakeCommand();
    if (event.ButtonDown(wxMOUSE_BTN_ANY)) {
        state = kPressed;
        Repaint();
    } else if (event.ButtonUp(wxMOUSE_BTN_ANY)) {
        // Dragging off before letting go is the way to change one's mind.
        if (!IsInside(event))
            return;
        toggled = !toggled;
        state = toggled ? kPressed : kHover;
        command.SetInt(toggled ? 1 : 0);
        // The command's handler may take the tool away with it.
        wxWeakRef<wxMTBToggle> self(this);
        SendCommand(command);
        if (!self)
            return;
        Repaint();
    } else if (event.Entering()) {
        if (toggled)
            return;
        state = kHover;
        Repaint();
    } else if (event.Leaving()) {
        // While on, the switch stays sunk wherever the mouse goes.
        if (toggled || (state != kHover && state != kPressed))
            return;
        state = kNormal;
        Repaint();
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxMTBToggle, wxMTBButton)
    EVT_MOUSE_EVENTS(wxMTBToggle::OnMouse)
wxEND_EVENT_TABLE()
