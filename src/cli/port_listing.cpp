/*
 * Builds the output of the ports and find commands. ListAllPorts keeps each surveyed comN port,
 * then adds the system ports whose device key no comN already claimed, and surveys those by stable
 * name in a single batch. Each ListedPort is printed as a text line or one JSON object, depending
 * on whether it is a comN or a system port. RunFindCommand prints every instrument found and picks
 * its exit status from whether any instrument answered and whether any port opened at all.
 */
#include "cli/port_listing.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/cli_options.h"
#include "cli/job_report.h"
#include "link/port_presence.h"
#include "platform/console.h"
#include "text/windows1252.h"

namespace {

// An indent of -1 keeps the whole object on one line, so each printed line is exactly one JSON
// value.
std::string Dump(const nlohmann::json& json) {
    // Bytes from devices that are no UTF-8 are replaced, not a reason to fail.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Flushed after every line, so a reader on a pipe sees each port or instrument as soon as it is
// printed.
void Print(const std::string& line) {
    WriteText(stdout, line + "\n");
    std::fflush(stdout);
}

}  // namespace

std::vector<ListedPort> ListAllPorts() {
    std::vector<ListedPort> listed;
    std::set<std::string> devices;
    for (const FoundPort& port : SurveyPorts()) {
        // The device key lets a system port reached through an already surveyed comN be recognised
        // and left out below.
        devices.insert(PortDeviceKey(port.name));
        listed.push_back({port, false, {}});
    }
    std::vector<SystemPort> system;
    std::vector<std::string> names;
    for (const SystemPort& port : ListSystemPorts())
        if (!devices.count(PortDeviceKey(port.device))) {
            system.push_back(port);
            names.push_back(port.stableName);
        }
    // states[i] is read as the state of system[i], so the survey must answer once per name and in
    // the order given.
    const std::vector<FoundPort> states = SurveyNamedPorts(names);
    for (size_t i = 0; i < system.size(); ++i)
        listed.push_back({states[i], true, system[i]});
    return listed;
}

std::string ListedPortLine(const ListedPort& listed) {
    if (!listed.system)
        return PortLine(listed.found);
    // A system port has no comN label of its own, so its line is built from its kind, its stable
    // name and its surveyed state.
    return PortLabel(listed.port, KindWords(listed.port.kind)) + "  " + listed.port.stableName +
           "  " + PortStateText(listed.found);
}

std::string ListedPortJson(const ListedPort& listed) {
    if (!listed.system)
        return PortJson(listed.found);
    const SystemPort& port = listed.port;
    // "port" and "stable_name" both carry the stable name, so system ports and comN ports share
    // the "port" key.
    nlohmann::json json = {{"port", port.stableName},
                           {"device", port.device},
                           {"stable_name", port.stableName},
                           {"description", PortDescription(port)},
                           {"vendor_id", port.vendorId},
                           {"product_id", port.productId},
                           {"serial_number", port.serialNumber},
                           {"state", PortStateName(listed.found.state)}};
    // The "reason" key appears only when the survey gave one.
    if (!listed.found.reason.empty())
        json["reason"] = listed.found.reason;
    return Dump(json);
}

std::string FoundInstrumentLine(const InstrumentFound& found) {
    return FoundLine(found, DecodeWindows1252(found.identity.model));
}

std::string FoundInstrumentJson(const InstrumentFound& found) {
    return Dump({{"port", found.port.name},
                 {"label", found.port.label},
                 {"model", DecodeWindows1252(found.identity.model)},
                 {"serial_number", found.identity.serialNumber},
                 {"firmware", FormatFirmwareVersion(found.identity.firmwareVersion)}});
}

// With nothing found, the opened count separates the two failures: 3 ports opened gives
// kExitRefused, 0 opened gives kExitPortFailed.
int SearchExitStatus(const SearchResult& result) {
    if (!result.found.empty())
        return kExitOk;
    return result.opened > 0 ? kExitRefused : kExitPortFailed;
}

int RunPortsCommand(bool json) {
    for (const ListedPort& port : ListAllPorts())
        Print(json ? ListedPortJson(port) : ListedPortLine(port));
    return kExitOk;
}

int RunFindCommand(bool json) {
    const std::vector<PortToSearch> ports = PortsToSearch(ListSystemPorts());
    const SearchResult result = SearchInstruments(ports);
    for (const InstrumentFound& found : result.found)
        Print(json ? FoundInstrumentJson(found) : FoundInstrumentLine(found));
    const int status = SearchExitStatus(result);
    // The message goes to standard error, so the JSON or text on standard output stays only found
    // instruments.
    if (status == kExitRefused)
        std::fprintf(stderr, "orvex-link: no instrument answered on %d free port%s\n",
                     result.opened, result.opened == 1 ? "" : "s");
    else if (status == kExitPortFailed)
        std::fprintf(stderr, "orvex-link: no port could be opened (%zu tried)\n", ports.size());
    return status;
}
