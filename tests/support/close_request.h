#pragma once

#include <string>

// Asks the top-level window titled `title` to close the way a window manager does when
// the user clicks its close box: a WM_DELETE_WINDOW message from outside the program.
// False when no such window is on the display.
bool SendCloseRequest(const std::string& title);
