// Port names on Windows: the system names its serial ports itself, so there is no
// folder of links; "comN" is the device \\.\COMN (the form that reaches COM10 and
// above as well), a name with a path separator is used as it stands, and any other
// name is taken as a device name.

#include "link/port_names.h"

std::string PortFolder() {
    return {};
}

std::string PortDevicePath(const std::string& name, const std::string&) {
    if (name.empty())
        return {};
    if (name.find_first_of("/\\") != std::string::npos)
        return name;
    if (const int number = ComPortNumber(name); number > 0)
        return "\\\\.\\COM" + std::to_string(number);
    return "\\\\.\\" + name;
}
