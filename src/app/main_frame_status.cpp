// The status bar: field 0 the connection, field 1 search and completion messages,
// field 2 where the caret stands in the script.
#include <wx/intl.h>
#include <wx/statusbr.h>

#include "app/main_frame.h"

namespace {
enum StatusField { kConnectionField = 0, kMessageField = 1, kCaretField = 2 };

wxString CaretPositionText(int line, int column) {
    return wxString::Format(_("Ln %d, Col %d"), line, column);
}
}  // namespace

void MainFrame::CreateStatusFields() {
    wxStatusBar* bar = CreateStatusBar(3, wxST_SIZEGRIP, 0, "status_line");
    // Wide enough for a long script's numbers, plus the field's frame and the grip.
    const int caretWidth = bar->GetTextExtent(CaretPositionText(99999, 9999)).x + 30;
    // The connection line gets the larger share: a long device name must still show
    // whether the line is connected.
    const int widths[] = {-3, -2, caretWidth};
    bar->SetStatusWidths(3, widths);
    SetStatusBarPane(-1);  // menu help would overwrite the connection line
    parts.Bind(ScriptEditor, wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& event) {
        event.Skip();
        ShowCaretPosition();
    });
    ShowCaretPosition();
}

void MainFrame::ShowCaretPosition() {
    const int position = ScriptEditor->GetCurrentPos();
    const wxString text = CaretPositionText(ScriptEditor->LineFromPosition(position) + 1,
                                            ScriptEditor->GetColumn(position) + 1);
    // The editor reports every scroll and repaint; the field is only redrawn on a change.
    if (GetStatusBar()->GetStatusText(kCaretField) != text)
        SetStatusText(text, kCaretField);
}

void MainFrame::ShowSearchStatus(const wxString& text) {
    SetStatusText(text, kMessageField);
}
