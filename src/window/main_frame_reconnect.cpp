// A line lost because its adapter was pulled out comes back by itself when the same
// adapter (the same port name: a by-id link, a port folder link, a COM number) is
// plugged in again. A connection the user closed or moved elsewhere is left alone.
#include <wx/intl.h>

#include "link/port_presence.h"
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "window/exchange_guard.h"
#include "window/main_frame.h"

namespace {
// Often enough that the connection is back within a second of plugging.
const int kReturnWatchMs = 250;
}  // namespace

void MainFrame::AwaitAdapterReturn() {
    // A port that is still there lost its line for another reason: nothing to wait for.
    if (PortPresent(programSettings.port))
        return;
    pulledPort = programSettings.port;
    returnWatch.Start(kReturnWatchMs);
    AppendState(wxString::Format(
        _("The adapter of %s is gone; the connection comes back when it is plugged in again\n"),
        wxString::FromUTF8(pulledPort)));
}

void MainFrame::ForgetAdapterReturn() {
    returnWatch.Stop();
    pulledPort.clear();
}

void MainFrame::OnAdapterReturnWatch() {
    if (serialPort->IsOpen() || programSettings.port != pulledPort) {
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
    const std::string port = pulledPort;
    ForgetAdapterReturn();
    AppendState(wxString::Format(_("The adapter of %s is back: connecting again\n"),
                                 wxString::FromUTF8(port)));
    OpenConnection(programSettings);
    ShowConnectionState(serialPort->IsOpen());
}
