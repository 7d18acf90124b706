/*
 * Tests SerialPort on Linux against a pseudo-terminal linked as com1 in a temporary folder that
 * ORVEX_PORT_DIR names, so a bare "com1" resolves to it. Each test opens the port by name, then
 * checks the device itself through a separate descriptor, and covers settings, refused devices,
 * reads, writes, waits, line controls and breaks. Exclusivity is checked three ways: between
 * SerialPort objects, against forked child processes, and through lock files in the folder
 * ORVEX_LOCK_DIR names. A forked holder process supplies a live process id, and killing it makes
 * that lock file stale.
 */
#include "link/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "link/port_lock.h"
#include "link/port_names.h"
#include "support/pseudo_terminal.h"
#include "support/test_support.h"

namespace {

// A pseudo-terminal linked as com1 in a private port folder.
class SerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override { pty.LinkAs(folder.File("com1")); }

    // Reads the settings straight from the pty's device, so the checks see what Open applied and
    // not what SerialPort reports. O_NONBLOCK keeps the open from waiting, and O_NOCTTY keeps the
    // pty from becoming the test's controlling terminal. If the open fails, tcgetattr fails too
    // and the zeroed tio comes back.
    termios DeviceSettings() const {
        termios tio{};
        const int fd = open(pty.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        tcgetattr(fd, &tio);
        close(fd);
        return tio;
    }

    // Declaration order matters: portDir reads folder.Path() in its initializer, so folder must be
    // built first.
    TempDir folder;
    ScopedEnv portDir{"ORVEX_PORT_DIR", folder.Path()};
    PseudoTerminal pty;
    SerialPort port;
};

}  // namespace

TEST_F(SerialPortTest, OpensWithDefaultsAndChangesOnlyTheRate) {
    // With null parameters the port opens at 19200 baud, 8 data bits, no parity, one stop bit, no
    // hardware or software flow control, and no line editing.
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    EXPECT_NE(port.IsOpen(), 0);
    termios tio = DeviceSettings();
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(tio.c_lflag & ICANON, 0u) << "raw bytes, no line editing";

    EXPECT_EQ(port.SetBaudRate(38400), 0);
    // 14400 is refused with -1 and leaves 38400 in place. The masked comparison below shows that
    // only the rate bits changed.
    EXPECT_EQ(port.SetBaudRate(14400), -1);
    const termios after = DeviceSettings();
    EXPECT_EQ(cfgetospeed(&after), B38400);
    EXPECT_EQ(after.c_cflag & ~CBAUD, tio.c_cflag & ~CBAUD);
    EXPECT_EQ(port.params().baud, 38400);

    char text[64];
    // The return value is the text's length without its terminator: "1N8 38400 com1" is 14
    // characters. A 10-byte buffer cannot hold it, so the call returns a negative value.
    EXPECT_EQ(port.DescribeSettings(text, sizeof text), 14);
    EXPECT_STREQ(text, "1N8 38400 com1");
    EXPECT_LT(port.DescribeSettings(text, 10), 0) << "a text that does not fit";
}

TEST_F(SerialPortTest, TakesTheRecordsParameters) {
    SerialParams params;
    params.baud = 9600;
    params.parity = ParityEven;
    params.dataBits = 7;
    params.stopBits = 2;
    ASSERT_EQ(port.Open("com1", &params), 0);
    const termios tio = DeviceSettings();
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    // A pseudo-terminal always keeps 8 data bits without parity; the rest it takes.
    EXPECT_EQ(tio.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
    char text[64];
    port.DescribeSettings(text, sizeof text);
    // The description comes from the record, not the device: it reads "2E7" even though the pty
    // keeps 8 bits and no parity.
    EXPECT_STREQ(text, "2E7 9600 com1");

    params.baud = 14400;  // no such rate: the settings are refused
    // An unusable rate gives -2, not the -1 of a device that cannot be opened. The port is left
    // closed even though it was open before this call.
    EXPECT_EQ(port.Open("com1", &params), -2);
    EXPECT_EQ(port.IsOpen(), 0);
}

TEST_F(SerialPortTest, RefusesWhatItCannotUse) {
    WriteFileBytes(folder.File("plain"), "not a terminal");
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"com7_absent", std::strerror(ENOENT)},
        {folder.File("absent"), std::strerror(ENOENT)},
        {folder.File("plain"), "not a serial device"},
        {"/dev/null", "not a serial device"},
    };
    // A missing bare name and a missing path both report strerror(ENOENT). An existing file that
    // is no terminal, regular or /dev/null, reports "not a serial device".
    for (const auto& c : cases) {
        EXPECT_EQ(port.Open(c.name.c_str(), nullptr), -1) << c.name;
        EXPECT_EQ(port.IsOpen(), 0);
        EXPECT_TRUE(port.LastFailure().failed);
        EXPECT_EQ(port.LastFailure().text, c.reason) << c.name;
    }
    char byte;
    // On a closed port, Read, Write and SetBaudRate return -1, while Close returns 0 even when
    // repeated.
    EXPECT_EQ(port.Read(&byte, 1), -1) << "closed";
    EXPECT_EQ(port.Write("x", 1), -1);
    EXPECT_EQ(port.SetBaudRate(38400), -1);
    EXPECT_EQ(port.Close(), 0);
    EXPECT_EQ(port.Close(), 0);
}

