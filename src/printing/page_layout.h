#pragma once

#include <vector>

// How a script is cut into printed pages. Plain arithmetic on the figures the print
// framework and the editor report, so that it can be checked without a printer.

// Drawing starts this many drawing units in from the left and top page edges, and the
// surface width is reduced by the same amount before the scale is worked out.
constexpr int kPageMargin = 50;

struct PageLayoutInput {
    int printerPpi = 0;  // horizontal resolutions, pixels per inch
    int screenPpi = 0;
    int surfaceWidth = 0;  // the drawing surface, in its own pixels
    int surfaceHeight = 0;
    int pageWidth = 0;  // the page in pixels, as the print framework reports it
    int pageHeight = 0;
    bool previewing = false;
    int editorClientHeight = 0;  // the editor on screen
    int editorLinesOnScreen = 0;
    int editorFontLineHeight = 0;  // height of one line in the editor's font
};

struct PageLayout {
    float ratio = 1.0f;    // printer pixels per screen pixel
    double scale = 1.0;    // user scale that makes one drawing unit about one screen pixel
    int linesPerPage = 1;  // those of the printed page, in the preview as well
    int width = 0;         // the rectangle the lines are drawn into, in drawing units
    int height = 0;
};

PageLayout LayOutPage(const PageLayoutInput& input);

// Pages are cut on paper of this resolution, whatever the resolution of the printer or of
// the preview: each output then shows the same lines on the same pages.
constexpr int kSharedPagePpi = 600;

// The printed page of `widthMM` x `heightMM` at the shared resolution, for `LayOutPage`;
// the editor's figures are left for the caller. A page of unknown size is A4 portrait.
PageLayoutInput SharedPageInput(int widthMM, int heightMM, int screenPpi);

// The drawing units between the top and the bottom margin of a printed (not previewed)
// page laid out as `layout`.
int HeightBetweenMargins(const PageLayout& layout);

// The height of one editor line on screen in whole pixels; the font's line height
// when the editor shows no whole line or the division gives 1 pixel or less.
int ScreenLineHeight(int clientHeight, int linesOnScreen, int fontLineHeight);

// The drawing units between the left and the right margin of a printed page laid out
// as `layout`: the width at which a long script line wraps onto further rows.
int WidthBetweenMargins(const PageLayout& layout);

// What cutting a script into pages needs to know of it. Positions are those of the
// editor; the lines are the printed ones, without an empty last line.
class PagedText {
  public:
    virtual ~PagedText() = default;
    virtual int LineCount() const = 0;
    // Where the printed text ends: the end of its last line, before any line end.
    virtual int End() const = 0;
    virtual int LineStart(int line) const = 0;
    virtual int LineOf(int position) const = 0;
    // From `start` (a line's start, or a row's start inside a line), the position up to
    // which one page holds the text, its long lines wrapped: the start of the first
    // line, or of the first row, that no longer fits.
    virtual int FitsTo(int start) const = 0;
};

// One printed page's share of the script: the text from `start` up to `end`.
struct PageSpan {
    int start = 0;
    int end = 0;
};

// Cuts `text` into pages of whole lines, at most `maxLines` lines a page: a line that
// would not fit whole goes to the next page. Only a line longer than a whole page is cut,
// between two of its rows, and goes on at the top of the next page. An empty text is one
// empty page.
std::vector<PageSpan> CutIntoPages(const PagedText& text, int maxLines);

// The script lines of a page (from its first up to the line after its last); a line
// that goes on from the page before counts on both.
struct PageLines {
    int first = 0;
    int end = 0;
};
PageLines LinesOfSpan(const PagedText& text, const PageSpan& span);
