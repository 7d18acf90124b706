#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

#include "window/callback_timer.h"

class ExchangeGuard;
class LinkTrace;
class SerialPort;
class wxTopLevelWindow;
struct DeviceFailure;
struct InstrumentIdentity;
struct ProgramSettings;
struct ReplyLine;

// The connection to the instrument: it owns the serial port, the guard that lets one
// exchange run at a time, the trace of what goes over the line, the watch for a lost
// line and the wait for a pulled adapter to come back. It opens, identifies and closes;
// the script transfer runs its exchanges through it.
class InstrumentSession {
  public:
    using Report = std::function<void(const wxString&)>;
    using ShowState = std::function<void(bool connected)>;
    // `report` writes to the output pane, `showState` shows whether the line is open now.
    // The settings outlive the session; their port is the one it opens.
    InstrumentSession(wxTopLevelWindow& window, const ProgramSettings& settings, Report report,
                      ShowState showState);
    ~InstrumentSession();
    InstrumentSession(const InstrumentSession&) = delete;
    InstrumentSession& operator=(const InstrumentSession&) = delete;

    enum class Opening { Open, CannotOpen };
    enum class Identification { Identified, Refused, NoConnection };

    SerialPort& Port() { return *port; }
    bool IsOpen() const;
    ExchangeGuard& Exchange() { return *exchange; }
    LinkTrace& Trace() { return *trace; }

    // Opens `settings.port` (at once when it is open already) and, unless the settings
    // say not to, identifies the instrument; one that does not answer closes the line
    // again, which still counts as opened. The pane gets what happened.
    Opening Open(const ProgramSettings& settings);
    void Close();
    // Asks who is there; `message` gets the line for the pane.
    Identification Identify(wxString& message);
    // False when no identity could be read; `reply` then says what came instead.
    bool QueryIdentity(InstrumentIdentity& identity, ReplyLine& reply);

    // "Cannot open ...", with the system's reason, in a message box.
    void ShowCannotOpen();
    // True when the line is open; otherwise the pane says there is no connection.
    bool CheckConnected();
    // A line that hung up or failed closes the connection and says so.
    void LoseConnection(const DeviceFailure& failure);

    // The commands Open COM, Close COM and the tool bar's connection switch.
    void OpenCommand();
    void CloseCommand();
    void ToggleCommand();

  private:
    void ReportDisconnected();
    void OnLineWatch();
    // After a pulled adapter: the port to reconnect when it is plugged in again.
    void AwaitAdapterReturn();
    void ForgetAdapterReturn();
    void OnAdapterReturnWatch();

    wxTopLevelWindow& window;
    const ProgramSettings& settings;
    Report report;
    ShowState showState;
    std::unique_ptr<LinkTrace> trace;
    std::unique_ptr<SerialPort> port;
    std::unique_ptr<ExchangeGuard> exchange;
    CallbackTimer lineWatch{[this] { OnLineWatch(); }};
    std::string pulledPort;
    CallbackTimer returnWatch{[this] { OnAdapterReturnWatch(); }};
};
