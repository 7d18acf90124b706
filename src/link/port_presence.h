#pragma once

#include <string>

// Whether a port name stands for a device that is there now, and which device that is.

// True when the device `name` stands for (see port_names.h) is there; an adapter that was
// pulled out is not, and is again once it is plugged back in.
bool PortPresent(const std::string& name);

// `path` with its symbolic links followed to the device itself ("/dev/serial/by-id/usb-..."
// gives "/dev/ttyUSB0"); `path` itself when a link cannot be read.
std::string FollowedDevicePath(const std::string& path);

// One text per device, whatever name reaches it ("com1", its link, "/dev/ttyS0",
// "/dev/serial/by-id/..." of the same device give the same text), so that a list can hold
// each device once. Where the device cannot be resolved, the name's device path.
std::string PortDeviceKey(const std::string& name);
