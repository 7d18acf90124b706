// The connection to the instrument: opening the port, asking the instrument who it is,
// and keeping the status bar and the tools in step with the port's state.
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <filesystem>

#include "link/instrument_identity.h"
#include "link/instrument_line.h"
#include "link/port_names.h"
#include "link/reply_reader.h"
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "text/windows1252.h"
#include "widgets/mtb.h"
#include "widgets/mtb_toggle.h"
#include "window/command_ids.h"
#include "window/exchange_guard.h"
#include "window/link_messages.h"
#include "window/main_frame.h"

namespace {
// How often an idle connection is looked at for a lost line.
const int kLineWatchMs = 500;
}  // namespace

void MainFrame::ShowCannotOpen() {
    wxString text = wxString::Format(_("Cannot open %s\nPlease check the parameter\nfor the "
                                       "connection!"),
                                     wxString::FromUTF8(programSettings.port));
    const wxString reason = CannotOpenReason(serialPort->LastFailure());
    if (!reason.empty())
        text += "\n\n" + reason;
    wxMessageDialog box(this, text, _("Message"), wxOK | wxCENTRE);
    box.ShowModal();
}

int MainFrame::OpenConnection(const ProgramSettings& settings) {
    ForgetAdapterReturn();
    if (serialPort->IsOpen())
        return 1;
    if (OpenInstrumentLine(*serialPort, settings.port) < 0)
        return 0;
    lineWatch.Start(kLineWatchMs);
    if (!settings.verifyVersion) {
        // The device itself, links followed: that is what the user finds in the system.
        std::error_code error;
        const std::string path = PortDevicePath(settings.port);
        const std::filesystem::path device = std::filesystem::canonical(path, error);
        AppendState(wxString::Format(_("Connected to %s (%s), identity not checked\n"),
                                     wxString::FromUTF8(settings.port),
                                     wxString::FromUTF8(error ? path : device.string())));
        return 1;
    }
    wxString message;
    if (IdentifyInstrument(message) == -1) {
        CloseConnection();
        ShowConnectionState(serialPort->IsOpen());
    }
    if (!message.empty())
        AppendState(message);
    return 1;
}

int MainFrame::CloseConnection() {
    lineWatch.Stop();
    if (serialPort->IsOpen())
        serialPort->Close();
    return 1;
}

void MainFrame::LoseConnection(const DeviceFailure& failure) {
    CloseConnection();
    ShowConnectionState(false);
    AppendState(LineLostMessage(failure));
    AwaitAdapterReturn();
}

void MainFrame::OnLineWatch() {
    // During an exchange the link itself notices a lost line.
    if (exchange->Running() || !serialPort->IsOpen())
        return;
    if (serialPort->WaitForInput(0) < 0)
        LoseConnection(serialPort->LastFailure());
}

int MainFrame::IdentifyInstrument(wxString& message) {
    InstrumentIdentity identity;
    ReplyLine reply;
    const bool identified = QueryIdentity(identity, reply);
    const ExchangeOutcome outcome = IdentifyOutcome(reply, identified, identity);
    AppendState(DroppedBytesMessage(outcome.dropped));
    switch (outcome.result) {
        case ExchangeResult::Accepted:
            // The instrument and every text about its firmware write the version with a
            // point, whatever the desktop's language.
            message = wxString::Format(_("Connected with %s, Serno. %li, Version %s\n"),
                                       wxString::FromUTF8(DecodeWindows1252(identity.model)),
                                       static_cast<long>(identity.serialNumber),
                                       FormatFirmwareVersion(identity.firmwareVersion));
            return 1;
        case ExchangeResult::Refused:
            if (outcome.check.verdict == FirmwareVerdict::TooOld)
                message =
                    (identity.model == "VARO47"
                         ? _("!Invalid firmware, at least version 2.070 or newer is needed!")
                         : _("!Invalid firmware, at least version 3.088 or newer is needed!")) +
                    "\n";
            return 0;
        default:
            break;
    }
    message = _("!\"No connection!\"\n");
    message += ExchangeProblemMessage(outcome, serialPort->LastFailure());
    return -1;
}

bool MainFrame::QueryIdentity(InstrumentIdentity& identity, ReplyLine& reply) {
    reply = ReplyLine{};
    if (!serialPort->IsOpen())
        return false;
    // Commands that arrive meanwhile find the exchange running and are refused.
    return QueryInstrumentIdentity(*serialPort, identity, reply, [] { wxTheApp->Yield(true); });
}

void MainFrame::ShowConnectionState(bool connected) {
    ShowConnectionLine(wxString::FromUTF8(programSettings.port) + " 8N1 38400" +
                       (connected ? _(" connect") : _(" disconnect")));
    if (auto* toggle = dynamic_cast<wxMTBToggle*>(toolBar->FindWindow(ID_TOGGLE_CONNECTION))) {
        if (connected)
            toggle->Press();
        else
            toggle->Release();
    }
    EnableTransferTools(connected);
}

void MainFrame::EnableTransferTools(bool enabled) {
    // The menu entries stay enabled: their handlers say why they cannot run.
    for (int id : {ID_SEND_SCRIPT, ID_RECEIVE_SCRIPT})
        if (wxWindow* tool = FindWindow(id))
            tool->Enable(enabled);
}

void MainFrame::OnOpenCom(wxCommandEvent&) {
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    if (OpenConnection(programSettings))
        ShowConnectionState(serialPort->IsOpen());
    else
        ShowCannotOpen();
}

void MainFrame::OnCloseCom(wxCommandEvent&) {
    ForgetAdapterReturn();
    if (!serialPort->IsOpen())
        return;
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    CloseConnection();
    ShowConnectionState(serialPort->IsOpen());
    ReportDisconnected();
}

// A connection the user closed; one that was lost says so in its own words.
void MainFrame::ReportDisconnected() {
    AppendState(
        wxString::Format(_("disconnected from %s\n"), wxString::FromUTF8(programSettings.port)));
}

void MainFrame::OnToggleConnection(wxCommandEvent&) {
    const auto scope = exchange->Begin();
    if (!scope) {
        // The tool has already changed its look on the click; it must show the truth.
        ShowConnectionState(serialPort->IsOpen());
        return;
    }
    const bool closing = serialPort->IsOpen();
    if (closing)
        CloseConnection();
    else
        OpenConnection(programSettings);
    ShowConnectionState(serialPort->IsOpen());
    if (closing)
        ReportDisconnected();
}
