#include "link/port_search.h"

#include "link/port_names.h"
#include "link/serial_port.h"

const std::vector<std::string>& CandidatePortNames() {
    static const std::vector<std::string> kNames = {"com1", "com2", "com3", "com4",
                                                    "com5", "com6", "com7", "com8"};
    return kNames;
}

std::vector<FoundPort> SurveyPorts(const std::function<void(int tried)>& afterTry) {
    std::vector<FoundPort> found;
    SerialPort port;
    int tried = 0;
    for (const std::string& name : CandidatePortNames()) {
        FoundPort entry{name, PortDevicePath(name), PortState::Free, {}};
        const bool opened = port.Open(name.c_str(), nullptr) >= 0;
        const DeviceFailure failure = port.LastFailure();
        port.Close();
        if (!opened) {
            entry.state = failure.inUse ? PortState::InUse : PortState::Denied;
            entry.reason = failure.text;
        }
        if (opened || failure.inUse || failure.accessDenied)
            found.push_back(entry);
        if (afterTry)
            afterTry(++tried);
    }
    return found;
}

std::vector<std::string> FindOpenablePorts(const std::function<void(int tried)>& afterTry) {
    std::vector<std::string> names;
    for (const FoundPort& port : SurveyPorts(afterTry))
        if (port.state == PortState::Free)
            names.push_back(port.name);
    return names;
}
