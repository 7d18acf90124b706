#include <gtest/gtest.h>

#include "app/page_layout.h"

namespace {

// A 600 dpi printer on a 96 dpi screen, A4 at 600 dpi, an editor 500 pixels high
// that shows 25 lines.
PageLayoutInput PrinterPage() {
    PageLayoutInput input;
    input.printerPpi = 600;
    input.screenPpi = 96;
    input.surfaceWidth = input.pageWidth = 4960;
    input.surfaceHeight = input.pageHeight = 7016;
    input.editorClientHeight = 500;
    input.editorLinesOnScreen = 25;
    input.editorFontLineHeight = 17;
    return input;
}

}  // namespace

TEST(PageLayout, WorkedPrinterExample) {
    const PageLayout layout = LayOutPage(PrinterPage());
    EXPECT_FLOAT_EQ(layout.ratio, 6.25f);
    EXPECT_NEAR(layout.scale, 4910.0 / 4960.0 * 6.25, 1e-9);
    EXPECT_EQ(layout.linesPerPage, 59);  // 7016 / 19 = 369, / 6.187 = 59.6
    // Printing draws into the page as the framework reports it, unscaled.
    EXPECT_EQ(layout.width, 4960);
    EXPECT_EQ(layout.height, 7016);
}

// The preview shows the printed page shrunk to its surface, whatever its zoom.
TEST(PageLayout, PreviewShowsThePrintedPageAtEveryZoom) {
    const PageLayout printed = LayOutPage(PrinterPage());
    for (int surfaceWidth : {4960, 620, 1240, 217}) {
        PageLayoutInput input = PrinterPage();
        input.previewing = true;
        input.surfaceWidth = surfaceWidth;
        input.surfaceHeight = surfaceWidth * 7016 / 4960;
        const PageLayout layout = LayOutPage(input);
        EXPECT_EQ(layout.linesPerPage, printed.linesPerPage) << surfaceWidth;
        EXPECT_NEAR(layout.scale, printed.scale * surfaceWidth / 4960, 1e-9) << surfaceWidth;
        EXPECT_EQ(layout.width, printed.width);
        EXPECT_EQ(layout.height, printed.height);
    }
}

TEST(PageLayout, LineHeightFallsBackToTheFont) {
    const struct {
        int clientHeight, linesOnScreen, fontHeight, expected;
    } cases[] = {
        {500, 25, 17, 20},  // what the editor shows
        {500, 0, 17, 17},   // no whole line on screen
        {25, 25, 17, 17},   // one pixel a line
        {10, 25, 17, 17},   // less than one
        {0, 0, 0, 2},       // nothing known: still a usable divisor
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenLineHeight(c.clientHeight, c.linesOnScreen, c.fontHeight), c.expected)
            << c.clientHeight << "/" << c.linesOnScreen;

    PageLayoutInput hidden = PrinterPage();
    hidden.editorClientHeight = 0;
    hidden.editorLinesOnScreen = 0;
    EXPECT_EQ(LayOutPage(hidden).linesPerPage,
              static_cast<int>((7016 / 16) / LayOutPage(hidden).scale));
}

TEST(PageLayout, DegenerateSurfacesStillGiveAtLeastOneLineAPage) {
    PageLayoutInput tiny = PrinterPage();
    tiny.surfaceWidth = 30;  // narrower than the margin
    tiny.surfaceHeight = 5;
    tiny.pageWidth = 0;
    tiny.screenPpi = 0;
    const PageLayout layout = LayOutPage(tiny);
    EXPECT_GE(layout.linesPerPage, 1);
    EXPECT_GT(layout.scale, 0.0);
}

TEST(PageLayout, PagesOfAScript) {
    const struct {
        int lines, perPage, pages;
    } counts[] = {
        {1, 50, 1},                 // an empty script is one line, one page
        {0, 50, 1},                 //
        {100, 50, 2},               //
        {101, 50, 3},               //
        {1000, 59, 17}, {5, 0, 5},  // never a division by zero
    };
    for (const auto& c : counts)
        EXPECT_EQ(PageCount(c.lines, c.perPage), c.pages) << c.lines << "/" << c.perPage;

    EXPECT_TRUE(PageHasLines(2, 50, 100));
    EXPECT_FALSE(PageHasLines(3, 50, 100));  // begins at the line count
    EXPECT_FALSE(PageHasLines(4, 50, 101));
    const PageLines last = LinesOfPage(3, 50, 101);
    EXPECT_EQ(last.first, 100);
    EXPECT_EQ(last.end, 101);
    const PageLines beyond = LinesOfPage(9, 50, 101);
    EXPECT_EQ(beyond.first, beyond.end);
}

// Every output cuts the script on the same paper: its size at the shared resolution.
TEST(PageLayout, SharedPageIsThePaperAtTheSharedResolution) {
    const struct {
        int widthMM, heightMM, width, height;
    } cases[] = {
        {210, 297, 4961, 7016},  // A4 portrait
        {297, 210, 7016, 4961},  // A4 landscape
        {216, 279, 5102, 6591},  // Letter
        {0, 0, 4961, 7016},      // not known yet: A4
        {-5, 297, 4961, 7016},
    };
    for (const auto& c : cases) {
        const PageLayoutInput input = SharedPageInput(c.widthMM, c.heightMM, 96);
        EXPECT_EQ(input.printerPpi, kSharedPagePpi);
        EXPECT_EQ(input.screenPpi, 96);
        EXPECT_EQ(input.pageWidth, c.width) << c.widthMM << "x" << c.heightMM;
        EXPECT_EQ(input.pageHeight, c.height) << c.widthMM << "x" << c.heightMM;
        EXPECT_EQ(input.surfaceWidth, input.pageWidth);
        EXPECT_EQ(input.surfaceHeight, input.pageHeight);
        EXPECT_FALSE(input.previewing);
    }
}

TEST(PageLayout, HeightBetweenMarginsIsThePageInDrawingUnitsLessBothMargins) {
    const PageLayout printed = LayOutPage(PrinterPage());
    // 7016 printer pixels at 6.187 pixels a drawing unit: 1133 units, less 2 x 50.
    EXPECT_EQ(HeightBetweenMargins(printed), 1033);

    PageLayout tiny;
    tiny.height = 60;
    tiny.scale = 1.0;
    EXPECT_EQ(HeightBetweenMargins(tiny), 0) << "no room left, never less";
}
