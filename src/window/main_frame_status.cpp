// The status bar: field 0 the connection, field 1 search and completion messages (and
// the finding under the caret), field 2 where the caret stands in the script, field 3 the
// count of the script check's findings.
#include <wx/intl.h>
#include <wx/statusbr.h>

#include "window/main_frame.h"

namespace {
enum StatusField { kConnectionField = 0, kMessageField = 1, kCaretField = 2, kCheckField = 3 };

wxString CaretPositionText(int line, int column) {
    return wxString::Format(_("Ln %d, Col %d"), line, column);
}

// The fields' widths for a count field that shows `counts`. The connection line gets the
// room its text needs, whatever the window's width: it is what says whether the line is
// connected. The count field takes only the room its text needs (none while the check is
// off); search messages get what is left.
void FitStatusFields(wxStatusBar* bar, const wxString& counts) {
    // Wide enough for a long script's numbers, plus the field's frame.
    const int caretWidth = bar->GetTextExtent(CaretPositionText(99999, 9999)).x + 12;
    // The last field holds the size grip as well.
    const int grip = 24;
    const int checkWidth = counts.empty() ? grip : bar->GetTextExtent(counts).x + 12 + grip;
    const int connectionWidth = bar->GetTextExtent(bar->GetStatusText(kConnectionField)).x + 16;
    const int widths[] = {connectionWidth, -1, caretWidth, checkWidth};
    bar->SetStatusWidths(4, widths);
}
}  // namespace

void MainFrame::CreateStatusFields() {
    wxStatusBar* bar = CreateStatusBar(4, wxST_SIZEGRIP, 0, "status_line");
    FitStatusFields(bar, wxString());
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

void MainFrame::ShowConnectionLine(const wxString& text) {
    wxStatusBar* bar = GetStatusBar();
    if (bar->GetStatusText(kConnectionField) == text)
        return;
    bar->SetStatusText(text, kConnectionField);
    FitStatusFields(bar, bar->GetStatusText(kCheckField));
}

void MainFrame::ShowSearchStatus(const wxString& text) {
    SetStatusText(text, kMessageField);
}

void MainFrame::ShowCheckCounts(const wxString& text) {
    if (GetStatusBar()->GetStatusText(kCheckField) == text)
        return;
    FitStatusFields(GetStatusBar(), text);
    SetStatusText(text, kCheckField);
}
