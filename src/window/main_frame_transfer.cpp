// Send Script and Receive Script: the editor's text to the instrument and back. The
// editor holds UTF-8; the instrument sends and stores 8-bit bytes of the Western code page.
#include <wx/app.h>
#include <wx/intl.h>

#include <string>

#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "text/windows1252.h"
#include "window/editor_text.h"
#include "window/exchange_guard.h"
#include "window/link_messages.h"
#include "window/main_frame.h"
#include "window/script_edit_lock.h"
#include "window/script_notes.h"
#include "window/transfer_meter.h"

namespace {
// Lets the window handle its events while the link waits: it repaints, a key that would
// change the locked script is refused with the reason, and a second exchange is refused.
void KeepResponsive() {
    wxTheApp->Yield(true);
}
}  // namespace

bool MainFrame::CheckConnected() {
    if (serialPort->IsOpen())
        return true;
    AppendState(_("!\"No connection!\"\n"));
    return false;
}

void MainFrame::OnSendScript(wxCommandEvent&) {
    if (!CheckConnected())
        return;
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    const std::string editorText = EditorBytes(ScriptEditor);
    // Refused before anything reaches the port: the instrument would store another script
    // than the one written, or run part of it as commands.
    if (const auto refusal = RefuseToSend(editorText)) {
        ScriptEditor->SetSelection(static_cast<int>(refusal->start),
                                   static_cast<int>(refusal->end));
        ScriptEditor->EnsureCaretVisible();
        AppendState(refusal->message);
        return;
    }
    ListFindingsBeforeSend();
    const char* lineEnd = ScriptEditor->GetEOLMode() == wxSTC_EOL_CRLF ? "\r\n" : "\n";
    const PreparedSend send = PrepareSend(editorText, lineEnd);
    if (!send.command.ok) {
        // Sending a character as another one would store a script the user never wrote.
        const int at = static_cast<int>(send.command.badOffset);
        ScriptEditor->SetSelection(at, ScriptEditor->PositionAfter(at));
        ScriptEditor->EnsureCaretVisible();
        AppendState(_("!The selected character cannot be sent to the VARO\n"));
        return;
    }
    // The editor gets the line end the script goes out with, once it is known to be
    // sendable: its own kind, so the script keeps one kind of line end.
    if (send.lineFeedAdded) {
        ScriptEditor->SetCurrentPos(ScriptEditor->GetLength());
        ScriptEditor->AddText(lineEnd);
    }
    const int timeoutMs = SendReplyTimeoutMs(send.scriptBytes);
    const std::string& bytes = send.command.bytes;
    ReplyLine reply;
    size_t written = 0;
    {
        const auto locked =
            editLock->Lock(_("The script cannot be changed while it is sent to the VARO"));
        TransferMeter meter(this, _("Send script to VARO"), bytes.size(), true);
        bool cancelled = false;
        reply = ExchangeSend(*serialPort, bytes, timeoutMs, [&](size_t done) {
            written = done;
            if (!cancelled && done < bytes.size()) {
                if (meter.Update(done))
                    return true;
                cancelled = true;
            }
            // Written or cancelled: the window works normally while the instrument checks
            // what it got.
            meter.Hide();
            KeepResponsive();
            return !cancelled;
        });
    }
    const ExchangeOutcome outcome = SendOutcome(reply, timeoutMs);
    AppendState(DroppedBytesMessage(outcome.dropped));
    if (outcome.result == ExchangeResult::Cancelled) {
        ReportCancelledSend(bytes, written);
        return;
    }
    if (outcome.result == ExchangeResult::Accepted) {
        AppendState(_("script transfer successfull\n"));
        return;
    }
    const EditorRange range = EditorRangeOfSendPosition(send.text, outcome.position);
    ScriptEditor->SetSelectionStart(static_cast<int>(range.start));
    ScriptEditor->SetSelectionEnd(static_cast<int>(range.end));
    ScriptEditor->EnsureCaretVisible();
    if (!outcome.answered) {
        AppendState(_("!\"No response from VARO\"\n"));
        if (outcome.result == ExchangeResult::LineLost)
            LoseConnection(serialPort->LastFailure());
        else
            AppendState(ExchangeProblemMessage(outcome, serialPort->LastFailure()));
        return;
    }
    // The instrument's own words, and below them why they were not understood, if so.
    AppendState("!" + wxString::FromUTF8(DecodeWindows1252(outcome.message)) + "\n");
    AppendState(ExchangeProblemMessage(outcome, serialPort->LastFailure()));
}

// `written` bytes of `command` went out before the cut; the link closed the instrument's
// form after them (with a line feed where the cut left a line open), so the instrument
// left its script mode holding what it got.
void MainFrame::ReportCancelledSend(const std::string& command, size_t written) {
    const size_t framing = kSendCommandStart.size() + kSendCommandEnd.size();
    if (written <= kSendCommandStart.size() || command.size() < framing) {
        AppendState(_("Send cancelled before the script went out\n"));
        return;
    }
    const size_t held = written - kSendCommandStart.size() + (command[written - 1] != '\n');
    AppendState(wxString::Format(_("!Send cancelled: the VARO now holds a partial script, the "
                                   "first %s of %s bytes\n"),
                                 GroupedNumber(held), GroupedNumber(command.size() - framing)));
}

void MainFrame::OnReceiveScript(wxCommandEvent&) {
    if (!CheckConnected())
        return;
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    if (!ConfirmDiscard())
        return;
    ReceiveOutcome received;
    {
        // Keys typed meanwhile would be lost under the script that comes.
        const auto locked =
            editLock->Lock(_("The script cannot be changed while a script comes from the VARO"));
        TransferMeter meter(this, _("Download script from VARO"), 0, true);
        // A close of the window stops the receive, so the window closes without a wait.
        received = ExchangeReceive(
            *serialPort,
            [&](size_t bytes) { return meter.Update(bytes) && !exchange->CloseRequested(); },
            KeepResponsive);
    }
    const ExchangeOutcome outcome = ReceiveExchangeOutcome(received);
    AppendState(DroppedBytesMessage(outcome.dropped));
    switch (outcome.result) {
        case ExchangeResult::Accepted: {
            // The bytes go in whole, NUL bytes included, as one step that undo can take back.
            const std::string text = StoredScriptToEditorText(outcome.answer);
            ReplaceEditorText(ScriptEditor, text);
            FollowLineEnds(text);
            ScriptEditor->SetSavePoint();
            ScriptEditor->GotoPos(0);
            fileName = _("unnamed");
            UpdateTitle();
            // Each character of the editor is one byte of the instrument's code page.
            AppendState(
                wxString::Format(_("script received: %s bytes\n"),
                                 GroupedNumber(static_cast<size_t>(ScriptEditor->CountCharacters(
                                     0, ScriptEditor->GetLength())))));
            AppendState(NulBytesNote(text));
            break;
        }
        case ExchangeResult::QueryFailed:
            break;
        case ExchangeResult::Cancelled:
            AppendState(_("Receive cancelled\n"));
            break;
        case ExchangeResult::LineLost:
            AppendState(_("!transfer error or invalid connection\n"));
            LoseConnection(serialPort->LastFailure());
            break;
        default:
            AppendState(_("!transfer error or invalid connection\n"));
            AppendState(ExchangeProblemMessage(outcome, serialPort->LastFailure()));
            break;
    }
    Refresh();
}
