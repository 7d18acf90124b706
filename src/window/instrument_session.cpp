#include "window/instrument_session.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <filesystem>

#include "link/instrument_identity.h"
#include "link/instrument_line.h"
#include "link/link_trace.h"
#include "link/port_names.h"
#include "link/port_presence.h"
#include "link/reply_reader.h"
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "text/windows1252.h"
#include "window/exchange_guard.h"
#include "window/link_messages.h"

namespace {
// How often an idle connection is looked at for a lost line.
const int kLineWatchMs = 500;
// Often enough that the connection is back within a second of plugging.
const int kReturnWatchMs = 250;
}  // namespace

InstrumentSession::InstrumentSession(wxTopLevelWindow& window, const ProgramSettings& settings,
                                     Report report, ShowState showState)
    : window(window),
      settings(settings),
      report(std::move(report)),
      showState(std::move(showState)),
      trace(std::make_unique<LinkTrace>()),
      port(std::make_unique<SerialPort>()) {
    port->SetTrace(trace.get());
    exchange = std::make_unique<ExchangeGuard>(window, this->report);
}

InstrumentSession::~InstrumentSession() {
    lineWatch.Stop();
    returnWatch.Stop();
    // The line closes before the trace it writes to goes.
    port.reset();
}

bool InstrumentSession::IsOpen() const {
    return port->IsOpen();
}

void InstrumentSession::ShowCannotOpen() {
    wxString text = wxString::Format(_("Cannot open %s\nPlease check the parameter\nfor the "
                                       "connection!"),
                                     wxString::FromUTF8(settings.port));
    const wxString reason = CannotOpenReason(port->LastFailure());
    if (!reason.empty())
        text += "\n\n" + reason;
    wxMessageDialog box(&window, text, _("Message"), wxOK | wxCENTRE);
    box.ShowModal();
}

InstrumentSession::Opening InstrumentSession::Open(const ProgramSettings& wanted) {
    ForgetAdapterReturn();
    if (port->IsOpen())
        return Opening::Open;
    if (OpenInstrumentLine(*port, wanted.port) < 0)
        return Opening::CannotOpen;
    lineWatch.Start(kLineWatchMs);
    if (!wanted.verifyVersion) {
        // The device itself, links followed: that is what the user finds in the system.
        std::error_code error;
        const std::string path = PortDevicePath(wanted.port);
        const std::filesystem::path device = std::filesystem::canonical(path, error);
        report(wxString::Format(_("Connected to %s (%s), identity not checked\n"),
                                wxString::FromUTF8(wanted.port),
                                wxString::FromUTF8(error ? path : device.string())));
        return Opening::Open;
    }
    wxString message;
    if (Identify(message) == Identification::NoConnection) {
        Close();
        showState(port->IsOpen());
    }
    if (!message.empty())
        report(message);
    return Opening::Open;
}

void InstrumentSession::Close() {
    lineWatch.Stop();
    if (port->IsOpen())
        port->Close();
}

void InstrumentSession::LoseConnection(const DeviceFailure& failure) {
    Close();
    showState(false);
    report(LineLostMessage(failure));
    AwaitAdapterReturn();
}

void InstrumentSession::OnLineWatch() {
    // During an exchange the link itself notices a lost line.
    if (exchange->Running() || !port->IsOpen())
        return;
    if (port->WaitForInput(0) < 0)
        LoseConnection(port->LastFailure());
}

