#pragma once

#include <string>
#include <string_view>

class wxStyledTextCtrl;

// The script editor's text as the control stores it (UTF-8), taken and put whole: the
// control's own text calls end at the first NUL byte, and a script may hold NULs.
std::string EditorBytes(wxStyledTextCtrl* editor);
// Puts `text` in place of the editor's content as one step that undo can take back.
void ReplaceEditorText(wxStyledTextCtrl* editor, std::string_view text);
