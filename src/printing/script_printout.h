#pragma once

#include <wx/prntbase.h>

#include <vector>

#include "printing/page_layout.h"

class wxStyledTextCtrl;

// Prints the script in the editor's own colours and fonts, in pages of whole lines,
// at a scale that makes one drawing unit about one screen pixel. A line wider than the
// paper goes on in further rows under its one line number. No header, footer or page
// number. With `debugEnabled` ("-d") it traces its scale and page breaks.
class ScriptPrintout : public wxPrintout {
  public:
    ScriptPrintout(wxStyledTextCtrl* editor, const wxString& title, bool debugEnabled);

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // The most script lines a page may hold, from the editor's line height on screen.
    int linesPerPage = 50;
    double scale = 1.0;

    // The lines the last page laid out showed: where a page begins and ends.
    PageLines lastPageLines;

  private:
    void DrawPageLines(wxDC* dc, int page);
    PageLayout LayOut(wxDC* dc) const;
    PageLayout SharedLayout() const;
    const std::vector<PageSpan>& Pages();
    double ScaleThatFits(wxDC* dc, int start, int end, int width) const;
    int Format(bool draw, wxDC* dc, int start, int end, const wxRect& area) const;

    bool laidOut = false;
    std::vector<PageSpan> pages;

    wxStyledTextCtrl* editor;
    bool debugEnabled;
};
