#include "app/script_printout.h"

#include <wx/dc.h>
#include <wx/stc/stc.h>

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

// The framework asks for the page count before it lays out any page. Laying out the
// page here already, from the surface it will print on, makes the count fit the
// pages actually drawn, so no line is left out whatever the printer's resolution.
void ScriptPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    if (wxDC* dc = GetDC())
        linesPerPage = LayOut(dc).linesPerPage;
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
    const PageLayout layout = LayOut(dc);
    scale = layout.scale;
    dc->SetUserScale(scale, scale);
    DebugPrint("Scale:%f %f\n", layout.ratio, scale);
    DrawPageLines(dc, page);
    dc->SetDeviceOrigin(0, 0);
    dc->SetUserScale(1.0, 1.0);
    return true;
}

void ScriptPrintout::DrawPageLines(wxDC* dc, int page) {
    const PageLayout layout = LayOut(dc);
    linesPerPage = layout.linesPerPage;
    DebugPrint("l:%i\n", linesPerPage);
    lastPageLines = LinesOfPage(page, linesPerPage, editor->GetLineCount());
    if (lastPageLines.end <= lastPageLines.first)
        return;
    // The editor draws every line the range touches, so a range ending at the start of
    // the next page's first line would draw that line twice; end it on this page.
    const wxRect area(kPageMargin, kPageMargin, layout.width, layout.height);
    editor->FormatRange(true, editor->PositionFromLine(lastPageLines.first),
                        editor->GetLineEndPosition(lastPageLines.end - 1), dc, dc, area, area);
}
