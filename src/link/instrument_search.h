#pragma once

#include <functional>
#include <string>
#include <vector>

#include "link/instrument_identity.h"
#include "link/system_ports.h"

// The search for instruments: every free port is asked who is there, all at the same
// time, with the same opening and identification as a connection. Only the
// identification query is written; each port is closed again.

// How long a whole search may take, silent ports and drivers that hang included.
inline constexpr int kInstrumentSearchLimitMs = 2500;

struct PortToSearch {
    std::string name;   // the name to open it by and keep ("com1", a by-id path, "COM12")
    std::string label;  // how a list shows it ("ttyUSB0 — FT232R USB UART (FTDI)")
};

// com1 ... com8, then the system's ports, each device once (a "comN" that is a system
// port's device gives way to it, so that its description shows). `kindWords` gives the
// words for a port without a product name (see PortLabel).
std::vector<PortToSearch> PortsToSearch(
    const std::vector<SystemPort>& system,
    const std::function<std::string(PortKind)>& kindWords = KindWords);

struct InstrumentFound {
    PortToSearch port;
    InstrumentIdentity identity;
};

struct SearchResult {
    std::vector<InstrumentFound> found;  // in the order of the ports searched
    int opened = 0;                      // ports that could be opened and asked
    int unfinished = 0;                  // tries the limit cut short (a hanging driver)
};

// Asks every port of `ports` at once; gives up on those that have not answered after
// `limitMs`. Their tries go on in the background and close their port at the end.
SearchResult SearchInstruments(const std::vector<PortToSearch>& ports,
                               int limitMs = kInstrumentSearchLimitMs);

// "VARO19 12345, firmware 3.088 on ttyUSB0 — FT232R USB UART": the model's name as the
// instrument sent it, decoded for display by the caller.
std::string FoundLine(const InstrumentFound& found, const std::string& model);
