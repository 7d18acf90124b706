// How the main window looks: its icon.
#include <gtest/gtest.h>

#include <wx/iconbndl.h>
#include <wx/image.h>

#include "app/main_frame.h"
#include "support/main_frame_fixture.h"

using WindowLooksTest = MainFrameTest;

// The title bar showed a black square around the picture: every size of the window's
// icon must let the desktop show through at its corners.
TEST_F(WindowLooksTest, WindowIconIsTransparentAtItsCorners) {
    CreateFrame();
    const wxIconBundle icons = frame->GetIcons();
    ASSERT_FALSE(icons.IsEmpty());
    bool hasTitleBarSize = false;
    for (size_t i = 0; i < icons.GetIconCount(); ++i) {
        const wxIcon icon = icons.GetIconByIndex(i);
        ASSERT_TRUE(icon.IsOk());
        const wxImage image = wxBitmap(icon).ConvertToImage();
        const int w = image.GetWidth(), h = image.GetHeight();
        if (w <= 32)
            hasTitleBarSize = true;
        for (const wxPoint corner :
             {wxPoint(0, 0), wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(w - 1, h - 1)}) {
            const bool seeThrough = (image.HasAlpha() && image.GetAlpha(corner.x, corner.y) == 0) ||
                                    (image.HasMask() && image.IsTransparent(corner.x, corner.y));
            EXPECT_TRUE(seeThrough) << w << " x " << h << " at " << corner.x << ", " << corner.y;
        }
        // And the picture itself is there, not an empty square.
        EXPECT_FALSE(image.IsTransparent(w / 2, h / 2)) << w << " x " << h;
    }
    EXPECT_TRUE(hasTitleBarSize);
}
