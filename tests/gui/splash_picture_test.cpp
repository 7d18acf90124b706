// The splash picture as the program shows it: the artwork with the subtitle written
// under the name, in the reader's language.
#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/splash.h>

#include <algorithm>
#include <string>

#include "startup/splash_picture.h"
#include "support/gui_support.h"
#include "support/test_support.h"

extern "C" {
extern const unsigned char about_jpg[];
extern const unsigned long about_jpg_size;
}

namespace {

wxImage Artwork() {
    wxInitAllImageHandlers();
    wxMemoryInputStream bytes(about_jpg, about_jpg_size);
    return wxImage(bytes, wxBITMAP_TYPE_JPEG);
}

// The smallest rectangle that holds every pixel in which `drawn` differs from `artwork`.
wxRect ChangedArea(const wxImage& artwork, const wxImage& drawn) {
    int left = drawn.GetWidth(), top = drawn.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.GetHeight(); ++y) {
        for (int x = 0; x < drawn.GetWidth(); ++x) {
            const int change = std::abs(drawn.GetRed(x, y) - artwork.GetRed(x, y)) +
                               std::abs(drawn.GetGreen(x, y) - artwork.GetGreen(x, y)) +
                               std::abs(drawn.GetBlue(x, y) - artwork.GetBlue(x, y));
            if (change > 30) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

TEST(SplashPicture, SubtitleIsWrittenUnderTheNameInTheReadersLanguage) {
    const wxImage artwork = Artwork();
    ASSERT_TRUE(artwork.IsOk());
    ASSERT_EQ(artwork.GetSize(), wxSize(425, 350));
    const wxRect band(12, 295, 425 - 24, 45);  // under the name, clear of the edges

    EXPECT_EQ(SplashSubtitle(), "script editor for VARO power analysers");
    const wxRect english =
        ChangedArea(artwork, SplashPicture(artwork, SplashSubtitle()).ConvertToImage());
    EXPECT_FALSE(english.IsEmpty());
    EXPECT_TRUE(band.Contains(english))
        << english.x << "," << english.y << " " << english.width << "x" << english.height;

    wxLocale locale;
    {
        wxLogNull quiet;
        locale.Init(wxLANGUAGE_GERMAN);
    }
    wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
    ASSERT_TRUE(locale.AddCatalog("orvex"));
    EXPECT_EQ(SplashSubtitle().utf8_string(), "Skripteditor f\xC3\xBCr VARO-Leistungsanalysatoren");
    const wxBitmap picture = SplashPicture(artwork, SplashSubtitle());
    const wxRect german = ChangedArea(artwork, picture.ConvertToImage());
    EXPECT_TRUE(band.Contains(german));
    EXPECT_NE(german.width, english.width) << "the German words, not the English ones";

    // As the program shows it, for a person to look at.
    auto* splash = new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000,
                                      nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    PumpEvents();
    EXPECT_FALSE(SaveScreenshot(splash, "splash-de").empty());
    splash->Destroy();
    PumpEvents();
}

// A translation longer than the room under the name is set smaller, never cut.
TEST(SplashPicture, LongSubtitleIsSetSmallerToFit) {
    const wxImage artwork = Artwork();
    const wxString longer = wxString::FromUTF8(
        "Skripteditor f\xC3\xBCr die Pr\xC3\xA4zisions-Leistungsanalysatoren VARO19, VARO47, "
        "VARO53");
    const wxRect area = ChangedArea(artwork, SplashPicture(artwork, longer).ConvertToImage());
    EXPECT_FALSE(area.IsEmpty());
    EXPECT_GE(area.GetLeft(), 12);
    EXPECT_LE(area.GetRight(), 425 - 12);
}

}  // namespace
