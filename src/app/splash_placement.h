#pragma once

#include <wx/utils.h>

// How the splash screen goes on the screen, by the kind of display the toolkit talks to.
struct SplashPlacement {
    long splashStyle;  // wxSPLASH_ flags
    long windowStyle;  // window style bits
};

// On X11 the splash sits in the middle of the screen and above the main window while
// it is up. A Wayland compositor neither lets a window place itself over another one
// nor keeps one above the rest on request; the middle of the screen is still asked
// for, which is where compositors put such a window when they honour a wish at all.
SplashPlacement SplashPlacementFor(wxDisplayType display);
