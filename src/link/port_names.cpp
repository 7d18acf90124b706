#include "link/port_names.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

std::string PortFolder() {
    if (const char* dir = std::getenv("ORVEX_PORT_DIR"); dir && *dir)
        return dir;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/orvex/ports";
    return {};
}

int ComPortNumber(const std::string& name) {
    if (name.size() < 4 || name.size() > 12)
        return 0;
    for (size_t i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != "com"[i])
            return 0;
    }
    long number = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
        number = number * 10 + (name[i] - '0');
        if (number > 99999)
            return 0;
    }
    return static_cast<int>(number);
}

std::string PortDevicePath(const std::string& name, const std::string& portFolder) {
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return name;
    if (const int number = ComPortNumber(name); number > 0) {
        if (!portFolder.empty()) {
            const std::string link = portFolder + "/com" + std::to_string(number);
            struct stat st;
            if (lstat(link.c_str(), &st) == 0)
                return link;
        }
        return "/dev/ttyS" + std::to_string(number - 1);
    }
    return "/dev/" + name;
}

std::string PortDevicePath(const std::string& name) {
    return PortDevicePath(name, PortFolder());
}
