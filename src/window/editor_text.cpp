/*
 * Reads and replaces the editor's whole content as raw bytes.
 */
#include "window/editor_text.h"

#include <wx/stc/stc.h>

std::string EditorBytes(wxStyledTextCtrl* editor) {
    const wxCharBuffer raw = editor->GetTextRaw();
    return std::string(raw.data(), raw.length());
}

void ReplaceEditorText(wxStyledTextCtrl* editor, std::string_view text) {
    editor->BeginUndoAction();
    // Targeting the full length replaces everything within the one undo group.
    editor->SetTargetRange(0, editor->GetLength());
    editor->ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
    editor->EndUndoAction();
}
