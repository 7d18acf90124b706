#include "printing/script_printout.h"

#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/debug_print.h"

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

ScriptPrintout::ScriptPrintout(wxStyledTextCtrl* editor, const wxString& title, bool debugEnabled)
    : wxPrintout(title), editor(editor), debugEnabled(debugEnabled) {}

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

// The editor draws the text from `start` to `end` into `area` on `dc` (or only measures
// it); the result is the position up to which it fits.
int ScriptPrintout::Format(bool draw, wxDC* dc, int start, int end, const wxRect& area) const {
    TextInOnePass onePass(editor, dc);
    return editor->FormatRange(draw, start, end, dc, dc, area, area);
}

namespace {

// The script as the printout cuts it into pages. An empty last line, after the script's
// last line end, holds nothing to print, and the editor would give it a number of its own.
class EditorText : public PagedText {
  public:
    using Fitter = std::function<int(int start)>;
    EditorText(const wxStyledTextCtrl* editor, Fitter fitter = {})
        : editor(editor), fitter(std::move(fitter)) {
        lines = editor->GetLineCount();
        if (lines > 1 && editor->LineLength(lines - 1) == 0)
            --lines;
    }
    int LineCount() const override { return lines; }
    int End() const override { return editor->GetLineEndPosition(lines - 1); }
    int LineStart(int line) const override { return editor->PositionFromLine(line); }
    int LineOf(int position) const override {
        return std::min(editor->LineFromPosition(position), lines - 1);
    }
    int FitsTo(int start) const override { return fitter ? fitter(start) : End(); }

    // Where the editor stops drawing `span`: the editor draws every line a range touches,
    // so a page that ends where the next page's first line starts ends at that line's end.
    int DrawEnd(const PageSpan& span) const {
        const int line = LineOf(span.end);
        if (span.end > span.start && span.end < End() && LineStart(line) == span.end)
            return editor->GetLineEndPosition(line - 1);
        return span.end;
    }

  private:
    const wxStyledTextCtrl* editor;
    Fitter fitter;
    int lines = 1;
};

}  // namespace

// Cuts the script into pages once the page size is known, the same for the preview and
// for every printer, so that each line has its one page for the life of the printout,
// also when the preview is zoomed. The pages are measured on a surface like the screen,
// between the margins of the shared page: the arithmetic above knows the editor's lines
// only from the screen, where they may be zoomed, while printing draws them at their own
// size. Long lines wrap at the shared page's width on every output.
const std::vector<PageSpan>& ScriptPrintout::Pages() {
    if (laidOut)
        return pages;
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    const PageLayout shared = SharedLayout();
    linesPerPage = std::max(1, shared.linesPerPage);
    wxBitmap bitmap(1, 1);
    wxMemoryDC screenLike(bitmap);
    const wxRect area(kPageMargin, kPageMargin, WidthBetweenMargins(shared),
                      HeightBetweenMargins(shared));
    const int end = EditorText(editor).End();
    const EditorText text(editor,
                          [&](int start) { return Format(false, &screenLike, start, end, area); });
    pages = CutIntoPages(text, linesPerPage);
    laidOut = widthMM > 0 && heightMM > 0;
    return pages;
}

// The framework asks for the page count before it lays out any page; the pages do not
// depend on the surface, so the count is the one the pages will have.
void ScriptPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = 1;
    *maxPage = static_cast<int>(Pages().size());
    *selPageFrom = 1;
    *selPageTo = *maxPage;
}

bool ScriptPrintout::HasPage(int page) {
    return page >= 1 && page <= static_cast<int>(Pages().size());
}

bool ScriptPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    const PageLayout layout = LayOut(dc);
    scale = layout.scale;
    dc->SetUserScale(scale, scale);
    DebugPrint(debugEnabled, "Scale:%f %f\n", layout.ratio, scale);
    DrawPageLines(dc, page);
    dc->SetDeviceOrigin(0, 0);
    dc->SetUserScale(1.0, 1.0);
    return true;
}

// The scale, at most the laid-out one, at which the editor fits the text from `start` to
// `end`, `width` drawing units wide, between the page's margins on `dc`. A surface whose
// fonts come out taller than the screen's would otherwise push the last lines of a page
// off the paper.
double ScriptPrintout::ScaleThatFits(wxDC* dc, int start, int end, int width) const {
    const auto fits = [&](double candidate) {
        dc->SetUserScale(candidate, candidate);
        const int height =
            static_cast<int>(dc->GetSize().GetHeight() / candidate) - 2 * kPageMargin;
        return Format(false, dc, start, end, wxRect(kPageMargin, kPageMargin, width, height)) >=
               end;
    };
    double fitting = scale;
    while (!fits(fitting) && fitting * kFitStep >= scale * kSmallestFitScale)
        fitting *= kFitStep;
    return fitting;
}

void ScriptPrintout::DrawPageLines(wxDC* dc, int page) {
    const std::vector<PageSpan>& all = Pages();
    if (page < 1 || page > static_cast<int>(all.size())) {
        lastPageLines = {};
        return;
    }
    const EditorText text(editor);
    const PageSpan span = all[page - 1];
    lastPageLines = LinesOfSpan(text, span);
    DebugPrint(debugEnabled, "l:%i\n", lastPageLines.end - lastPageLines.first);
    const int end = text.DrawEnd(span);
    // Every output wraps long lines at the same width: that of the shared page.
    const int width = WidthBetweenMargins(SharedLayout());
    scale = ScaleThatFits(dc, span.start, end, width);
    dc->SetUserScale(scale, scale);
    // Down to the page's bottom edge, and no further.
    const wxRect area(kPageMargin, kPageMargin, width,
                      static_cast<int>(dc->GetSize().GetHeight() / scale) - kPageMargin);
    const int drawnTo = Format(true, dc, span.start, end, area);
    // The editor stops at the bottom of the rectangle; what it drew is what the page shows.
    if (drawnTo < end)
        lastPageLines.end = LinesOfSpan(text, {span.start, drawnTo}).end;
}
