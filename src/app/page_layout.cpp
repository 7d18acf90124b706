#include "app/page_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

int ScreenLineHeight(int clientHeight, int linesOnScreen, int fontLineHeight) {
    const int height = linesOnScreen > 0 ? clientHeight / linesOnScreen : 0;
    if (height > 1)
        return height;
    // One pixel less is the divisor below, so anything under 2 would divide by zero
    // or less; a font this small cannot be drawn anyway.
    return std::max(fontLineHeight, 2);
}

namespace {

// Drawing units per printer pixel for a surface `surfaceWidth` pixels wide: the
// surface less the margin, spread over the page, at about one unit per screen pixel.
double ScaleFor(int surfaceWidth, int pageWidth, float ratio) {
    const int reducedWidth = surfaceWidth - kPageMargin;
    if (pageWidth <= 0 || reducedWidth <= 0)
        return 1.0;
    return static_cast<double>(reducedWidth) / pageWidth * ratio;
}

}  // namespace

PageLayout LayOutPage(const PageLayoutInput& input) {
    PageLayout layout;
    layout.ratio = input.screenPpi > 0
                       ? static_cast<float>(input.printerPpi) / static_cast<float>(input.screenPpi)
                       : 1.0f;
    double printedScale = ScaleFor(input.surfaceWidth, input.pageWidth, layout.ratio);
    layout.scale = printedScale;
    if (input.previewing) {
        // The preview's surface grows and shrinks with its zoom while the margin taken
        // off its width does not, so a scale worked out on the surface would put other
        // lines on a page at every zoom, and others again on paper. The preview draws
        // the printed page instead, shrunk to fit its surface.
        printedScale = ScaleFor(input.pageWidth, input.pageWidth, layout.ratio);
        if (input.pageWidth > 0)
            layout.scale = printedScale * input.surfaceWidth / input.pageWidth;
    }
    const int lineHeight = ScreenLineHeight(input.editorClientHeight, input.editorLinesOnScreen,
                                            input.editorFontLineHeight);
    const double lines = static_cast<double>(input.pageHeight / (lineHeight - 1)) / printedScale;
    // A page always takes at least one line, or the script would never end.
    layout.linesPerPage =
        std::clamp(static_cast<int>(std::min(lines, double(INT_MAX))), 1, INT_MAX);
    layout.width = input.pageWidth;
    layout.height = input.pageHeight;
    return layout;
}

PageLayoutInput SharedPageInput(int widthMM, int heightMM, int screenPpi) {
    if (widthMM <= 0 || heightMM <= 0) {
        widthMM = 210;
        heightMM = 297;
    }
    const auto pixels = [](int mm) {
        return static_cast<int>(std::lround(mm * kSharedPagePpi / 25.4));
    };
    PageLayoutInput input;
    input.printerPpi = kSharedPagePpi;
    input.screenPpi = screenPpi;
    input.surfaceWidth = input.pageWidth = pixels(widthMM);
    input.surfaceHeight = input.pageHeight = pixels(heightMM);
    return input;
}

int HeightBetweenMargins(const PageLayout& layout) {
    const double height = layout.scale > 0 ? layout.height / layout.scale : layout.height;
    return std::max(0, static_cast<int>(height) - 2 * kPageMargin);
}

int PageCount(int lineCount, int linesPerPage) {
    if (linesPerPage < 1)
        linesPerPage = 1;
    return std::max(1, lineCount / linesPerPage + (lineCount % linesPerPage ? 1 : 0));
}

PageLines LinesOfPage(int page, int linesPerPage, int lineCount) {
    const long long first = static_cast<long long>(page - 1) * linesPerPage;
    const long long end = static_cast<long long>(page) * linesPerPage;
    PageLines lines;
    lines.first = static_cast<int>(std::min<long long>(first, lineCount));
    lines.end = static_cast<int>(std::min<long long>(end, lineCount));
    return lines;
}

bool PageHasLines(int page, int linesPerPage, int lineCount) {
    return static_cast<long long>(page - 1) * linesPerPage < lineCount;
}
