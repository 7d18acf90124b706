#pragma once

#include <wx/dialog.h>

class DialogPage;
class wxBoxSizer;
class wxOutBar;
class wxPanel;
class wxStaticText;

// The frame of the program's multi-page dialogs: the page selector bar on the left, the
// current page's headline over the page on the right, and a row of closing buttons.
// Pages are created as children of GetPageContainer() and then added with AddPage.
class HeadlineDialog : public wxDialog {
  public:
    // Button flags; OK and Cancel are always there.
    static constexpr int kApplyButton = 1;
    static constexpr int kHelpButton = 2;

    static constexpr int kMaxPages = 16;
    // The bar item of page k has this id plus k; the ids are local to one dialog.
    static constexpr int kFirstItemId = 6000;

    // pageSize is the least size of the page area.
    HeadlineDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& pageSize,
                   int buttonFlags);

    // Adds a page with its bar item (the icon as 48 x 48 XPM data) and makes the item the
    // bar's selection; the page shown and the headline change only with SelectPage.
    // An empty headline means the caption; `sharpXpm`, if given, is the icon at 96 x 96
    // for screens with more than one pixel per point. False, with nothing added, when
    // the dialog is full or there is no page.
    bool AddPage(const char* const* xpm, const wxString& caption, DialogPage* page,
                 const wxString& headline = wxEmptyString, const char* const* sharpXpm = nullptr);
    // Shows the page with this index under its headline; an index of no added page is
    // ignored.
    void SelectPage(int index);
    // Shows the page whose bar item has this caption; an unknown caption changes nothing.
    void SelectPageByName(const wxString& caption);

    wxPanel* GetPageContainer() const { return container; }
    wxOutBar* GetBar() const { return bar; }
    int GetPageCount() const { return count; }
    // The index of the page shown (0 before any page exists).
    int GetCurrentPage() const { return current; }
    DialogPage* GetPage(int index) const;
    wxString GetHeadline() const;
    // Shows the page `step` places on from the current one, counted round from the last
    // page to the first and back, and gives the keyboard to that page's first control.
    void TurnPage(int step);

    // Puts the keyboard on the current page's first control that takes it; on a page
    // with none (a disabled one) the bar takes it, so the keys stay in the dialog.
    void FocusPage();

  protected:
    void OnApply(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnOutBar(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);

  private:
    void FitPageArea(DialogPage* page);

    wxBoxSizer* rightColumn = nullptr;
    wxPanel* container = nullptr;
    DialogPage* pages[kMaxPages] = {};
    wxStaticText* headline = nullptr;
    wxString headlines[kMaxPages];
    wxOutBar* bar = nullptr;
    int count = 0;
    int current = 0;

    wxDECLARE_EVENT_TABLE();
};
