#pragma once

#include <wx/fdrepdlg.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

class wxStyledTextCtrl;
class wxWindow;
struct SearchOptions;

// Find and replace in the script editor through the toolkit's modeless find dialog. It
// owns the dialog and what was looked for last, so F3 and Shift-F3 go on with it; the
// window hands it the dialog's events and gets its messages back through two functions.
class FindController {
  public:
    using Show = std::function<void(const wxString&)>;
    // `report` writes a line to the output pane, `status` a search message to the status
    // bar (an empty text clears it).
    FindController(wxWindow* owner, wxStyledTextCtrl* editor, Show report, Show status);

    // Find (Ctrl-F) or Replace (Ctrl-H): shows the dialog of that kind.
    void OpenDialog(bool replace);
    // F3 (forward) and Shift-F3: the next or previous match, or the dialog when nothing
    // was looked for yet.
    void FindAgain(bool forward);
    void OnDialogEvent(wxFindDialogEvent& event);
    void OnDialogClosed();

    // Replaces every match as one undo step; the number replaced.
    size_t ReplaceAll(const wxString& pattern, const wxString& replacement,
                      const SearchOptions& options);

  private:
    bool FindFromCaret(bool forward);

    wxWindow* owner;
    wxStyledTextCtrl* editor;
    Show report;
    Show status;
    wxFindReplaceData data{wxFR_DOWN};
    wxFindReplaceDialog* dialog = nullptr;
};
