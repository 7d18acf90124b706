#pragma once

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

// The height of one editor line on screen in whole pixels; the font's line height
// when the editor shows no whole line or the division gives 1 pixel or less.
int ScreenLineHeight(int clientHeight, int linesOnScreen, int fontLineHeight);

// Pages needed for `lineCount` lines (at least one: an empty script is one empty page).
int PageCount(int lineCount, int linesPerPage);

// The script lines of page `page` (from 1): first line and the line after the last.
struct PageLines {
    int first = 0;
    int end = 0;
};
PageLines LinesOfPage(int page, int linesPerPage, int lineCount);

// True when page `page` (from 1) begins before the end of the script.
bool PageHasLines(int page, int linesPerPage, int lineCount);
