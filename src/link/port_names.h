#pragma once

#include <string>

// Port names as the settings hold them, mapped to device paths:
//   - a name that contains '/' is a device path and is used as it stands;
//   - "comN" (N >= 1, any case) is the link <port folder>/comN when that link exists
//     (dangling or not: a configured adapter that is unplugged must not fall back to
//     another port), otherwise /dev/ttyS<N-1>;
//   - any other name is /dev/<name> ("ttyUSB0").
// The links are named in lower case ("COM1" finds com1). The port folder is
// $ORVEX_PORT_DIR, or ~/.config/orvex/ports when that is not set.

// The folder of the "comN" links; empty when neither ORVEX_PORT_DIR nor HOME is set.
std::string PortFolder();

// The device path for `name`, with the links looked up in `portFolder`.
std::string PortDevicePath(const std::string& name, const std::string& portFolder);
// The same with PortFolder().
std::string PortDevicePath(const std::string& name);

// N of a "comN" name (N >= 1, any case, digits only), or 0 for any other name.
int ComPortNumber(const std::string& name);
