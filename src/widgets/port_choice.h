#pragma once

#include <wx/arrstr.h>
#include <wx/choice.h>

// Searches the port candidates while a progress dialog shows; returns those that could
// be opened, in candidate order.
wxArrayString FindSerialPorts();

// The list of free serial ports on the connection page. It searches the ports when it
// is created; the list does not change while it lives.
class PortChoice : public wxChoice {
  public:
    // The control is always 120 pixels wide: `size` is not used.
    PortChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // Selects `port`. A port that the search did not find becomes the first entry,
    // labelled with `note` ("%s" stands for the name), so that leaving the selection
    // alone keeps the port. An empty port keeps entry 0.
    void SelectPort(const wxString& port, const wxString& note);
    // The port of the selected entry; empty when nothing is selected.
    wxString GetSelectedPort() const;

  private:
    wxArrayString ports;  // the port each entry stands for, by entry index
};
