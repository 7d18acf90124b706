// The editor holds UTF-8; the instrument sends and stores 8-bit bytes of the Western code
// page.
#include "window/script_transfer.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/stc/stc.h>

#include <string>

#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "text/windows1252.h"
#include "window/editor_text.h"
#include "window/exchange_guard.h"
#include "window/instrument_session.h"
#include "window/link_messages.h"
#include "window/script_document.h"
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

ScriptTransfer::ScriptTransfer(wxWindow& window, InstrumentSession& session,
                               ScriptDocument& document, wxStyledTextCtrl* editor,
                               ScriptEditLock& lock, Report report,
                               std::function<void()> listFindings)
    : window(window),
      session(session),
      document(document),
      editor(editor),
      lock(lock),
      report(std::move(report)),
      listFindings(std::move(listFindings)) {}

void ScriptTransfer::Send() {
    if (!session.CheckConnected())
        return;
    const auto scope = session.Exchange().Begin();
    if (!scope)
        return;
    const std::string editorText = EditorBytes(editor);
    // Refused before anything reaches the port: the instrument would store another script
    // than the one written, or run part of it as commands.
    if (const auto refusal = RefuseToSend(editorText)) {
        editor->SetSelection(static_cast<int>(refusal->start), static_cast<int>(refusal->end));
        editor->EnsureCaretVisible();
        report(refusal->message);
        return;
    }
    listFindings();
    const char* lineEnd = editor->GetEOLMode() == wxSTC_EOL_CRLF ? "\r\n" : "\n";
    const PreparedSend send = PrepareSend(editorText, lineEnd);
    if (!send.command.ok) {
        // Sending a character as another one would store a script the user never wrote.
        const int at = static_cast<int>(send.command.badOffset);
        editor->SetSelection(at, editor->PositionAfter(at));
        editor->EnsureCaretVisible();
        report(_("!The selected character cannot be sent to the VARO\n"));
        return;
    }
    // The editor gets the line end the script goes out with, once it is known to be
    // sendable: its own kind, so the script keeps one kind of line end.
    if (send.lineFeedAdded) {
        editor->SetCurrentPos(editor->GetLength());
        editor->AddText(lineEnd);
    }
    const int timeoutMs = SendReplyTimeoutMs(send.scriptBytes);
    const std::string& bytes = send.command.bytes;
    ReplyLine reply;
    size_t written = 0;
    {
        const auto locked =
            lock.Lock(_("The script cannot be changed while it is sent to the VARO"));
        TransferMeter meter(&window, _("Send script to VARO"), bytes.size(), true);
        bool cancelled = false;
        reply = ExchangeSend(session.Port(), bytes, timeoutMs, [&](size_t done) {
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
    report(DroppedBytesMessage(outcome.dropped));
    if (outcome.result == ExchangeResult::Cancelled) {
        ReportCancelledSend(bytes, written);
        return;
    }
    if (outcome.result == ExchangeResult::Accepted) {
        report(_("script transfer successfull\n"));
        return;
    }
    const EditorRange range = EditorRangeOfSendPosition(send.text, outcome.position);
    editor->SetSelectionStart(static_cast<int>(range.start));
    editor->SetSelectionEnd(static_cast<int>(range.end));
    editor->EnsureCaretVisible();
    if (!outcome.answered) {
        report(_("!\"No response from VARO\"\n"));
        if (outcome.result == ExchangeResult::LineLost)
            session.LoseConnection(session.Port().LastFailure());
        else
            report(ExchangeProblemMessage(outcome, session.Port().LastFailure()));
        return;
    }
    // The instrument's own words, and below them why they were not understood, if so.
    report("!" + wxString::FromUTF8(DecodeWindows1252(outcome.message)) + "\n");
    report(ExchangeProblemMessage(outcome, session.Port().LastFailure()));
}

// `written` bytes of `command` went out before the cut; the link closed the instrument's
// form after them (with a line feed where the cut left a line open), so the instrument
// left its script mode holding what it got.
void ScriptTransfer::ReportCancelledSend(const std::string& command, size_t written) {
    const size_t framing = kSendCommandStart.size() + kSendCommandEnd.size();
    if (written <= kSendCommandStart.size() || command.size() < framing) {
        report(_("Send cancelled before the script went out\n"));
        return;
    }
    const size_t held = written - kSendCommandStart.size() + (command[written - 1] != '\n');
    report(wxString::Format(_("!Send cancelled: the VARO now holds a partial script, the "
                              "first %s of %s bytes\n"),
                            GroupedNumber(held), GroupedNumber(command.size() - framing)));
}

void ScriptTransfer::Receive() {
    if (!session.CheckConnected())
        return;
    const auto scope = session.Exchange().Begin();
    if (!scope)
        return;
    if (!document.ConfirmDiscard())
        return;
    ReceiveOutcome received;
    {
        // Keys typed meanwhile would be lost under the script that comes.
        const auto locked =
            lock.Lock(_("The script cannot be changed while a script comes from the VARO"));
        TransferMeter meter(&window, _("Download script from VARO"), 0, true);
        // A close of the window stops the receive, so the window closes without a wait.
        received = ExchangeReceive(
            session.Port(),
            [&](size_t bytes) {
                return meter.Update(bytes) && !session.Exchange().CloseRequested();
            },
            KeepResponsive);
    }
    const ExchangeOutcome outcome = ReceiveExchangeOutcome(received);
    report(DroppedBytesMessage(outcome.dropped));
    switch (outcome.result) {
        case ExchangeResult::Accepted: {
            const std::string text = StoredScriptToEditorText(outcome.answer);
            document.TakeReceived(text);
            // Each character of the editor is one byte of the instrument's code page.
            report(wxString::Format(_("script received: %s bytes\n"),
                                    GroupedNumber(static_cast<size_t>(
                                        editor->CountCharacters(0, editor->GetLength())))));
            report(NulBytesNote(text));
            break;
        }
        case ExchangeResult::QueryFailed:
            break;
        case ExchangeResult::Cancelled:
            report(_("Receive cancelled\n"));
            break;
        case ExchangeResult::LineLost:
            report(_("!transfer error or invalid connection\n"));
            session.LoseConnection(session.Port().LastFailure());
            break;
        default:
            report(_("!transfer error or invalid connection\n"));
            report(ExchangeProblemMessage(outcome, session.Port().LastFailure()));
            break;
    }
    window.Refresh();
}
