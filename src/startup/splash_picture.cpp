/*
 * Writes the translated subtitle centred on the splash artwork. Font sizes are tried from 12
 * points down to 7 until the text fits between the margins.
 */
#include "startup/splash_picture.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include <memory>

namespace {

// Where the artwork leaves room for the subtitle: a band under the name, with a margin
// on either side.
const int kSubtitleTop = 305;
const int kMargin = 12;
const int kLargestPoints = 12;
const int kSmallestPoints = 7;

}  // namespace

wxString SplashSubtitle() {
    return _("script editor for VARO power analysers");
}

wxBitmap SplashPicture(const wxImage& artwork, const wxString& subtitle) {
    wxBitmap picture(artwork);
    wxMemoryDC dc(picture);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    // Without a graphics context the artwork is returned without the subtitle.
    if (!gc)
        return picture;
    // A picture 500 pixels wide leaves 476 pixels for the text.
    const double room = picture.GetWidth() - 2 * kMargin;
    double width = 0, height = 0;
    for (int points = kLargestPoints; points >= kSmallestPoints; --points) {
        gc->SetFont(wxFont(wxFontInfo(points).FaceName("Liberation Sans")),
                    wxColour(220, 235, 245));
        gc->GetTextExtent(subtitle, &width, &height);
        // If even 7 points is too wide, the loop ends there and the text is still drawn, with a
        // negative x so it overhangs both edges equally.
        if (width <= room)
            break;
    }
    gc->DrawText(subtitle, (picture.GetWidth() - width) / 2, kSubtitleTop);
    // The context draws through the DC, so it goes first; the bitmap is then taken out of the DC
    // before it is returned.
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return picture;
}
