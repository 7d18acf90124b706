#pragma once

#include <wx/prntbase.h>

#include "app/page_layout.h"

class wxStyledTextCtrl;

// Prints the script in the editor's own colours and fonts, in pages of whole lines,
// at a scale that makes one drawing unit about one screen pixel. No header, footer
// or page number.
class ScriptPrintout : public wxPrintout {
  public:
    ScriptPrintout(wxStyledTextCtrl* editor, const wxString& title);

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    int linesPerPage = 50;
    double scale = 1.0;

    // The lines the last page laid out showed: where a page begins and ends.
    PageLines lastPageLines;

  private:
    void DrawPageLines(wxDC* dc, int page, int pageLines);
    PageLayout LayOut(wxDC* dc) const;
    PageLayout SharedLayout() const;
    int LinesThatFit(const PageLayout& shared);
    int LinesPerPage();
    double ScaleThatFits(wxDC* dc, PageLines lines, const PageLayout& shared) const;
    int Format(bool draw, wxDC* dc, PageLines lines, const wxRect& area) const;

    bool laidOut = false;

    wxStyledTextCtrl* editor;
};
