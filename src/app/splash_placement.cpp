/*
 * Chooses the splash flags by display: always centred and timed, and kept on top everywhere but
 * Wayland.
 */
#include "app/splash_placement.h"

#include <wx/splash.h>

SplashPlacement SplashPlacementFor(wxDisplayType display) {
    if (display == wxDisplayWayland)
        return {wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, wxSIMPLE_BORDER};
    return {wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, wxSIMPLE_BORDER | wxSTAY_ON_TOP};
}
