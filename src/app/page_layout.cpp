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

PageLayout LayOutPage(const PageLayoutInput& input) {
    PageLayout layout;
    layout.ratio = input.screenPpi > 0
                       ? static_cast<float>(input.printerPpi) / static_cast<float>(input.screenPpi)
                       : 1.0f;
    const int reducedWidth = input.surfaceWidth - kPageMargin;
    if (input.pageWidth > 0 && reducedWidth > 0)
        layout.scale = static_cast<double>(reducedWidth) / input.pageWidth * layout.ratio;

    int width = input.previewing ? input.surfaceWidth : input.pageWidth;
    int height = input.previewing ? input.surfaceHeight : input.pageHeight;
    const int lineHeight = ScreenLineHeight(input.editorClientHeight, input.editorLinesOnScreen,
                                            input.editorFontLineHeight);
    const double lines = static_cast<double>(height / (lineHeight - 1)) / layout.scale;
    // A page always takes at least one line, or the script would never end.
    layout.linesPerPage =
        std::clamp(static_cast<int>(std::min(lines, double(INT_MAX))), 1, INT_MAX);
    if (input.previewing) {
        width = static_cast<int>(width / layout.scale);
        height = static_cast<int>(height / layout.scale);
    }
    layout.width = width;
    layout.height = height;
    return layout;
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
