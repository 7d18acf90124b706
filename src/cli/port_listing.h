#pragma once

#include <string>
#include <vector>

#include "link/instrument_search.h"
#include "link/port_search.h"
#include "link/system_ports.h"

// orvex-link's ports and find: what the system has, and where an instrument answers.

// A port of the list: com1 ... com8 as the settings page finds them, or one of the
// system's ports with what it is.
struct ListedPort {
    FoundPort found;      // name (the stable name for a system port), device, state
    bool system = false;  // one of the system's ports: `port` is set
    SystemPort port;
};

// com1 ... com8 that are there, then the system's ports whose device no comN reaches
// already, each with its state.
std::vector<ListedPort> ListAllPorts();

std::string ListedPortLine(const ListedPort& listed);
std::string ListedPortJson(const ListedPort& listed);

// One line per instrument: "VARO19 12345, firmware 3.088 on ttyUSB0 — FT232R USB UART".
std::string FoundInstrumentLine(const InstrumentFound& found);
std::string FoundInstrumentJson(const InstrumentFound& found);

// The exit status of a search: 0 when an instrument answered, 1 when none did, 2 when no
// port could be tried at all.
int SearchExitStatus(const SearchResult& result);

// The commands, with their output on standard output; return the exit status.
int RunPortsCommand(bool json);
int RunFindCommand(bool json);