InstrumentSession::Identification InstrumentSession::Identify(wxString& message) {
    InstrumentIdentity identity;
    ReplyLine reply;
    const bool identified = QueryIdentity(identity, reply);
    const ExchangeOutcome outcome = IdentifyOutcome(reply, identified, identity);
    report(DroppedBytesMessage(outcome.dropped));
    switch (outcome.result) {
        case ExchangeResult::Accepted:
            // The instrument and every text about its firmware write the version with a
            // point, whatever the desktop's language.
            message = wxString::Format(_("Connected with %s, Serno. %li, Version %s\n"),
                                       wxString::FromUTF8(DecodeWindows1252(identity.model)),
                                       static_cast<long>(identity.serialNumber),
                                       FormatFirmwareVersion(identity.firmwareVersion));
            return Identification::Identified;
        case ExchangeResult::Refused:
            if (outcome.check.verdict == FirmwareVerdict::TooOld)
                message =
                    (identity.model == "VARO47"
                         ? _("!Invalid firmware, at least version 2.070 or newer is needed!")
                         : _("!Invalid firmware, at least version 3.088 or newer is needed!")) +
                    "\n";
            return Identification::Refused;
        default:
            break;
    }
    message = _("!\"No connection!\"\n");
    message += ExchangeProblemMessage(outcome, port->LastFailure());
    return Identification::NoConnection;
}

bool InstrumentSession::QueryIdentity(InstrumentIdentity& identity, ReplyLine& reply) {
    reply = ReplyLine{};
    if (!port->IsOpen())
        return false;
    // Commands that arrive meanwhile find the exchange running and are refused.
    return QueryInstrumentIdentity(*port, identity, reply, [] { wxTheApp->Yield(true); });
}

void InstrumentSession::OpenCommand() {
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    if (Open(settings) == Opening::Open)
        showState(port->IsOpen());
    else
        ShowCannotOpen();
}

void InstrumentSession::CloseCommand() {
    ForgetAdapterReturn();
    if (!port->IsOpen())
        return;
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    Close();
    showState(port->IsOpen());
    ReportDisconnected();
}

// A connection the user closed; one that was lost says so in its own words.
void InstrumentSession::ReportDisconnected() {
    report(wxString::Format(_("disconnected from %s\n"), wxString::FromUTF8(settings.port)));
}

void InstrumentSession::ToggleCommand() {
    const auto scope = exchange->Begin();
    if (!scope) {
        // The tool has already changed its look on the click; it must show the truth.
        showState(port->IsOpen());
        return;
    }
    const bool closing = port->IsOpen();
    if (closing)
        Close();
    else
        Open(settings);
    showState(port->IsOpen());
    if (closing)
        ReportDisconnected();
}

bool InstrumentSession::CheckConnected() {
    if (port->IsOpen())
        return true;
    report(_("!\"No connection!\"\n"));
    return false;
}

// A line lost because its adapter was pulled out comes back by itself when the same
// adapter (the same port name: a by-id link, a port folder link, a COM number) is plugged
// in again. A connection the user closed or moved elsewhere is left alone.
void InstrumentSession::AwaitAdapterReturn() {
    // A port that is still there lost its line for another reason: nothing to wait for.
    if (PortPresent(settings.port))
        return;
    pulledPort = settings.port;
    returnWatch.Start(kReturnWatchMs);
    report(wxString::Format(
        _("The adapter of %s is gone; the connection comes back when it is plugged in again\n"),
        wxString::FromUTF8(pulledPort)));
}

void InstrumentSession::ForgetAdapterReturn() {
    returnWatch.Stop();
    pulledPort.clear();
}

void InstrumentSession::OnAdapterReturnWatch() {
    if (port->IsOpen() || settings.port != pulledPort) {
        ForgetAdapterReturn();
        return;
    }
    if (!PortPresent(pulledPort))
        return;
    const auto scope = exchange->Begin();
    // A command of the user's is running; the next tick tries again.
    if (!scope)
        return;
    // The node may appear a moment before the system lets us open it: keep trying.
    SerialPort probe;
    if (probe.Open(pulledPort.c_str(), nullptr) < 0)
        return;
    probe.Close();
    const std::string returned = pulledPort;
    ForgetAdapterReturn();
    report(wxString::Format(_("The adapter of %s is back: connecting again\n"),
                            wxString::FromUTF8(returned)));
    Open(settings);
    showState(port->IsOpen());
}
