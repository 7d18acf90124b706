#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "printing/page_layout.h"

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

// A script whose lines take the given numbers of printed rows, each row 10 characters and
// each line end 2, on pages of `rowsPerPage` rows: what the editor's measuring reports.
class RowsText : public PagedText {
  public:
    RowsText(std::vector<int> rows, int rowsPerPage) : rows(std::move(rows)), perPage(rowsPerPage) {
        int position = 0;
        for (int count : this->rows) {
            starts.push_back(position);
            position += count * 10 + 2;
        }
    }
    int LineCount() const override { return static_cast<int>(rows.size()); }
    int End() const override { return starts.back() + rows.back() * 10; }
    int LineStart(int line) const override { return starts[line]; }
    int LineOf(int position) const override {
        int line = 0;
        while (line + 1 < LineCount() && starts[line + 1] <= position)
            ++line;
        return line;
    }
    int FitsTo(int start) const override {
        ++measured;
        int line = LineOf(start);
        int row = (start - starts[line]) / 10;
        for (int room = perPage; room > 0 && line < LineCount(); --room) {
            if (++row < rows[line])
                continue;
            ++line;
            row = 0;
        }
        return line < LineCount() ? starts[line] + row * 10 : End();
    }
    mutable int measured = 0;

  private:
    std::vector<int> rows;
    std::vector<int> starts;
    int perPage;
};

// The pages as the lines each holds: {first, end} by line number from 0.
std::vector<std::pair<int, int>> PageLinesOf(const RowsText& text, int maxLines) {
    std::vector<std::pair<int, int>> result;
    for (const PageSpan& span : CutIntoPages(text, maxLines)) {
        const PageLines lines = LinesOfSpan(text, span);
        result.emplace_back(lines.first, lines.end);
    }
    return result;
}

using Pages = std::vector<std::pair<int, int>>;

TEST(PageLayout, PagesHoldWholeLinesAndEveryLineOnce) {
    const struct {
        const char* name;
        std::vector<int> rows;  // rows each line takes
        int rowsPerPage, maxLines;
        Pages pages;
    } cases[] = {
        {"an empty script is one page", {0}, 10, 50, {{0, 1}}},
        {"100 one-row lines, 50 a page", std::vector<int>(100, 1), 60, 50, {{0, 50}, {50, 100}}},
        {"101 lines make a third page",
         std::vector<int>(101, 1),
         60,
         50,
         {{0, 50}, {50, 100}, {100, 101}}},
        {"the page is full before the line cap",
         std::vector<int>(7, 1),
         3,
         50,
         {{0, 3}, {3, 6}, {6, 7}}},
        {"a wrapped line that would not fit whole goes to the next page",
         {1, 1, 3, 1},
         4,
         50,
         {{0, 2}, {2, 4}}},
        {"a wrapped line that fits stays", {2, 2, 1}, 4, 50, {{0, 2}, {2, 3}}},
        {"a line longer than a page goes on over the next pages",
         {1, 9, 1},
         4,
         50,
         {{0, 1}, {1, 2}, {1, 2}, {1, 3}}},
    };
    for (const auto& c : cases) {
        const RowsText text(c.rows, c.rowsPerPage);
        EXPECT_EQ(PageLinesOf(text, c.maxLines), c.pages) << c.name;
        // The pages follow each other without gap or overlap, up to the text's end.
        text.measured = 0;
        const std::vector<PageSpan> spans = CutIntoPages(text, c.maxLines);
        int position = 0;
        for (const PageSpan& span : spans) {
            EXPECT_EQ(span.start, position) << c.name;
            position = span.end;
        }
        EXPECT_EQ(position, text.End()) << c.name;
        EXPECT_LE(text.measured, static_cast<int>(spans.size())) << c.name << ": once a page";
    }
}

// Whatever the measuring says, every page holds something and the cutting ends.
TEST(PageLayout, APageThatHoldsNothingStillTakesItsLine) {
    const RowsText text({1, 1, 1}, 0);
    EXPECT_EQ(PageLinesOf(text, 50), (Pages{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(PageLinesOf(RowsText({1, 1, 1}, 9), 0), (Pages{{0, 1}, {1, 2}, {2, 3}}));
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

TEST(PageLayout, RoomBetweenMarginsIsThePageInDrawingUnitsLessBothMargins) {
    const PageLayout printed = LayOutPage(PrinterPage());
    // 7016 printer pixels at 6.187 pixels a drawing unit: 1133 units, less 2 x 50.
    EXPECT_EQ(HeightBetweenMargins(printed), 1033);
    // 4960 pixels: 801 units, less 2 x 50. Long lines wrap there, not at the page width
    // in printer pixels, which would be six pages wide.
    EXPECT_EQ(WidthBetweenMargins(printed), 701);

    PageLayout tiny;
    tiny.width = tiny.height = 60;
    tiny.scale = 1.0;
    EXPECT_EQ(HeightBetweenMargins(tiny), 0) << "no room left, never less";
    EXPECT_EQ(WidthBetweenMargins(tiny), 0);
}
