// The device on Windows. The suite SimulatedComPort needs a simulator on a COM port, which
// tests/windows/link-under-wine provides under Wine; the other tests need no port.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "link/instrument_identity.h"
#include "link/port_names.h"
#include "link/serial_port.h"
#include "support/varo_sim_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed milliseconds on the steady clock, which wall-clock changes cannot move.
long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Wine's own library announces itself with a function that Windows lacks.
bool RunningUnderWine() {
    // GetModuleHandleA only looks up a loaded module; a null handle or a missing export gives
    // false.
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Each test starts a simulator process and fails in SetUp, showing its log, if the simulator never
// becomes ready. Tests open the port through sim.PortName().
class SimulatedComPort : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sim.Ready()) << sim.Log(); }

    VaroSimProcess sim{""};
    SerialPort port;
};

}  // namespace

TEST(ComPortNames, MapToDevicePaths) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"com1", "\\\\.\\COM1"},        {"COM8", "\\\\.\\COM8"},
        {"Com10", "\\\\.\\COM10"},      {"com256", "\\\\.\\COM256"},
        {"\\\\.\\COM3", "\\\\.\\COM3"},  // a device path as given
        {"com0", "\\\\.\\com0"},        {"", ""},
    };
    // "comN" in any letter case maps to \\.\COMN in upper case, and a device path passes through
    // unchanged. "com0" keeps its own case in \\.\com0, and an empty name maps to an empty path.
    for (const auto& c : cases)
        EXPECT_EQ(PortDevicePath(c.name, PortFolder()), c.path) << c.name;
}

// SerialPort hands the back end its closed handle for these; none may touch a port.
TEST(ClosedComPort, EveryOperationFails) {
    SerialPort port;
    char byte = 0;
    int lines = 5;
    EXPECT_EQ(port.Read(&byte, 1), -1);
    EXPECT_EQ(port.Write("x", 1), -1);
    EXPECT_EQ(port.WaitForInput(10), -1);
    EXPECT_EQ(port.GetLines(&lines), -1);
    // A failed GetLines zeroes its output even on a closed port.
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(port.SetLines(LineDtr), -1);
    EXPECT_EQ(port.SendBreak(1), -1);
    EXPECT_EQ(port.SetBaudRate(38400), -1);
    int queued = 7;
    EXPECT_EQ(port.Ioctl(IoctlGetInQueue, &queued), -1);
    EXPECT_EQ(port.Close(), 0);
}

TEST_F(SimulatedComPort, OpensWithDefaultsAndRefusesWhatItCannotUse) {
    ASSERT_EQ(port.Open(sim.PortName().c_str(), nullptr), 0) << port.LastFailure().text;
    char text[64];
    ASSERT_GT(port.DescribeSettings(text, sizeof text), 0);
    // The defaults and the description format match the Linux build: "1N8 19200" followed by the
    // name.
    EXPECT_EQ(std::string(text), "1N8 19200 " + sim.PortName());
    EXPECT_EQ(port.SetBaudRate(14400), -1);
    EXPECT_EQ(port.SetBaudRate(38400), 0);
    EXPECT_EQ(port.params().baud, 38400);
    EXPECT_EQ(port.Close(), 0);
    EXPECT_EQ(port.Close(), 0);

    SerialPort absent;
    EXPECT_EQ(absent.Open("com250", nullptr), -1);
    EXPECT_EQ(absent.IsOpen(), 0);
    // The Windows build words a missing port as "no such port", not with the system's error text.
    EXPECT_EQ(absent.LastFailure().text, "no such port");
}

TEST_F(SimulatedComPort, SecondOpenIsRefused) {
    ASSERT_EQ(port.Open(sim.PortName().c_str(), nullptr), 0) << port.LastFailure().text;
    SerialPort second;
    const int result = second.Open(sim.PortName().c_str(), nullptr);
    if (result == 0 && RunningUnderWine())
        GTEST_SKIP() << "Wine does not refuse a second open of a COM port (share mode 0)";
    EXPECT_EQ(result, -1);
    EXPECT_EQ(second.IsOpen(), 0);
    EXPECT_EQ(second.LastFailure().text, "in use by another program");
    // The inUse flag is set alongside the text, so callers can tell a busy port from other
    // failures.
    EXPECT_TRUE(second.LastFailure().inUse);
    port.Close();
    EXPECT_EQ(second.Open(sim.PortName().c_str(), nullptr), 0) << "free again once closed";
}

