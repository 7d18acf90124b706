#include "window/status_fields.h"

#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>

#include "window/part_handlers.h"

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

StatusFields::StatusFields(wxFrame& frame, wxStyledTextCtrl* editor, PartHandlers& handlers)
    : editor(editor) {
    bar = frame.CreateStatusBar(4, wxST_SIZEGRIP, 0, "status_line");
    FitStatusFields(bar, wxString());
    frame.SetStatusBarPane(-1);  // menu help would overwrite the connection line
    handlers.Bind(editor, wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& event) {
        event.Skip();
        ShowCaretPosition();
    });
    ShowCaretPosition();
}

void StatusFields::ShowCaretPosition() {
    const int position = editor->GetCurrentPos();
    const wxString text =
        CaretPositionText(editor->LineFromPosition(position) + 1, editor->GetColumn(position) + 1);
    // The editor reports every scroll and repaint; the field is only redrawn on a change.
    if (bar->GetStatusText(kCaretField) != text)
        bar->SetStatusText(text, kCaretField);
}

void StatusFields::ShowConnectionLine(const wxString& text) {
    if (bar->GetStatusText(kConnectionField) == text)
        return;
    bar->SetStatusText(text, kConnectionField);
    FitStatusFields(bar, bar->GetStatusText(kCheckField));
}

void StatusFields::ShowMessage(const wxString& text) {
    bar->SetStatusText(text, kMessageField);
}

wxString StatusFields::Message() const {
    return bar->GetStatusText(kMessageField);
}

void StatusFields::ShowCheckCounts(const wxString& text) {
    if (bar->GetStatusText(kCheckField) == text)
        return;
    FitStatusFields(bar, text);
    bar->SetStatusText(text, kCheckField);
}
