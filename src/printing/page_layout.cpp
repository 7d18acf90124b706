#include "printing/page_layout.h"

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

int WidthBetweenMargins(const PageLayout& layout) {
    const double width = layout.scale > 0 ? layout.width / layout.scale : layout.width;
    return std::max(0, static_cast<int>(width) - 2 * kPageMargin);
}

namespace {

// Where the page that begins at `start` ends, at most `maxLines` lines on.
int PageEnd(const PagedText& text, int start, int maxLines) {
    const int textEnd = text.End();
    const int firstLine = text.LineOf(start);
    const int nextLine = firstLine + 1 < text.LineCount() ? text.LineStart(firstLine + 1) : textEnd;
    int end = std::min(text.FitsTo(start), textEnd);
    if (end < textEnd) {
        const int cutLineStart = text.LineStart(text.LineOf(end));
        if (cutLineStart > start)
            end = cutLineStart;  // the line cut off begins the next page
        else if (end <= start)
            end = nextLine;  // not even one row fits: the page takes its line regardless
        // Otherwise the page's first line alone is longer than the page, and the page
        // ends between two of its rows.
    }
    if (firstLine + maxLines < text.LineCount())
        end = std::min(end, text.LineStart(firstLine + maxLines));
    return std::max(end, start + 1);
}

}  // namespace

std::vector<PageSpan> CutIntoPages(const PagedText& text, int maxLines) {
    maxLines = std::max(maxLines, 1);
    const int textEnd = text.End();
    std::vector<PageSpan> pages;
    int start = text.LineCount() > 0 ? text.LineStart(0) : 0;
    do {
        const int end = std::min(PageEnd(text, start, maxLines), std::max(textEnd, start));
        pages.push_back({start, end});
        start = end;
    } while (start < textEnd);
    return pages;
}

PageLines LinesOfSpan(const PagedText& text, const PageSpan& span) {
    PageLines lines;
    lines.first = text.LineOf(span.start);
    const int last = text.LineOf(span.end);
    // A page that ends where a line starts holds the lines before it; one that ends
    // inside a line, or at the end of the text, holds that line as well.
    const bool endsAtALine =
        span.end > span.start && span.end < text.End() && text.LineStart(last) == span.end;
    lines.end = endsAtALine ? last : last + 1;
    return lines;
}
