// Send Script and Receive Script: the editor's text to the instrument and back. The
// editor holds UTF-8; the instrument sends and stores 8-bit bytes of the Western code page.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>

#include <string>

#include "app/exchange_guard.h"
#include "app/link_messages.h"
#include "app/main_frame.h"
#include "app/transfer_meter.h"
#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "text/windows1252.h"

namespace {
// Lets the window repaint and resize while the link waits, without taking user input.
void KeepPainted() {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive(); loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_UI);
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
    ListFindingsBeforeSend();
    const char* lineEnd = ScriptEditor->GetEOLMode() == wxSTC_EOL_CRLF ? "\r\n" : "\n";
    const PreparedSend send = PrepareSend(std::string(ScriptEditor->GetText().utf8_str()), lineEnd);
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
    {
        // A half-sent script would leave the instrument with a broken one: no cancel.
        TransferMeter meter(this, _("Send script to VARO"), bytes.size(), false);
        reply = ExchangeSend(*serialPort, bytes, timeoutMs, [&](size_t done) {
            if (done < bytes.size())
                return meter.Update(done);
            // Written: the window works normally while the instrument checks the script.
            meter.Hide();
            wxTheApp->Yield(true);
            return true;
        });
    }
    const SendReply answer = ParseSendReply(reply.bytes);
    if (reply.end == LinkEnd::Done && answer.accepted) {
        AppendState(_("script transfer successfull\n"));
        return;
    }
    const int64_t position = reply.end == LinkEnd::Done ? answer.position : 0;
    const EditorRange range = EditorRangeOfSendPosition(send.text, position);
    ScriptEditor->SetSelectionStart(static_cast<int>(range.start));
    ScriptEditor->SetSelectionEnd(static_cast<int>(range.end));
    ScriptEditor->EnsureCaretVisible();
    if (reply.end != LinkEnd::Done) {
        AppendState(_("!\"No response from VARO\"\n"));
        if (reply.end == LinkEnd::LineLost)
            LoseConnection(serialPort->LastFailure());
        else
            AppendState(ReplyProblemMessage(reply, timeoutMs, serialPort->LastFailure()));
        return;
    }
    AppendState("!" + wxString::FromUTF8(DecodeWindows1252(answer.message)) + "\n");
    if (!answer.hasNumber)
        AppendState(NotUnderstoodMessage(reply.bytes));
}

void MainFrame::OnReceiveScript(wxCommandEvent&) {
    if (!CheckConnected())
        return;
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    if (!ConfirmDiscard())
        return;
    ReceiveOutcome outcome;
    {
        TransferMeter meter(this, _("Download script from VARO"), 0, true);
        // A close of the window stops the receive, so the window closes without a wait.
        outcome = ExchangeReceive(
            *serialPort,
            [&](size_t bytes) { return meter.Update(bytes) && !exchange->CloseRequested(); },
            KeepPainted);
    }
    switch (outcome.status) {
        case ReceiveStatus::Received: {
            // The bytes go in whole, NUL bytes included, as one step that undo can take back.
            const std::string text = StoredScriptToEditorText(outcome.answer);
            ScriptEditor->BeginUndoAction();
            ScriptEditor->SetTargetRange(0, ScriptEditor->GetLength());
            ScriptEditor->ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
            ScriptEditor->EndUndoAction();
            FollowLineEnds(text);
            ScriptEditor->SetSavePoint();
            ScriptEditor->GotoPos(0);
            fileName = _("unnamed");
            UpdateTitle();
            break;
        }
        case ReceiveStatus::QueryFailed:
            break;
        case ReceiveStatus::Cancelled:
            AppendState(_("Receive cancelled\n"));
            break;
        case ReceiveStatus::Incomplete:
            AppendState(_("!transfer error or invalid connection\n"));
            AppendState(outcome.answer.empty()
                            ? NoAnswerMessage(kReceiveQuietLimitMs)
                            : wxString::Format(_("!The answer stopped after %lu bytes, without "
                                                 "its closing quote\n"),
                                               static_cast<unsigned long>(outcome.answer.size())));
            break;
        case ReceiveStatus::TooManyQuotes:
            AppendState(_("!transfer error or invalid connection\n"));
            AppendState(NotUnderstoodMessage(outcome.answer));
            break;
        case ReceiveStatus::LineLost:
            AppendState(_("!transfer error or invalid connection\n"));
            LoseConnection(serialPort->LastFailure());
            break;
    }
    Refresh();
}
