/*
 * Maps port names to device paths on POSIX, using the comN links in the port folder.
 */
#include "link/port_names.h"

#include <sys/stat.h>

#include <cstdlib>

std::string PortFolder() {
    if (const char* dir = std::getenv("ORVEX_PORT_DIR"); dir && *dir)
        return dir;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/orvex/ports";
    return {};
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
            // lstat does not follow the link, so a dangling link is still chosen.
            if (lstat(link.c_str(), &st) == 0)
                return link;
        }
        // Without a link, "com3" becomes /dev/ttyS2.
        return "/dev/ttyS" + std::to_string(number - 1);
    }
    return "/dev/" + name;
}
