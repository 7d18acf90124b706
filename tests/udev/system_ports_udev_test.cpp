// The system's serial ports as libudev reports them, over adapters that umockdev fakes
// from recordings of real ones: what is listed and how it is named, plugging, and the
// instrument search through a device node whose other end the test plays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "link/instrument_search.h"
#include "link/port_watch.h"
#include "link/system_ports.h"
#include "support/mock_devices.h"
#include "support/pty_peer.h"
#include "support/test_support.h"

namespace {

const std::string kFtdiById = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0";
const std::string kIdn = "*idn?\n";

std::vector<std::string> Names(const std::vector<SystemPort>& ports) {
    std::vector<std::string> names;
    for (const SystemPort& port : ports)
        names.push_back(port.name);
    return names;
}

// Waits up to a second, as long as the window gives a plugged adapter.
bool ChangeNoticed(PortWatch& watch) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
        if (watch.TakeChange())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class SystemPortsUdev : public ::testing::Test {
  protected:
    SystemPortsUdev() : portDir(dir.File("ports")), lockDir("ORVEX_LOCK_DIR", dir.File("locks")) {
        std::filesystem::create_directories(dir.File("ports"));
        std::filesystem::create_directories(dir.File("locks"));
        LeadComPortsNowhere(dir.File("ports"));
    }
    TempDir dir;
    ScopedPortDir portDir;
    ScopedEnv lockDir;
    MockDevices devices;
};

TEST_F(SystemPortsUdev, RealAdaptersAreListedWithWhatTheyAre) {
    ASSERT_TRUE(devices.Ready());
    for (const char* fixture : {"ftdi", "cdc_acm", "ch340", "builtin_uart"})
        devices.Plug(fixture);
    const std::vector<SystemPort> ports = ListSystemPorts();
    // Not the 8250 driver's empty slots ttyS1, ttyS2, nor the console tty1 or ptmx.
    ASSERT_EQ(Names(ports), (std::vector<std::string>{"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB1"}));

    const struct {
        std::string device, stableName, description, label, vendor, product, serial;
        PortKind kind;
    } expected[] = {
        {"/dev/ttyACM0",
         "/dev/serial/by-id/usb-STMicroelectronics_STM32_Virtual_ComPort_206A3691534B-if00",
         "STM32 Virtual ComPort \u2014 STMicroelectronics",
         "ttyACM0 \u2014 STM32 Virtual ComPort (STMicroelectronics, 206A3691534B)", "0483", "5740",
         "206A3691534B", PortKind::Usb},
        {"/dev/ttyS0", "/dev/ttyS0", "built-in serial port", "ttyS0 \u2014 built-in serial port",
         "", "", "", PortKind::BuiltIn},
        {"/dev/ttyUSB0", kFtdiById, "FT232R USB UART \u2014 FTDI",
         "ttyUSB0 \u2014 FT232R USB UART (FTDI, A10KZ3F9)", "0403", "6001", "A10KZ3F9",
         PortKind::Usb},
        // No serial number, no maker string: the maker comes from the system's id table.
        {"/dev/ttyUSB1", "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
         "USB Serial \u2014 QinHeng Electronics", "ttyUSB1 \u2014 USB Serial (QinHeng Electronics)",
         "1a86", "7523", "", PortKind::Usb},
    };
    for (size_t i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(ports[i].name);
        EXPECT_EQ(ports[i].device, expected[i].device);
        EXPECT_EQ(ports[i].stableName, expected[i].stableName);
        EXPECT_EQ(PortDescription(ports[i]), expected[i].description);
        EXPECT_EQ(PortLabel(ports[i], KindWords(ports[i].kind)), expected[i].label);
        EXPECT_EQ(ports[i].vendorId, expected[i].vendor);
        EXPECT_EQ(ports[i].productId, expected[i].product);
        EXPECT_EQ(ports[i].serialNumber, expected[i].serial);
        EXPECT_EQ(ports[i].kind, expected[i].kind);
    }
}

TEST_F(SystemPortsUdev, OddEntriesGetAPlainEntry) {
    ASSERT_TRUE(devices.Ready());
    // Two adapters with one serial number, so one by-id link for both; a device with no
    // strings at all; one whose strings hold control characters and a byte that is no UTF-8.
    for (const char* fixture : {"ftdi", "ftdi_twin", "sparse"})
        devices.Plug(fixture);
    const std::vector<SystemPort> ports = ListSystemPorts();
    ASSERT_EQ(Names(ports), (std::vector<std::string>{"ttyACM7", "ttyACM8", "ttyUSB0", "ttyUSB2"}));
    EXPECT_EQ(ports[0].stableName, "/dev/ttyACM7");
    EXPECT_EQ(PortDescription(ports[0]), "USB serial port");
    EXPECT_EQ(ports[1].product, "Mess kopf 2");
    EXPECT_EQ(ports[1].maker, "Pr\u00fcfger\u00e4te GmbH");
    EXPECT_EQ(ports[1].serialNumber, "7");
    // Either adapter could answer to the shared link: each keeps its own node instead.
    EXPECT_EQ(ports[2].stableName, "/dev/ttyUSB0");
    EXPECT_EQ(ports[3].stableName, "/dev/ttyUSB2");
}

TEST_F(SystemPortsUdev, PluggingAndPullingAreNoticed) {
    ASSERT_TRUE(devices.Ready());
    PortWatch watch;
    ASSERT_TRUE(watch.Watching());
    EXPECT_FALSE(watch.TakeChange());
    EXPECT_TRUE(ListSystemPorts().empty());

    devices.Plug("ftdi");
    EXPECT_TRUE(ChangeNoticed(watch));
    EXPECT_EQ(Names(ListSystemPorts()), std::vector<std::string>{"ttyUSB0"});
    EXPECT_FALSE(watch.TakeChange()) << "one plug is one change";

    devices.Pull(kFtdiTty);
    EXPECT_TRUE(ChangeNoticed(watch));
    EXPECT_TRUE(ListSystemPorts().empty());
}

TEST_F(SystemPortsUdev, SearchFindsTheInstrumentBehindItsAdapter) {
    ASSERT_TRUE(devices.Ready());
    devices.Plug("ftdi");
    devices.Plug("ch340");
    devices.Plug("cdc_acm");
    PtyPeer instrument(devices.InstrumentFd("/dev/ttyUSB0"));
    instrument.Answer(kIdn, "VARO19,12345,3.088\n", 0, 3840);
    PtyPeer garbage(devices.InstrumentFd("/dev/ttyUSB1"));
    garbage.Answer(kIdn, "\x13\xff?!,,\n", 0, 3840);
    PtyPeer silent(devices.InstrumentFd("/dev/ttyACM0"));
    // Another program left the line at 9600 baud: the search must leave it so.
    const int other = open("/dev/ttyUSB1", O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    termios line{};
    ASSERT_EQ(tcgetattr(other, &line), 0);
    cfsetspeed(&line, B9600);
    ASSERT_EQ(tcsetattr(other, TCSANOW, &line), 0);
    close(other);

    const auto start = std::chrono::steady_clock::now();
    const SearchResult result = SearchInstruments(PortsToSearch(ListSystemPorts()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    ASSERT_EQ(result.found.size(), 1u);
    EXPECT_EQ(result.found[0].port.name, kFtdiById);
    EXPECT_EQ(FoundLine(result.found[0], "VARO19"),
              "VARO19 12345, firmware 3.088 on ttyUSB0 \u2014 FT232R USB UART (FTDI, A10KZ3F9)");
    EXPECT_EQ(result.opened, 3);
    EXPECT_EQ(result.unfinished, 0);
    // The identification query, and nothing else, reached each port.
    EXPECT_EQ(instrument.Received(), kIdn);
    EXPECT_EQ(garbage.Received(), kIdn);
    EXPECT_EQ(silent.Received(), kIdn);
    const int after = open("/dev/ttyUSB1", O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(after, 0);
    ASSERT_EQ(tcgetattr(after, &line), 0);
    EXPECT_EQ(cfgetospeed(&line), speed_t(B9600)) << "the port is left as it was";
    close(after);
}

}  // namespace
