#pragma once

#include <string>
#include <vector>

// The serial ports the system itself knows of (USB adapters, built-in and plug-in UARTs,
// COM ports of any number), beside the com1 ... com8 names the program has always tried.

enum class PortKind {
    Usb,      // a USB adapter or a device with a USB serial interface
    BuiltIn,  // a UART on the main board or the system chip
    Pci,      // a plug-in card
    Other,    // anything else the system calls a serial port
};

struct SystemPort {
    std::string device;      // what opens it: "/dev/ttyUSB0", "COM12"
    std::string name;        // how people call it: "ttyUSB0", "COM12"
    std::string stableName;  // what to keep in the settings: it names this adapter again
                             // after another socket or another order of plugging
                             // ("/dev/serial/by-id/usb-FTDI_..."); `device` where there is
                             // no such name, "COM12" on Windows
    PortKind kind = PortKind::Other;
    std::string product;              // the USB product string, or the system's name for the device
    std::string maker;                // the USB maker string
    std::string vendorId, productId;  // four hex digits each, for USB
    std::string serialNumber;
    std::string driver;  // the system's driver, where it is known
};

// The system's ports, sorted by name (numbers in names compare as numbers: ttyUSB2 before
// ttyUSB10). Virtual consoles, pseudo-terminals and serial driver slots with no UART
// behind them are not listed. Empty when the system cannot tell.
std::vector<SystemPort> ListSystemPorts();

// Text from a device's descriptors, fit to show: control characters and invalid UTF-8
// become spaces, runs of spaces one, no spaces at the ends, at most 80 characters.
std::string CleanDeviceText(const std::string& text);

// What the port is, for people: "FT232R USB UART — FTDI"; for ports that are not USB the
// English words of `KindWords` (the window translates them).
std::string PortDescription(const SystemPort& port);
const char* KindWords(PortKind kind);

// "ttyUSB0 — FT232R USB UART (FTDI, A10KZ3F9)", "COM12 — USB Serial Port": the name with
// what the port is, as a list shows it. `kindWords` stands in for KindWords(port.kind).
std::string PortLabel(const SystemPort& port, const std::string& kindWords);

// Gives up a stable name that two ports share (two adapters with one serial number, or
// none): it would name either of them. Such ports keep their device instead.
void DropSharedStableNames(std::vector<SystemPort>& ports);

// Sorts `ports` by name, numbers within names compared by value.
void SortPortsByName(std::vector<SystemPort>& ports);

// The port in `ports` that `name` (a stable name, a device or a short name) stands for;
// null when none does.
const SystemPort* FindSystemPort(const std::vector<SystemPort>& ports, const std::string& name);

// What Windows' Device Manager says of the port `port.name`, in our terms: its name without
// the "(COM12)" it adds, the kind and the USB ids from the hardware id
// ("USB\VID_0403&PID_6001&REV_0600"), the serial number from a USB instance id
// ("USB\VID_0403&PID_6001\A10KZ3F9") unless the system made that part up.
void TakeWindowsDescription(SystemPort& port, const std::string& friendlyName,
                            const std::string& hardwareId, const std::string& instanceId);
