#include "widgets/mtb_toggle.h"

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

void wxMTBToggle::OnMouseRelease(bool inside) {
    // Dragging off before letting go is the way to change one's mind.
    if (!inside)
        return;
    toggled = !toggled;
    state = toggled ? kPressed : kHover;
    wxCommandEvent command = MakeCommand();
    command.SetInt(toggled ? 1 : 0);
    SendAndRepaint(command);
}
