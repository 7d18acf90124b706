// Send Script and Receive Script: the editor's text to the instrument and back. The
// editor holds UTF-8; the instrument sends and stores 8-bit bytes of the Western code page.
#include <wx/app.h>
#include <wx/intl.h>

#include <string>

#include "app/main_frame.h"
#include "app/transfer_meter.h"
#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "text/windows1252.h"

// Both transfers need the connection and the port to themselves.
bool MainFrame::BeginTransfer() {
    if (!serialPort->IsOpen()) {
        AppendState(_("!\"No connection!\"\n"));
        return false;
    }
    return BeginExchange();
}

void MainFrame::OnSendScript(wxCommandEvent&) {
    if (!BeginTransfer())
        return;

    // The script always goes out ending with a line feed; the editor gets it too, but
    // only once the text is known to be sendable, so a refused send changes nothing.
    std::string editorText(ScriptEditor->GetText().utf8_str());
    const bool addLineFeed = editorText.empty() || editorText.back() != '\n';
    if (addLineFeed)
        editorText += '\n';
    const SendCommand command = BuildSendCommand(editorText);
    if (!command.ok) {
        // Sending a character as another one would store a script the user never wrote.
        const int at = static_cast<int>(command.badOffset);
        ScriptEditor->SetSelection(at, ScriptEditor->PositionAfter(at));
        ScriptEditor->EnsureCaretVisible();
        AppendState(_("!The selected character cannot be sent to the VARO\n"));
        EndExchange();
        return;
    }
    if (addLineFeed) {
        ScriptEditor->SetCurrentPos(ScriptEditor->GetLength());
        ScriptEditor->AddText("\n");
    }
    // The instrument may take 2 ms per byte to check the script, counted before the
    // line feed that the send may have added.
    const size_t scriptBytes = command.bytes.size() - kSendCommandStart.size() -
                               kSendCommandEnd.size() - (addLineFeed ? 1 : 0);

    std::string reply;
    {
        // A half-sent script would leave the instrument with a broken one: no cancel.
        TransferMeter meter(this, _("Send script to VARO"), command.bytes.size(), false);
        reply = ExchangeSend(*serialPort, command.bytes, SendReplyTimeoutMs(scriptBytes),
                             [&](size_t done) {
                                 if (done < command.bytes.size())
                                     return meter.Update(done);
                                 // Written: the window works normally while the
                                 // instrument checks the script.
                                 meter.Hide();
                                 wxTheApp->Yield(true);
                                 return true;
                             });
    }
    const std::string replyText = reply.empty()
                                      ? std::string(_("!0;\"No response from VARO\"").utf8_str())
                                      : DecodeWindows1252(reply);
    const SendReply answer = ParseSendReply(replyText);
    if (answer.accepted) {
        AppendState(_("script transfer successfull\n"));
    } else {
        const EditorRange range = EditorRangeOfSendPosition(editorText, answer.position);
        ScriptEditor->SetSelectionStart(static_cast<int>(range.start));
        ScriptEditor->SetSelectionEnd(static_cast<int>(range.end));
        ScriptEditor->EnsureCaretVisible();
        AppendState("!" + wxString::FromUTF8(answer.message) + "\n");
    }
    EndExchange();
}

void MainFrame::OnReceiveScript(wxCommandEvent&) {
    if (!BeginTransfer())
        return;
    if (!ConfirmDiscard()) {
        EndExchange();
        return;
    }
    ReceiveOutcome outcome;
    {
        TransferMeter meter(this, _("Download script from VARO"), 0, true);
        outcome = ExchangeReceive(*serialPort, [&](size_t bytes) { return meter.Update(bytes); });
    }
    switch (outcome.status) {
        case ReceiveStatus::Received:
            ScriptEditor->SetText(wxString::FromUTF8(StoredScriptToEditorText(outcome.answer)));
            ScriptEditor->SetSavePoint();
            fileName = _("unnamed");
            UpdateTitle();
            break;
        case ReceiveStatus::QueryFailed:
            break;
        case ReceiveStatus::Failed:
        case ReceiveStatus::Cancelled:
            AppendState(_("!transfer error or invalid connection\n"));
            break;
    }
    Refresh();
    EndExchange();
}
