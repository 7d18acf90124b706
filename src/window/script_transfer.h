#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

class InstrumentSession;
class ScriptDocument;
class ScriptEditLock;
class wxStyledTextCtrl;
class wxWindow;

// Send Script and Receive Script: the editor's text to the instrument and a stored script
// back into the document, through the session's line. It locks the script while it
// travels, shows the progress with Cancel, points at the place the instrument names, and
// reports in the output pane; it keeps no state between transfers.
class ScriptTransfer {
  public:
    using Report = std::function<void(const wxString&)>;
    // `listFindings` lists what the script check found before a script goes out.
    ScriptTransfer(wxWindow& window, InstrumentSession& session, ScriptDocument& document,
                   wxStyledTextCtrl* editor, ScriptEditLock& lock, Report report,
                   std::function<void()> listFindings);

    void Send();
    void Receive();

  private:
    void ReportCancelledSend(const std::string& command, size_t written);

    wxWindow& window;
    InstrumentSession& session;
    ScriptDocument& document;
    wxStyledTextCtrl* editor;
    ScriptEditLock& lock;
    Report report;
    std::function<void()> listFindings;
};