TEST_F(SimulatedComPort, ReadsWithoutWaitingAndWaitsForInput) {
    ASSERT_EQ(port.Open(sim.PortName().c_str(), nullptr), 0) << port.LastFailure().text;
    char buffer[64];
    Clock::time_point start = Clock::now();
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
    // Read never waits, so it must return 0 well under 100 ms.
    EXPECT_LT(MsSince(start), 100) << "a read never waits";
    start = Clock::now();
    EXPECT_EQ(port.WaitForInput(150), 0);
    // The bound of 140 ms leaves 10 ms below the 150 requested.
    EXPECT_GE(MsSince(start), 140);

    ASSERT_EQ(port.Write(kIdentityQuery.data(), static_cast<int>(kIdentityQuery.size())),
              static_cast<int>(kIdentityQuery.size()));
    start = Clock::now();
    EXPECT_EQ(port.WaitForInput(2000), 1);
    EXPECT_LT(MsSince(start), 1000) << "the wait ends when the answer begins";
    int queued = 0;
    EXPECT_EQ(port.Ioctl(IoctlGetInQueue, &queued), 0);
    EXPECT_GT(queued, 0);
    std::string reply;
    // ReadUntil drops the newline, so the reply is compared without it.
    port.ReadUntil(reply, "\n", 2000);
    EXPECT_EQ(reply, "Simulated,VARO19,12345,3.088");
    SerialErrorCounts counts;
    // Setting breaks to 9 first shows that a successful query overwrites the counts.
    counts.breaks = 9;
    EXPECT_EQ(port.Ioctl(IoctlGetErrorCounts, &counts), 0);
    EXPECT_EQ(counts.breaks, 0) << "a clean line counts no errors";
    EXPECT_EQ(counts.framingErrors + counts.overruns + counts.parityErrors, 0);
}

TEST_F(SimulatedComPort, BreakLastsAQuarterSecondPerUnit) {
    ASSERT_EQ(port.Open(sim.PortName().c_str(), nullptr), 0) << port.LastFailure().text;
    for (const int quarters : {0, 2}) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(port.SendBreak(quarters), 0);
        // A count below 1 takes the single quarter second; 2 takes 500 ms.
        EXPECT_GE(MsSince(start), quarters < 1 ? 250 : quarters * 250) << quarters;
    }
}

TEST_F(SimulatedComPort, ModemLines) {
    ASSERT_EQ(port.Open(sim.PortName().c_str(), nullptr), 0) << port.LastFailure().text;
    int lines = 42;
    if (port.GetLines(&lines) < 0) {
        // On a failed query the value is zeroed and the port stays open before the test skips.
        EXPECT_EQ(lines, 0) << "a failed query leaves no stale state";
        EXPECT_NE(port.IsOpen(), 0);
        GTEST_SKIP() << "Wine has no modem lines on a pseudo-terminal (GetCommModemStatus and "
                        "EscapeCommFunction fail there)";
    }
    // GetLines reports only input lines; a DTR or RTS output bit in the result would fail this
    // check.
    EXPECT_EQ(lines & ~(LineCts | LineDsr | LineRing | LineDcd), 0) << "inputs only";
    EXPECT_EQ(port.SetLines(LineDtr | LineRts), 0);
    EXPECT_EQ(port.ClearLines(LineDtr), 0);
    EXPECT_EQ(port.AssignLines(LineRts), 0);
}

// An instrument that stopped reading must not freeze the program in a write.
TEST(SimulatedComPortDeaf, WriteToALineThatStoppedReadingComesBack) {
    VaroSimProcess sim("", {"--fault", "deaf"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    SerialPort port;
    ASSERT_EQ(port.Open(sim.PortName().c_str(), nullptr), 0) << port.LastFailure().text;
    const std::string chunk(512, 'f');
    int total = 0;
    int written = 0;
    const Clock::time_point start = Clock::now();
    // The loop writes 512-byte chunks until one write comes back short or 4 << 20 (4194304) bytes
    // have gone out. A short write is the sign of a full line.
    do {
        written = port.Write(chunk.data(), static_cast<int>(chunk.size()));
        total += std::max(written, 0);
    } while (written == static_cast<int>(chunk.size()) && total < (4 << 20));
    EXPECT_GE(written, 0) << "a full line is no failure: " << port.LastFailure().text;
    EXPECT_LT(written, static_cast<int>(chunk.size()));
    EXPECT_GT(total, 0) << "the line's buffers took something first";
    // The whole fill, short write included, must finish within 30 seconds.
    EXPECT_LT(MsSince(start), 30000);
}
