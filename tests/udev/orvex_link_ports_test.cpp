// orvex-link ports and find over mocked adapters: the program inherits the test bed (the
// preloaded library and its folder) from the test, as a program started under it would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "support/mock_devices.h"
#include "support/program_run.h"
#include "support/pty_peer.h"
#include "support/test_support.h"

namespace {

// Path of the program under test, fixed at build time through ORVEX_PROGRAM_DIR; Run puts it first
// in every argument list it starts.
const std::string kLink = std::string(ORVEX_PROGRAM_DIR) + "/orvex-link";
// The identification query, line feed included; each peer's Received() must equal it byte for
// byte, so any extra byte the program sends fails the check.
const std::string kIdn = "*idn?\n";

// Gathers the exit status and both output streams into the message of a failed status check, so a
// failure shows what the program printed.
std::string Describe(const ProgramRun& run) {
    return "status " + std::to_string(run.status) + "\nstdout:\n" + run.out + "stderr:\n" + run.err;
}

class OrvexLinkPorts : public ::testing::Test {
  protected:
    // Members are built in declaration order, so dir exists before portDir and lockDir take paths
    // inside it; dir must stay declared first.
    OrvexLinkPorts() : portDir(dir.File("ports")), lockDir("ORVEX_LOCK_DIR", dir.File("locks")) {
        std::filesystem::create_directories(dir.File("ports"));
        std::filesystem::create_directories(dir.File("locks"));
        LeadComPortsNowhere(dir.File("ports"));
    }
    ProgramRun Run(const std::vector<std::string>& args) {
        std::vector<std::string> argv{kLink};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv);
    }
    TempDir dir;
    ScopedPortDir portDir;
    ScopedEnv lockDir;
    MockDevices devices;
};

TEST_F(OrvexLinkPorts, ListsAdaptersWithTheirNamesAndState) {
    ASSERT_TRUE(devices.Ready());
    devices.Plug("ftdi");
    devices.Plug("ch340");
    const ProgramRun text = Run({"ports"});
    EXPECT_EQ(text.status, 0) << Describe(text);
    EXPECT_EQ(text.out,
              "ttyUSB0 \u2014 FT232R USB UART (FTDI, A10KZ3F9)  "
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0  free\n"
              "ttyUSB1 \u2014 USB Serial (QinHeng Electronics)  "
              "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0  free\n");

    // With --json only the first output line is checked, and both sides are parsed as JSON so key
    // order and spacing do not matter.
    const ProgramRun json = Run({"ports", "--json"});
    EXPECT_EQ(json.status, 0) << Describe(json);
    std::istringstream lines(json.out);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(nlohmann::json::parse(first),
              nlohmann::json::parse(
                  R"({"port": "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0",
                 "device": "/dev/ttyUSB0",
                 "stable_name": "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0",
                 "description": "FT232R USB UART \u2014 FTDI", "vendor_id": "0403",
                 "product_id": "6001", "serial_number": "A10KZ3F9", "state": "free"})"));
}

// A VARO answers on the CDC ACM device, or another instrument does; the FTDI stays silent.
TEST_F(OrvexLinkPorts, FindNamesThePortWhereAVaroAnswers) {
    ASSERT_TRUE(devices.Ready());
    devices.Plug("ftdi");
    devices.Plug("cdc_acm");
    // The second answer comes from an instrument that is not a VARO: both free ports are tried,
    // stdout stays empty and the run ends with status 1.
    const struct {
        const char* answer;
        int status;
        std::string out, err;
    } cases[] = {
        {"VARO47,4711,2.070\n", 0,
         "VARO47 4711, firmware 2.07 on ttyACM0 \u2014 STM32 Virtual ComPort "
         "(STMicroelectronics, 206A3691534B)\n",
         ""},
        {"maker,PSU3000,77,1.5\n", 1, "", "orvex-link: no instrument answered on 2 free ports\n"},
    };
    // The peers are made inside the loop, so each case starts with empty Received() buffers and
    // only its own answer queued.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        PtyPeer silent(devices.InstrumentFd("/dev/ttyUSB0"));
        PtyPeer instrument(devices.InstrumentFd("/dev/ttyACM0"));
        instrument.Answer(kIdn, c.answer, 0, 3840);
        const ProgramRun run = Run({"find"});
        EXPECT_EQ(run.status, c.status) << Describe(run);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(instrument.Received(), kIdn) << "the query and nothing else";
        EXPECT_EQ(silent.Received(), kIdn);
    }
}

TEST_F(OrvexLinkPorts, FindWithoutAnyPort) {
    ASSERT_TRUE(devices.Ready());
    const ProgramRun run = Run({"find", "--json"});
    // Status 2 marks that no port could be opened at all, unlike status 1 above, where ports
    // opened but no instrument answered.
    EXPECT_EQ(run.status, 2) << Describe(run);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "orvex-link: no port could be opened (8 tried)\n");
}

}  // namespace
