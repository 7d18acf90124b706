/*
 * Fakes wheel notches through the XTest extension on the default display; it returns false when
 * there is no display or no XTest.
 */
#include "support/pointer_wheel.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

bool TurnWheel(int notches) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return false;
    }
    // The wheel is buttons 4 (up) and 5 (down) under X.
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    // XSync sends the faked events to the server before the display is closed, so none is lost.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
