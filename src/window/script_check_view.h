#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

#include "check/script_check.h"
#include "window/callback_timer.h"

class PartHandlers;
class wxStyledTextCtrl;

// The script check in the editor: it runs once typing pauses, underlines each finding
// (errors and warnings in colours of their own), counts them for the status bar, and
// walks through them with F8 / Shift+F8. The window hands it the editor's changes and
// gets its texts back through two functions.
class ScriptCheckView {
  public:
    using Show = std::function<void(const wxString&)>;
    using Read = std::function<wxString()>;
    // `counts` shows the count field ("2 errors, 1 warning"; empty while switched off),
    // `message` the finding the caret stands on (empty when it stands on none) in a field
    // that others write to as well; `shown` reads what that field holds now.
    ScriptCheckView(wxStyledTextCtrl* editor, Show counts, Show message, Read shown);

    // Follows the editor: its changes, its caret, and the pointer resting on a mark (which
    // shows the finding's message as a tip).
    void FollowEditor(PartHandlers& handlers);

    void SetForms(CallForms forms);
    // Off: no marks, no count, nothing runs.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled; }

    // The text changed: checked again once typing has paused.
    void TextChanged();
    // Checks at once (before a send, after the reference is read).
    void CheckNow();
    const std::vector<Finding>& Findings() const { return findings; }

    // F8 (forward) and Shift+F8: selects the next or previous finding and names it.
    void GoToFinding(bool forward);
    // The caret moved: names the finding under it, or clears the name.
    void CaretMoved();
    // The message of the finding at `position` (for the pointer's tip); empty if none.
    wxString MessageAt(int position) const;
    // "Line 3, column 1: error: if without fi", in the user's language.
    wxString Describe(const Finding& finding) const;
    // Before a send: checks at once and writes the first findings to `report` (the output
    // pane), errors marked as such; nothing while switched off.
    void ListFindings(const Show& report);

    // How long typing must pause before the check runs.
    static constexpr int kPauseMs = 300;

  private:
    void Mark();
    wxString CountText() const;

    wxStyledTextCtrl* editor;
    Show counts;
    Show message;
    Read shown;
    CallForms forms;
    bool enabled = true;
    std::vector<Finding> findings;
    wxString shownMessage;
    CallbackTimer pause{[this] { CheckNow(); }};
};
