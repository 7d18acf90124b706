#pragma once

class wxWindow;

// Makes every radio group among the window's descendants choose as the arrow keys move
// the keyboard through it, the way radio buttons behave everywhere on the desktop. The
// toolkit's radio group on GTK moves only the keyboard and leaves the choice to Space,
// which a user who presses Down and then OK does not expect.
void ChooseWithArrowKeysWithin(wxWindow* window);
