#include "widgets/page_bitmaps.h"

#include <wx/image.h>

#include <cstring>

#include "pages/stop_sign_rgb.h"

wxBitmap PageBitmaps(int index) {
    if (index != 0)
        return wxNullBitmap;
    wxImage image(kStopSignSize, kStopSignSize, false);
    std::memcpy(image.GetData(), kStopSignRgb, sizeof kStopSignRgb);
    // The background pixels carry this colour, so the sign sits on any page colour.
    image.SetMaskColour(230, 231, 230);
    return wxBitmap(image);
}
