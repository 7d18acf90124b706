#pragma once

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "link/system_ports.h"

class PortWatch;

// Searches the port candidates while a progress dialog shows; returns those that could
// be opened, in candidate order.
wxArrayString FindSerialPorts();

// The words for a port without a product name, in the user's language.
wxString TranslatedKindWords(PortKind kind);

// The list of serial ports on the connection page: the free ones of com1 ... com8, then
// the system's own ports with what they are. While it lives it follows plugging: an
// adapter plugged in is added, one pulled out is marked, and the selection stays.
class PortChoice : public wxChoice {
  public:
    // At least 120 pixels wide, wider where the names need it: `size` is not used.
    PortChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~PortChoice() override;

    // Selects `port`. A port that is not in the list becomes the first entry, labelled
    // with `note` ("%s" stands for the name), so that leaving the selection alone keeps
    // the port. An empty port keeps entry 0.
    void SelectPort(const wxString& port, const wxString& note);
    // The port of the selected entry, as the settings keep it (an adapter's stable name);
    // empty when nothing is selected.
    wxString GetSelectedPort() const;

    // Looks for plugging now rather than at the next tick of the watch.
    void FollowPlugging();

  private:
    struct Entry {
        wxString port;   // as the settings keep it
        wxString label;  // as the list shows it, without marks
        bool system = false;
        bool gone = false;  // a system port pulled out while the list was open
        std::string device;
    };
    void AddSystemPorts();
    void ShowEntries(const wxString& selected);
    void FitWidth();
    int IndexOf(const wxString& port) const;

    std::vector<Entry> entries;
    std::vector<std::string> comDevices;  // the devices com1 ... com8 reach
    std::unique_ptr<PortWatch> watch;
    wxTimer plugTimer;
};
