#include "app/script_printout.h"

#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/stc/stc.h>

#include <algorithm>

#include "app/debug_print.h"

namespace {

// The editor fills a line's background and then draws its text over it with the surface
// set to transparent text, and leaves the surface set to opaque text afterwards; the line
// number it draws next then asks for an opaque text background. The GTK print surface
// draws opaque text at the page's top-left corner, whatever position it is given, so
// every line number but the first would end up there. Drawing each piece of text
// together with its background, on a surface left at transparent text, keeps every text
// where the editor puts it, on every surface: the backgrounds are filled rectangles.
class TextInOnePass {
  public:
    TextInOnePass(wxStyledTextCtrl* editor, wxDC* dc)
        : editor(editor), phases(editor->GetPhasesDraw()) {
        editor->SetPhasesDraw(wxSTC_PHASES_ONE);
        dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    ~TextInOnePass() { editor->SetPhasesDraw(phases); }
    TextInOnePass(const TextInOnePass&) = delete;
    TextInOnePass& operator=(const TextInOnePass&) = delete;

  private:
    wxStyledTextCtrl* editor;
    int phases;
};

// How far a page's scale may shrink so that lines drawn taller than on screen still fit.
constexpr double kSmallestFitScale = 0.5;
constexpr double kFitStep = 0.97;

}  // namespace

ScriptPrintout::ScriptPrintout(wxStyledTextCtrl* editor, const wxString& title)
    : wxPrintout(title), editor(editor) {}

PageLayout ScriptPrintout::LayOut(wxDC* dc) const {
    PageLayoutInput input;
    int unused = 0;
    GetPPIPrinter(&input.printerPpi, &unused);
    GetPPIScreen(&input.screenPpi, &unused);
    dc->GetSize(&input.surfaceWidth, &input.surfaceHeight);
    GetPageSizePixels(&input.pageWidth, &input.pageHeight);
    input.previewing = IsPreview();
    input.editorClientHeight = editor->GetClientSize().GetHeight();
    input.editorLinesOnScreen = editor->LinesOnScreen();
    input.editorFontLineHeight = editor->TextHeight(0);
    return LayOutPage(input);
}

// The printed page at the resolution every output shares. The preview and the printer
// report their own resolutions, and a page laid out at each would hold other lines. The
// framework asks for the page count before it has told the printout anything, and keeps
// the first answer as the last page to print, so the page rests only on what is known
// from the start: the screen, and the paper once the framework reports it (A4 before).
PageLayout ScriptPrintout::SharedLayout() const {
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    PageLayoutInput input = SharedPageInput(widthMM, heightMM, wxGetDisplayPPI().GetWidth());
    input.editorClientHeight = editor->GetClientSize().GetHeight();
    input.editorLinesOnScreen = editor->LinesOnScreen();
    input.editorFontLineHeight = editor->TextHeight(0);
    return LayOutPage(input);
}

// The editor draws `lines` into `area` on `dc` (or only measures them); the result is
// the position up to which they fit.
int ScriptPrintout::Format(bool draw, wxDC* dc, PageLines lines, const wxRect& area) const {
    TextInOnePass onePass(editor, dc);
    // The editor draws every line the range touches, so a range ending at the start of
    // the next page's first line would draw that line twice; end it on this page.
    return editor->FormatRange(draw, editor->PositionFromLine(lines.first),
                               editor->GetLineEndPosition(lines.end - 1), dc, dc, area, area);
}

// The lines, from the first, that the editor lays out between the margins of the shared
// page, measured on a surface like the screen: the arithmetic above knows the editor's
// lines only from the screen, where they may be zoomed, while printing draws them at
// their own size.
int ScriptPrintout::LinesThatFit(const PageLayout& shared) {
    const int lineCount = editor->GetLineCount();
    wxBitmap bitmap(1, 1);
    wxMemoryDC screenLike(bitmap);
    const wxRect area(kPageMargin, kPageMargin, shared.width, HeightBetweenMargins(shared));
    const int fitsTo = Format(false, &screenLike, {0, lineCount}, area);
    return fitsTo >= editor->GetLineEndPosition(lineCount - 1) ? lineCount
                                                               : editor->LineFromPosition(fitsTo);
}

// Lays the pages out once the page size is known, the same for the preview and for every
// printer, so that each line has its one page for the life of the printout, also when the
// preview is zoomed.
int ScriptPrintout::LinesPerPage() {
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    if (!laidOut) {
        const PageLayout shared = SharedLayout();
        linesPerPage = std::max(1, std::min(shared.linesPerPage, LinesThatFit(shared)));
        laidOut = widthMM > 0 && heightMM > 0;
    }
    return linesPerPage;
}

// The framework asks for the page count before it lays out any page; the pages do not
// depend on the surface, so the count is the one the pages will have.
void ScriptPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = 1;
    *maxPage = PageCount(editor->GetLineCount(), LinesPerPage());
    *selPageFrom = 1;
    *selPageTo = *maxPage;
}

bool ScriptPrintout::HasPage(int page) {
    return PageHasLines(page, linesPerPage, editor->GetLineCount());
}

bool ScriptPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    const int pageLines = LinesPerPage();
    const PageLayout layout = LayOut(dc);
    scale = layout.scale;
    dc->SetUserScale(scale, scale);
    DebugPrint("Scale:%f %f\n", layout.ratio, scale);
    DrawPageLines(dc, page, pageLines);
    dc->SetDeviceOrigin(0, 0);
    dc->SetUserScale(1.0, 1.0);
    return true;
}

// The scale, at most the laid-out one, at which the editor fits `lines` between the
// page's margins on `dc`. A surface whose fonts come out taller than the screen's would
// otherwise push the last lines of a page off the paper.
double ScriptPrintout::ScaleThatFits(wxDC* dc, PageLines lines, const PageLayout& shared) const {
    const int end = editor->GetLineEndPosition(lines.end - 1);
    const auto fits = [&](double candidate) {
        dc->SetUserScale(candidate, candidate);
        const int height =
            static_cast<int>(dc->GetSize().GetHeight() / candidate) - 2 * kPageMargin;
        return Format(false, dc, lines, wxRect(kPageMargin, kPageMargin, shared.width, height)) >=
               end;
    };
    double fitting = scale;
    while (!fits(fitting) && fitting * kFitStep >= scale * kSmallestFitScale)
        fitting *= kFitStep;
    return fitting;
}

void ScriptPrintout::DrawPageLines(wxDC* dc, int page, int pageLines) {
    DebugPrint("l:%i\n", pageLines);
    lastPageLines = LinesOfPage(page, pageLines, editor->GetLineCount());
    if (lastPageLines.end <= lastPageLines.first)
        return;
    // Every output wraps long lines at the same width: that of the shared page.
    const PageLayout shared = SharedLayout();
    scale = ScaleThatFits(dc, lastPageLines, shared);
    dc->SetUserScale(scale, scale);
    // Down to the page's bottom edge, and no further.
    const wxRect area(kPageMargin, kPageMargin, shared.width,
                      static_cast<int>(dc->GetSize().GetHeight() / scale) - kPageMargin);
    const int end = editor->GetLineEndPosition(lastPageLines.end - 1);
    const int drawnTo = Format(true, dc, lastPageLines, area);
    // The editor stops at the bottom of the rectangle; what it drew is what the page shows.
    if (drawnTo < end)
        lastPageLines.end = editor->LineFromPosition(drawnTo);
}
