// The connection to the instrument: opening the port, asking the instrument who it is,
// and keeping the status bar and the tools in step with the port's state.
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <clocale>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "link/instrument_identity.h"
#include "link/reply_reader.h"
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "text/windows1252.h"
#include "widgets/mtb.h"
#include "widgets/mtb_toggle.h"

namespace {
// How long the identification may take to arrive.
const int kIdentifyTimeoutMs = 500;

// Numbers formatted while it lives use the point as decimal separator: a firmware version
// is written "3.088" by the instrument and by every text about it, whatever the desktop's
// language. Only the calling thread's locale changes; other threads keep theirs.
class PointDecimals {
  public:
    PointDecimals() {
        // Built on the thread's locale, so that the language of everything else stays.
        const locale_t base = duplocale(uselocale(static_cast<locale_t>(0)));
        if (base == static_cast<locale_t>(0))
            return;
        classic = newlocale(LC_NUMERIC_MASK, "C", base);
        if (classic == static_cast<locale_t>(0)) {
            freelocale(base);
            return;
        }
        previous = uselocale(classic);
    }
    ~PointDecimals() {
        if (classic) {
            uselocale(previous);
            freelocale(classic);
        }
    }
    PointDecimals(const PointDecimals&) = delete;
    PointDecimals& operator=(const PointDecimals&) = delete;

  private:
    locale_t classic = static_cast<locale_t>(0);
    locale_t previous = static_cast<locale_t>(0);
};
}  // namespace

void MainFrame::ShowCannotOpen() {
    wxMessageDialog box(this,
                        wxString::Format(_("Cannot open %s\nPlease check the parameter\nfor the "
                                           "connection!"),
                                         wxString::FromUTF8(Settings().port)),
                        _("Message"), wxOK | wxCENTRE);
    box.ShowModal();
}

int MainFrame::OpenConnection(const ProgramSettings& settings) {
    if (serialPort->IsOpen())
        return 1;
    // The line is opened at the device's usual rate and then switched, as the instrument
    // interface expects; a refused switch shows up in the identification.
    SerialParams params;
    params.baud = 19200;
    if (serialPort->Open(settings.port.c_str(), &params) < 0)
        return 0;
    serialPort->SetBaudRate(38400);
    if (!settings.verifyVersion)
        return 1;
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
    if (serialPort->IsOpen())
        serialPort->Close();
    return 1;
}

int MainFrame::IdentifyInstrument(wxString& message) {
    InstrumentIdentity identity;
    if (!QueryIdentity(identity)) {
        message = _("!\"No connection!\"\n");
        return -1;
    }
    const FirmwareCheck check = CheckFirmware(identity);
    switch (check.verdict) {
        case FirmwareVerdict::Accepted: {
            const PointDecimals point;
            message = wxString::Format(_("Connected with %s, Serno. %li, Version %g\n"),
                                       wxString::FromUTF8(DecodeWindows1252(identity.model)),
                                       static_cast<long>(identity.serialNumber),
                                       identity.firmwareVersion);
            return 1;
        }
        case FirmwareVerdict::TooOld:
            message = (identity.model == "VARO47"
                           ? _("!Invalid firmware, at least version 2.070 or newer is needed!")
                           : _("!Invalid firmware, at least version 3.088 or newer is needed!")) +
                      "\n";
            return 0;
        case FirmwareVerdict::OtherModel:
            break;
    }
    return 0;
}

bool MainFrame::QueryIdentity(InstrumentIdentity& identity) {
    if (!serialPort->IsOpen())
        return false;
    const int size = static_cast<int>(kIdentityQuery.size());
    if (serialPort->Write(kIdentityQuery.data(), size) != size)
        return false;
    std::string reply;
    EncodeWindows1252(std::string(ReadReply('\n', kIdentifyTimeoutMs).utf8_str()), reply);
    return ParseIdentityReply(reply, identity);
}

wxString MainFrame::ReadReply(char terminator, int timeoutMs) {
    // Commands that arrive meanwhile find the exchange running and are refused.
    const std::string reply =
        ReadReplyLine(*serialPort, terminator, timeoutMs, [] { wxTheApp->Yield(true); });
    if (reply.empty())
        return _("!0;\"No response from VARO\"");
    return wxString::FromUTF8(DecodeWindows1252(reply));
}

void MainFrame::ShowConnectionState(bool connected) {
    SetStatusText(wxString::FromUTF8(Settings().port) + " 8N1 38400" +
                      (connected ? _(" connect") : _(" disconnect")),
                  0);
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
    if (!BeginExchange())
        return;
    if (OpenConnection(Settings()))
        ShowConnectionState(serialPort->IsOpen());
    else
        ShowCannotOpen();
    EndExchange();
}

void MainFrame::OnCloseCom(wxCommandEvent&) {
    if (!serialPort->IsOpen() || !BeginExchange())
        return;
    CloseConnection();
    ShowConnectionState(serialPort->IsOpen());
    EndExchange();
}

void MainFrame::OnToggleConnection(wxCommandEvent&) {
    if (!BeginExchange()) {
        // The tool has already changed its look on the click; it must show the truth.
        ShowConnectionState(serialPort->IsOpen());
        return;
    }
    if (serialPort->IsOpen())
        CloseConnection();
    else
        OpenConnection(Settings());
    ShowConnectionState(serialPort->IsOpen());
    EndExchange();
}
