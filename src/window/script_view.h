#pragma once

#include <wx/string.h>

#include <functional>

class CommandDatabase;
class PartHandlers;
class wxSizer;
class wxStyledTextCtrl;
class wxStyledTextEvent;
class wxWindow;
struct ProgramSettings;

// The script editor control and what it does by itself: the script language's colours,
// the line-number margin that grows with the script and the zoom, the command tips,
// completion of command names, and Go to Line. It owns the control's looks and the last
// tip shown; the text itself is the document's.
class ScriptView {
  public:
    using Show = std::function<void(const wxString&)>;
    // Puts the editor into `sizer` on `parent`. `frame`'s menu commands take a tip away;
    // `status` shows completion's messages. The database and the settings outlive the view.
    ScriptView(wxWindow& frame, wxWindow* parent, wxSizer* sizer, CommandDatabase& database,
               const ProgramSettings& settings, PartHandlers& handlers, Show status);

    wxStyledTextCtrl* Editor() const { return editor; }

    // Colours the script up to `position` (the control asks when it draws).
    void Style(int position);
    // Tab width and line numbers as the settings have them.
    void ApplySettings();
    // Shows the tip of `command` at `position` when tips are switched on.
    void ShowCommandInfo(int position, const char* command);
    // Complete Command: the known commands that begin with the letters before the caret.
    void CompleteCommand();
    // Go to Line: the caret to the start of a line the user names.
    void GoToLine();

  private:
    friend class MainFrameTestAccess;

    void StyleFrom(int styledEnd, int position);
    void FitLineNumberMargin();
    void CompletionChosen(wxStyledTextEvent& event);

    wxStyledTextCtrl* editor = nullptr;
    CommandDatabase& database;
    const ProgramSettings& settings;
    Show status;

    // The command tip shown last (position -1: none yet).
    int lastTipPosition = -1;
    wxString lastTipText;

    int lineNumberDigits = 0;  // digits the line-number margin was last fitted to
    int lineNumberZoom = 0;    // the zoom it was fitted at
    int lineNumberWidth = 0;   // and the width it was given
};
