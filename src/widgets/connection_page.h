#pragma once

#include <memory>

#include "widgets/dialog_page.h"

class InstrumentFinder;
class PortChoice;
class wxSizer;
struct ProgramSettings;
struct SearchResult;

enum {
    ID_FIND_INSTRUMENT = 10010,  // the button that searches every free port
    ID_FIND_RESULT = 10011,      // what the search found
};

// Arranges the connection controls, creating all but the port list, which must exist as
// a child of `parent` (id 10006) before; sizer handling as for EditorPageLayout.
wxSizer* ConnectionPageLayout(wxWindow* parent, bool callFit, bool setSizer);

// The settings page for the serial port and the check of the instrument's firmware. Its
// construction searches the ports.
class ConnectionPage : public DialogPage {
  public:
    ConnectionPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~ConnectionPage() override;

    // The configured port stays selected, also when the search did not find it (it may
    // be unplugged, or held by our own connection while the page is disabled).
    void LoadSettings(const ProgramSettings& settings);
    // A disabled page keeps the port as it was: its list cannot hold the port in use.
    void StoreSettings(ProgramSettings& settings) const;

  private:
    void OnFindInstrument();
    void ShowFound(const SearchResult& result);

    PortChoice* ports = nullptr;
    std::unique_ptr<InstrumentFinder> finder;
};
