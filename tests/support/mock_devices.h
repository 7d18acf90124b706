#pragma once

#include <string>

typedef struct _UMockdevTestbed UMockdevTestbed;

// Serial adapters for tests, faked where the system keeps them: /sys, udev's
// properties and links, the device nodes (pseudo-terminals whose other end the test
// drives) and the plug messages. Needs the program to run with umockdev's library
// preloaded (umockdev-wrapper, or LD_PRELOAD=libumockdev-preload.so.0); without it the
// constructor fails the current test and Ready() is false.
class MockDevices {
  public:
    MockDevices();
    ~MockDevices();
    MockDevices(const MockDevices&) = delete;
    MockDevices& operator=(const MockDevices&) = delete;

    bool Ready() const { return testbed != nullptr; }

    // Adds the devices of tests/udev/fixtures/<name>.umockdev and tells udev's listeners,
    // as plugging the adapter in does.
    void Plug(const std::string& fixture);
    // Tells the listeners that the tty device at `sysPath` ("/sys/devices/...") and its
    // USB parents went away, and removes them.
    void Pull(const std::string& sysPath);
    // The instrument's end of the device node `node` ("/dev/ttyUSB0"); -1 when none.
    int InstrumentFd(const std::string& node);

  private:
    UMockdevTestbed* testbed = nullptr;
};

// Makes com1 ... com8 in `portFolder` links to devices that are not there, each another,
// so that the mocked adapters are all the ports there are, whatever the machine has.
void LeadComPortsNowhere(const std::string& portFolder);

// The fixtures' tty devices, by the sysfs path Pull takes.
inline constexpr const char* kFtdiTty =
    "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0";
inline constexpr const char* kCdcAcmTty =
    "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/tty/ttyACM0";
inline constexpr const char* kCh340Tty =
    "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/ttyUSB1/tty/ttyUSB1";
