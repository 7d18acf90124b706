/*
 * Makes and checks off-screen bitmaps for custom-drawn windows; a caller remakes its buffer
 * whenever the fit check fails.
 */
#include "widgets/scaled_buffer.h"

#include <algorithm>

std::unique_ptr<wxBitmap> MakeScaledBuffer(const wxWindow* window, const wxSize& size) {
    auto buffer = std::make_unique<wxBitmap>();
    // A zero or negative size is raised to 1 on each side.
    buffer->CreateScaled(std::max(size.x, 1), std::max(size.y, 1), wxBITMAP_SCREEN_DEPTH,
                         window->GetContentScaleFactor());
    return buffer;
}

bool ScaledBufferFits(const wxBitmap& buffer, const wxWindow* window, const wxSize& size) {
    return buffer.IsOk() && buffer.GetLogicalSize() == size &&
           buffer.GetScaleFactor() == window->GetContentScaleFactor();
}
