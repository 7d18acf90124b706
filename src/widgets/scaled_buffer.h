#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <memory>

// The off-screen image of a custom-drawn window, sharp on screens that show more than
// one pixel per point: it has the window's content scale, and is drawn on in points,
// as the window is laid out.
std::unique_ptr<wxBitmap> MakeScaledBuffer(const wxWindow* window, const wxSize& size);

// Whether `buffer` still suits `window` at `size`: same size in points, same scale.
bool ScaledBufferFits(const wxBitmap& buffer, const wxWindow* window, const wxSize& size);
