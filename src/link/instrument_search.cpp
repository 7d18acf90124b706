/*
 * Builds the list of ports to search and asks all of them at once. PortsToSearch merges the fixed
 * candidate names with the system's ports, keyed by PortDeviceKey so that each device appears
 * once. SearchInstruments runs AskPort for each port through RunBoundedTries and counts what came
 * back. FoundLine words one find for display.
 */
#include "link/instrument_search.h"

#include <set>

#include "link/bounded_tries.h"
#include "link/instrument_line.h"
#include "link/port_presence.h"
#include "link/port_search.h"
#include "link/reply_reader.h"
#include "link/serial_port.h"

namespace {

struct Try {
    bool opened = false;
    bool identified = false;
    InstrumentIdentity identity;
};

// A port that fails to open leaves both flags false.
Try AskPort(const std::string& name) {
    Try result;
    SerialPort port;
    if (OpenInstrumentLine(port, name) < 0)
        return result;
    result.opened = true;
    ReplyLine reply;
    // Another device may answer the query in a form that parses: only a VARO counts.
    result.identified = QueryInstrumentIdentity(port, result.identity, reply) &&
                        result.identity.model.rfind("VARO", 0) == 0;
    // Closed whether or not the identification worked.
    port.Close();
    return result;
}

}  // namespace

std::vector<PortToSearch> PortsToSearch(const std::vector<SystemPort>& system,
                                        const std::function<std::string(PortKind)>& kindWords) {
    std::vector<PortToSearch> ports;
    std::set<std::string> systemDevices;
    for (const SystemPort& port : system)
        systemDevices.insert(PortDeviceKey(port.device));
    // Candidates whose device is a system port are skipped, so the system entry with its label
    // takes their place. A device listed twice by the system appears once.
    std::set<std::string> seen;
    for (const std::string& name : CandidatePortNames()) {
        const std::string key = PortDeviceKey(name);
        if (!systemDevices.count(key) && seen.insert(key).second)
            ports.push_back({name, name});
    }
    for (const SystemPort& port : system)
        if (seen.insert(PortDeviceKey(port.device)).second)
            ports.push_back({port.stableName, PortLabel(port, kindWords(port.kind))});
    return ports;
}

SearchResult SearchInstruments(const std::vector<PortToSearch>& ports, int limitMs) {
    const auto tries = RunBoundedTries<Try>(
        ports.size(), [names = ports](size_t i) { return AskPort(names[i].name); }, limitMs);
    SearchResult search;
    for (size_t i = 0; i < ports.size(); ++i) {
        // An empty entry is a try the limit cut short. It is counted only as unfinished, even if
        // its port did open.
        if (!tries[i]) {
            ++search.unfinished;
            continue;
        }
        if (tries[i]->opened)
            ++search.opened;
        if (tries[i]->identified)
            search.found.push_back({ports[i], tries[i]->identity});
    }
    return search;
}

std::string FoundLine(const InstrumentFound& found, const std::string& model) {
    return model + " " + std::to_string(found.identity.serialNumber) + ", firmware " +
           FormatFirmwareVersion(found.identity.firmwareVersion) + " on " + found.port.label;
}
