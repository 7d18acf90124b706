#include "support/gui_support.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/math.h>
#include <wx/window.h>
// After the toolkit: Xlib defines macros that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>

void PumpEvents() {
    // No main loop runs in the tests; Yield lets the toolkit handle its native events
    // (paint, size, focus) as well as wx's own pending ones.
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        PumpEvents();
    }
    return true;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
    PumpEvents();
    const char* dir = std::getenv("ORVEX_SHOTS_DIR");
    const std::string path = std::string(dir ? dir : ORVEX_PROGRAM_DIR) + "/" + name + ".png";
    window->Update();
    PumpEvents();
    // Read the pixels straight from the X server: the toolkit's screen device context
    // hands back its first capture again on later calls.
    // The window's place is in points, the X server's pixels may be more than one a point.
    const double scale = window->GetContentScaleFactor();
    const wxRect points = window->GetScreenRect();
    const wxRect rect(wxRound(points.x * scale), wxRound(points.y * scale),
                      wxRound(points.width * scale), wxRound(points.height * scale));
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                               static_cast<unsigned>(rect.width),
                               static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (!pixels) {
        XCloseDisplay(display);
        return {};
    }
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long p = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    XDestroyImage(pixels);
    XCloseDisplay(display);
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
        return {};
    return path;
}
