#pragma once

#include <wx/frame.h>

#include <cstdint>

#include "window/callback_timer.h"

class LinkTrace;
class wxCheckBox;
class wxTextCtrl;

// View > Link Trace: what went over the line, newest at the bottom, following as bytes
// arrive; control bytes escaped, or every byte in hexadecimal; saved as text; cleared.
// A window of its own beside the main window, which owns the trace.
class LinkTraceWindow : public wxFrame {
  public:
    static constexpr const char* kName = "link_trace";
    LinkTraceWindow(wxWindow* parent, LinkTrace& trace);
    // View > Link Trace: the window of `parent` raised when it is open already, else a new one.
    static void ShowFor(wxWindow* parent, LinkTrace& trace);

    // The text shown now.
    wxString Shown() const;

  private:
    // Adds the chunks recorded since the last look; a timer calls it while the window is
    // open, so nothing is done for the trace while it is closed.
    void Follow();
    void ShowAgain();
    void OnSave();

    LinkTrace& trace;
    uint64_t shown = 0;      // the number of the last record shown
    uint64_t lastId = 0;     // the chunk on the last line, which may still grow
    long lastLineStart = 0;  // where that line begins in the text
    size_t lastBytes = 0;    // how many of its bytes it shows
    wxTextCtrl* text = nullptr;
    wxCheckBox* hex = nullptr;
    CallbackTimer follow{[this] { Follow(); }};
};