TEST_F(SerialPortTest, ExclusiveBetweenDevicesAndProcesses) {
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    SerialPort second;
    // The refusal holds whether the same device is named as com1 or by its device path.
    EXPECT_EQ(second.Open("com1", nullptr), -1);
    EXPECT_EQ(second.Open(pty.DevicePath().c_str(), nullptr), -1) << "the same port by path";

    // Another process, root or not, cannot have it either.
    const auto openInChild = [] {
        // _exit ends the child without running the test framework's exit handlers. Exit status 0
        // means the child's open succeeded.
        const pid_t pid = fork();
        if (pid == 0) {
            SerialPort other;
            _exit(other.Open("com1", nullptr) == 0 ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(openInChild(), 1);
    port.Close();
    EXPECT_EQ(openInChild(), 0) << "free again after the close";
    EXPECT_EQ(second.Open("com1", nullptr), 0);
}

// Terminal programs announce the port they use with a lock file; root's TIOCEXCL does not
// keep them out, so the file is what a second program must respect.
TEST_F(SerialPortTest, HonoursAndMakesTheLockFilesOfTerminalPrograms) {
    const std::string locks = folder.File("locks");
    ASSERT_EQ(mkdir(locks.c_str(), 0755), 0);
    ScopedEnv lockDir("ORVEX_LOCK_DIR", locks);
    const std::string lockFile = locks + "/" + PortLockName(pty.DevicePath());
    // The lock name is "LCK.." plus the path after /dev/, with slashes turned into underscores:
    // "/dev/pts/3" becomes "LCK..pts_3".
    EXPECT_EQ(PortLockName("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(PortLockName("/dev/pts/3"), "LCK..pts_3");

    // A live program holds it: refused, and the program is named.
    const pid_t holder = fork();
    // The child sleeps in pause until killed, so its process id stays live while it is written
    // into the lock file.
    if (holder == 0) {
        pause();
        _exit(0);
    }
    WriteFileBytes(lockFile, std::to_string(holder) + "\n");
    EXPECT_EQ(port.Open("com1", nullptr), -1);
    EXPECT_NE(port.LastFailure().text.find("(process " + std::to_string(holder) + ")"),
              std::string::npos)
        << port.LastFailure().text;
    EXPECT_EQ(ReadFileBytes(lockFile), std::to_string(holder) + "\n") << "left alone";

    // The program has ended: its file is stale, and ours takes its place while we hold it.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_EQ(port.Open("com1", nullptr), 0) << port.LastFailure().text;
    char expected[16];
    // Our lock holds the process id right-aligned in ten characters, then a newline: process 4711
    // gives six spaces and "4711\n".
    std::snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(getpid()));
    EXPECT_EQ(ReadFileBytes(lockFile), expected);
    port.Close();
    EXPECT_NE(access(lockFile.c_str(), F_OK), 0) << "removed with the close";

    // Where no lock file can be made, the port still opens.
    ScopedEnv unwritable("ORVEX_LOCK_DIR", folder.File("no-such-folder"));
    // The open goes ahead without a lock file. The port stays open at the end, and the fixture's
    // SerialPort is destroyed with it.
    EXPECT_EQ(port.Open("com1", nullptr), 0);
}

// A lock file may hold the process id as a 4-byte binary integer; one that cannot be read
// says nothing about its holder, so it keeps the port and is never removed.
TEST_F(SerialPortTest, BinaryAndUnreadableLockFilesKeepThePort) {
    const std::string locks = folder.File("locks");
    ASSERT_EQ(mkdir(locks.c_str(), 0755), 0);
    ScopedEnv lockDir("ORVEX_LOCK_DIR", locks);
    const std::string lockFile = locks + "/" + PortLockName(pty.DevicePath());
    const pid_t holder = fork();
    if (holder == 0) {
        pause();
        _exit(0);
    }
    const int32_t binaryPid = holder;
    // These are the four bytes of the holder's id as a native-order int32, not text.
    const std::string binary(reinterpret_cast<const char*>(&binaryPid), sizeof binaryPid);
    const struct {
        std::string content;
        const char* says;
    } cases[] = {
        {binary, "(process "},
        {"", "cannot be read"},
        {"not a number\n", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.content));
        WriteFileBytes(lockFile, c.content);
        // All three contents mark the failure inUse. The binary id names the live process, while
        // empty or non-numeric text is reported as unreadable.
        EXPECT_EQ(port.Open("com1", nullptr), -1);
        EXPECT_TRUE(port.LastFailure().inUse);
        EXPECT_NE(port.LastFailure().text.find(c.says), std::string::npos)
            << port.LastFailure().text;
        EXPECT_EQ(ReadFileBytes(lockFile), c.content) << "left as it was";
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    WriteFileBytes(lockFile, binary);
    // Once the holder is gone, a binary lock naming it is stale like a text one, so the open
    // succeeds.
    EXPECT_EQ(port.Open("com1", nullptr), 0) << "a binary file of an ended program is stale";
    port.Close();

    if (geteuid() != 0) {  // root reads any file
        WriteFileBytes(lockFile, "1\n");
        // Mode 0 makes the file unreadable to a non-root user. Root bypasses file permissions, so
        // this part only runs without root.
        ASSERT_EQ(chmod(lockFile.c_str(), 0), 0);
        EXPECT_EQ(port.Open("com1", nullptr), -1);
        EXPECT_NE(port.LastFailure().text.find("cannot be read"), std::string::npos);
        EXPECT_EQ(access(lockFile.c_str(), F_OK), 0) << "never removed";
    }
}

TEST_F(SerialPortTest, KeepsTheFirst31CharactersOfTheName) {
    const std::string longLink = folder.File(std::string(60, 'p'));
    pty.LinkAs(longLink);
    ASSERT_EQ(port.Open(longLink.c_str(), nullptr), 0);
    // The full 60-character path still opens; only the stored name is cut to 31 characters.
    EXPECT_EQ(port.name(), longLink.substr(0, 31));
}

TEST_F(SerialPortTest, ReadsWithoutWaitingAndWritesCompletely) {
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    char buffer[16];
    const auto start = std::chrono::steady_clock::now();
    // With nothing queued, Read returns 0 at once. WaitForInput returns 0 only after the 30 ms
    // have passed.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0);
    EXPECT_EQ(port.WaitForInput(30), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));

    std::string big(20000, 'x');
    // The values i*7 run through every byte value, zero and newline included, so the receiver's
    // exact match shows Write passes bytes unchanged.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    // The reader starts before Write, so Write can finish even if the 20000 bytes exceed the pty's
    // buffer.
    std::thread peer([&] { EXPECT_EQ(pty.Receive(big.size()), big); });
    EXPECT_EQ(port.Write(big.data(), static_cast<int>(big.size())), static_cast<int>(big.size()));
    peer.join();

    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.Send("hello");
    });
    EXPECT_EQ(port.WaitForInput(3000), 1) << "ends as soon as input is there";
    late.join();
    int queued = -1;
    EXPECT_EQ(port.Ioctl(IoctlGetInQueue, &queued), 0);
    EXPECT_EQ(queued, 5);
    EXPECT_EQ(port.ReadAll(buffer, 5, nullptr, true), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");

    std::atomic<int> expired{1};
    // A flag that is already nonzero makes ReadAll return 0 before it reads anything.
    EXPECT_EQ(port.ReadAll(buffer, 5, &expired, true), 0) << "a raised flag stops at once";
}

TEST_F(SerialPortTest, ReadUntilKeepsEverythingBeforeTheTerminator) {
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    std::string out = "old";
    // Even with an empty terminator, out is replaced rather than appended to, and the call returns
    // 0.
    EXPECT_EQ(port.ReadUntil(out, "", 1000), 0);
    EXPECT_EQ(out, "");

    pty.Send("abc\nrest");
    // The terminator is consumed and not stored; "rest" stays queued for the next call.
    EXPECT_EQ(port.ReadUntil(out, "\n", 1000), 3);
    EXPECT_EQ(out, "abc");
    // A start of the terminator that does not go on is text, not lost.
    pty.Send("\r1\r\r\n");
    // Traced against "\r\n": the lone "\r" before "1" is kept as text, and the "\r" before the
    // "\r\n" is kept too. That gives "rest\r1\r", 7 bytes.
    EXPECT_EQ(port.ReadUntil(out, "\r\n", 1000), 7);
    EXPECT_EQ(out, "rest\r1\r");
    // Without the terminator: what came before the time ran out.
    pty.Send("tail");
    // With no newline in time, the call returns the 4 bytes that came before the 100 ms ran out.
    EXPECT_EQ(port.ReadUntil(out, "\n", 100), 4);
    EXPECT_EQ(out, "tail");
}

TEST_F(SerialPortTest, LineControlsThatAPseudoTerminalRefuses) {
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    // Operations the device has no part in fail without touching the port.
    EXPECT_EQ(port.Ioctl(1, nullptr), -1);
    EXPECT_EQ(port.ClearLines(0), -1);
    EXPECT_EQ(port.SetLines(0x800), -1);
    IoDevice& plain = port;
    // The qualified call runs IoDevice's own Ioctl instead of SerialPort's, and that version
    // answers the queue query with -1.
    EXPECT_EQ(plain.IoDevice::Ioctl(IoctlGetInQueue, nullptr), -1);

    // A pseudo-terminal has no modem lines and counts no line errors: those report -1,
    // and the port stays open and usable.
    int lines = 42;
    EXPECT_EQ(port.GetLines(&lines), -1);
    // A failed GetLines still zeroes the value it was given.
    EXPECT_EQ(lines, 0);
    SerialErrorCounts counts;
    counts.breaks = 9;
    EXPECT_EQ(port.Ioctl(IoctlGetErrorCounts, &counts), -1);
    EXPECT_EQ(counts.breaks, 9) << "a failed query changes nothing";
    EXPECT_NE(port.IsOpen(), 0);
    EXPECT_EQ(port.Write("ok", 2), 2);
    EXPECT_EQ(pty.Receive(2), "ok");

    EXPECT_EQ(port.SetLines(LineDtr | LineRts), -1);
    EXPECT_EQ(port.AssignLines(LineRts), -1);
}

TEST_F(SerialPortTest, BreakLastsAQuarterSecondPerUnitAndAtLeastOne) {
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    struct Case {
        int quarters;
        int atLeastMs;
    };
    // The duration is quarters times 250 ms, with anything below 1 counted as 1: 0 and -3 each
    // take at least 250 ms, and 2 takes at least 500 ms.
    for (const Case c : {Case{0, 250}, Case{-3, 250}, Case{2, 500}}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(port.SendBreak(c.quarters), 0);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(c.atLeastMs))
            << c.quarters;
    }
    const auto start = std::chrono::steady_clock::now();
    // The break requested through Ioctl with no argument also lasts at least one quarter second.
    EXPECT_EQ(port.Ioctl(IoctlSendBreak, nullptr), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

// An instrument that stopped reading must not freeze the program in a write.
TEST_F(SerialPortTest, WriteToALineThatStoppedReadingComesBack) {
    ASSERT_EQ(port.Open("com1", nullptr), 0);
    const std::string flood(4 * 1024 * 1024, 'f');
    // Nothing reads the pty's side, so Write returns a partial count instead of blocking until all
    // 4 MiB are taken.
    const int written = port.Write(flood.data(), static_cast<int>(flood.size()));
    EXPECT_GT(written, 0);
    EXPECT_LT(written, static_cast<int>(flood.size()));
}
