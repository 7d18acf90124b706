/*
 * Recognises "comN" names for the platform mappings and binds the one-argument PortDevicePath to
 * PortFolder().
 */
#include "link/port_names.h"

#include <cctype>

int ComPortNumber(const std::string& name) {
    // Between 4 and 12 characters: "com" and 1 to 9 digits.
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
        // The cap keeps the long from overflowing. Leading zeros pass ("com007" is 7), and "com0"
        // gives 0, so it counts as no comN name.
        if (number > 99999)
            return 0;
    }
    return static_cast<int>(number);
}

std::string PortDevicePath(const std::string& name) {
    return PortDevicePath(name, PortFolder());
}
