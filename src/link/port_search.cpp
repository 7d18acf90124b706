#include "link/port_search.h"

#include "link/serial_port.h"

const std::vector<std::string>& CandidatePortNames() {
    static const std::vector<std::string> kNames = {"com1", "com2", "com3", "com4",
                                                    "com5", "com6", "com7", "com8"};
    return kNames;
}

std::vector<std::string> FindOpenablePorts(const std::function<void(int tried)>& afterTry) {
    std::vector<std::string> found;
    SerialPort port;
    int tried = 0;
    for (const std::string& name : CandidatePortNames()) {
        if (port.Open(name.c_str(), nullptr) >= 0) {
            found.push_back(name);
            port.Close();
        }
        if (afterTry)
            afterTry(++tried);
    }
    return found;
}
