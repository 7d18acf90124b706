#include "app/script_printout.h"

#include <wx/dc.h>
#include <wx/stc/stc.h>

#include <algorithm>

#include "app/debug_print.h"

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

// The lines the editor can draw on the page below the top margin, keeping a margin as
// wide at the bottom: the arithmetic above knows the editor's lines only from the
// screen, and a printer's fonts may come out taller, which would push the last lines
// off the paper.
int ScriptPrintout::LinesThatFit(wxDC* dc, const PageLayout& layout) {
    const int length = editor->GetLength();
    const wxRect area(kPageMargin, kPageMargin, layout.width,
                      static_cast<int>(dc->GetSize().GetHeight() / layout.scale) - 2 * kPageMargin);
    dc->SetUserScale(layout.scale, layout.scale);
    const int fitsTo = editor->FormatRange(false, 0, length, dc, dc, area, area);
    dc->SetUserScale(1.0, 1.0);
    return fitsTo >= length ? editor->GetLineCount() : editor->LineFromPosition(fitsTo);
}

// Lays the pages out once, on the surface the first page goes to, so that each line
// has its one page for the life of the printout, also when the preview is zoomed.
int ScriptPrintout::LinesPerPage(wxDC* dc) {
    if (!laidOut) {
        const PageLayout layout = LayOut(dc);
        linesPerPage = std::max(1, std::min(layout.linesPerPage, LinesThatFit(dc, layout)));
        laidOut = true;
    }
    return linesPerPage;
}

// The framework asks for the page count before it lays out any page. Laying out the
// page here already, from the surface it will print on, makes the count fit the
// pages actually drawn, so no line is left out whatever the printer's resolution.
void ScriptPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    if (wxDC* dc = GetDC())
        LinesPerPage(dc);
    *minPage = 1;
    *maxPage = PageCount(editor->GetLineCount(), linesPerPage);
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
    const int pageLines = LinesPerPage(dc);
    const PageLayout layout = LayOut(dc);
    scale = layout.scale;
    dc->SetUserScale(scale, scale);
    DebugPrint("Scale:%f %f\n", layout.ratio, scale);
    DrawPageLines(dc, page, pageLines);
    dc->SetDeviceOrigin(0, 0);
    dc->SetUserScale(1.0, 1.0);
    return true;
}

void ScriptPrintout::DrawPageLines(wxDC* dc, int page, int pageLines) {
    const PageLayout layout = LayOut(dc);
    DebugPrint("l:%i\n", pageLines);
    lastPageLines = LinesOfPage(page, pageLines, editor->GetLineCount());
    if (lastPageLines.end <= lastPageLines.first)
        return;
    // Down to the page's bottom edge, and no further.
    const wxRect area(kPageMargin, kPageMargin, layout.width,
                      static_cast<int>(dc->GetSize().GetHeight() / scale) - kPageMargin);
    // The editor draws every line the range touches, so a range ending at the start of
    // the next page's first line would draw that line twice; end it on this page.
    const int end = editor->GetLineEndPosition(lastPageLines.end - 1);
    const int drawnTo = editor->FormatRange(true, editor->PositionFromLine(lastPageLines.first),
                                            end, dc, dc, area, area);
    // The editor stops at the bottom of the rectangle; what it drew is what the page shows.
    if (drawnTo < end)
        lastPageLines.end = editor->LineFromPosition(drawnTo);
}
