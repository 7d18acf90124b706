// Go to Line: the caret to the start of a line the user names.
#include "widgets/go_to_line_dialog.h"
#include "window/main_frame.h"

void MainFrame::OnGoToLine(wxCommandEvent&) {
    const int current = ScriptEditor->LineFromPosition(ScriptEditor->GetCurrentPos()) + 1;
    GoToLineDialog dialog(this, current, ScriptEditor->GetLineCount());
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int line = dialog.GetLine() - 1;
    ScriptEditor->GotoLine(line);  // also scrolls the line into view
    FocusEditor();
}
