#pragma once

#include <wx/string.h>

class PartHandlers;
class wxFrame;
class wxStatusBar;
class wxStyledTextCtrl;

// The main window's status bar and what each of its fields shows: the connection line,
// search and completion messages (and the finding under the caret), where the caret
// stands in the script, and the count of the script check's findings.
class StatusFields {
  public:
    // Makes `frame`'s status bar; the caret field follows `editor`.
    StatusFields(wxFrame& frame, wxStyledTextCtrl* editor, PartHandlers& handlers);

    // The connection line, whose field grows to hold it whole.
    void ShowConnectionLine(const wxString& text);
    // A search or completion message; an empty text clears it.
    void ShowMessage(const wxString& text);
    wxString Message() const;
    // "2 errors, 1 warning"; empty while the check is off.
    void ShowCheckCounts(const wxString& text);

  private:
    void ShowCaretPosition();

    wxStatusBar* bar = nullptr;
    wxStyledTextCtrl* editor = nullptr;
};
