/*
 * Classifies ports by trying to open them. Survey opens a port with its held parameters, takes the
 * failure and closes the port. SurveyPorts reuses one SerialPort for the fixed candidates, one
 * after another, and leaves out those that Failed. SurveyNamedPorts gives each name its own
 * SerialPort under RunBoundedTries and marks names with no result as Stuck. FindOpenablePorts
 * keeps the Free names from SurveyPorts.
 */
#include "link/port_search.h"

#include "link/bounded_tries.h"
#include "link/port_names.h"
#include "link/serial_port.h"

const std::vector<std::string>& CandidatePortNames() {
    static const std::vector<std::string> kNames = {"com1", "com2", "com3", "com4",
                                                    "com5", "com6", "com7", "com8"};
    return kNames;
}

namespace {

FoundPort Survey(SerialPort& port, const std::string& name) {
    FoundPort entry{name, PortDevicePath(name), PortState::Free, {}};
    const bool opened = port.Open(name.c_str(), nullptr) >= 0;
    // The failure is read before Close, so it describes the open.
    const DeviceFailure failure = port.LastFailure();
    port.Close();
    if (!opened) {
        // InUse is tested first, so a failure with both flags set reports InUse.
        entry.state = failure.inUse          ? PortState::InUse
                      : failure.accessDenied ? PortState::Denied
                                             : PortState::Failed;
        entry.reason = failure.text;
    }
    return entry;
}

}  // namespace

std::vector<FoundPort> SurveyPorts(const std::function<void(int tried)>& afterTry) {
    std::vector<FoundPort> found;
    SerialPort port;
    int tried = 0;
    for (const std::string& name : CandidatePortNames()) {
        // Absent candidates and those that are no serial port are left out.
        FoundPort entry = Survey(port, name);
        if (entry.state != PortState::Failed)
            found.push_back(entry);
        if (afterTry)
            afterTry(++tried);
    }
    return found;
}

std::vector<FoundPort> SurveyNamedPorts(const std::vector<std::string>& names, int limitMs) {
    const auto tries = RunBoundedTries<FoundPort>(
        names.size(),
        [names](size_t i) {
            SerialPort port;
            return Survey(port, names[i]);
        },
        limitMs);
    std::vector<FoundPort> found;
    for (size_t i = 0; i < names.size(); ++i)
        found.push_back(tries[i] ? *tries[i]
                                 : FoundPort{names[i], PortDevicePath(names[i]), PortState::Stuck,
                                             "the driver does not respond"});
    return found;
}

std::vector<std::string> FindOpenablePorts(const std::function<void(int tried)>& afterTry) {
    std::vector<std::string> names;
    for (const FoundPort& port : SurveyPorts(afterTry))
        if (port.state == PortState::Free)
            names.push_back(port.name);
    return names;
}
