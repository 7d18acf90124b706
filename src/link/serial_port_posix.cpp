// The serial back end for POSIX systems with termios, as on Linux.

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "link/port_lock.h"
#include "link/port_names.h"
#include "link/port_presence.h"
#include "link/serial_backend.h"
#include "link/thread_failure.h"

namespace serial_backend {
namespace {

// A Write may take the time its bytes need on the line plus this long, and ends sooner
// when the line takes nothing for this long: a peer that stops reading, or a handshake
// that holds the line, cannot freeze the program.
constexpr int kWriteGraceMs = 5000;
// Longest wait for room in the output queue before trying again. Some terminals (pseudo-
// terminals among them) announce new room late, so the writer looks again on its own.
constexpr int kWriteWaitMs = 10;

using Clock = std::chrono::steady_clock;

int Fd(Handle handle) {
    return static_cast<int>(handle);
}

int Fail(bool hungUp, const std::string& text) {
    KeepThreadFailure(DeviceFailure{true, hungUp, false, text, false});
    return -1;
}

// An open that met a port another program holds.
int FailInUse(const std::string& text) {
    KeepThreadFailure(DeviceFailure{true, false, false, text, true});
    return -1;
}

// Fails with the system's text for the error just met.
int FailWithErrno() {
    const int error = errno;
    KeepThreadFailure(DeviceFailure{true, false, error == EACCES || error == EPERM,
                                    std::strerror(error), error == EBUSY});
    return -1;
}

// The lock files this program made, by the descriptor of the port they guard.
std::mutex locksMutex;
std::map<int, std::string> lockFiles;
// How each open port's line was set before we set it, so that closing leaves it as it was.
std::map<int, termios> linesBefore;

bool SpeedOf(int baud, speed_t* speed) {
    switch (baud) {
        case 1200:
            *speed = B1200;
            return true;
        case 2400:
            *speed = B2400;
            return true;
        case 4800:
            *speed = B4800;
            return true;
        case 9600:
            *speed = B9600;
            return true;
        case 19200:
            *speed = B19200;
            return true;
        case 38400:
            *speed = B38400;
            return true;
        case 57600:
            *speed = B57600;
            return true;
        case 115200:
            *speed = B115200;
            return true;
        case 230400:
            *speed = B230400;
            return true;
        case 460800:
            *speed = B460800;
            return true;
        case 921600:
            *speed = B921600;
            return true;
        default:
            return false;
    }
}

bool Configure(int fd, const SerialParams& params) {
    termios tio;
    speed_t speed;
    if (tcgetattr(fd, &tio) != 0 || !SpeedOf(params.baud, &speed))
        return false;
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    switch (params.dataBits) {
        case 5:
            tio.c_cflag |= CS5;
            break;
        case 6:
            tio.c_cflag |= CS6;
            break;
        case 7:
            tio.c_cflag |= CS7;
            break;
        case 8:
            tio.c_cflag |= CS8;
            break;
        default:
            return false;
    }
    // Mark and space parity are sent as no parity, as odd and even are the only ones
    // every adapter offers.
    if (params.parity == ParityOdd)
        tio.c_cflag |= PARENB | PARODD;
    else if (params.parity == ParityEven)
        tio.c_cflag |= PARENB;
    if (params.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (params.rtsCts)
        tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (params.xonXoff)
        tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VSTART] = 0x11;
    tio.c_cc[VSTOP] = 0x13;
    // Reads return at once with what has arrived.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

bool HungUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

}  // namespace

int Open(const std::string& name, const SerialParams& params, Handle* handle) {
    const std::string path = PortDevicePath(name);
    if (path.empty())
        return Fail(false, "no such port");
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FailWithErrno();
    if (!isatty(fd)) {
        ::close(fd);
        return Fail(false, "not a serial device");
    }
    // flock holds between programs that use it, root's included; TIOCEXCL keeps out every
    // other open but root's; the lock files are how terminal programs announce a port.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return FailInUse("in use by another program");
    }
    std::string lockFile, holder;
    if (!TakePortLock(FollowedDevicePath(path), lockFile, holder)) {
        ::close(fd);
        return FailInUse("in use by " + holder);
    }
    {
        const std::lock_guard<std::mutex> lock(locksMutex);
        lockFiles[fd] = lockFile;
        termios before{};
        if (tcgetattr(fd, &before) == 0)
            linesBefore[fd] = before;
    }
    ioctl(fd, TIOCEXCL);
    if (!Configure(fd, params)) {
        Fail(false, "the line parameters were refused");
        Close(fd);
        return -2;
    }
    // Data terminal ready and request to send on, as an instrument that watches them
    // expects of a ready computer; a terminal without modem lines just refuses.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &lines);
    // What waits to be read is left for the first exchange, which drops it and says so.
    tcflush(fd, TCOFLUSH);
    *handle = fd;
    return 0;
}

void Close(Handle handle) {
    const int fd = Fd(handle);
    if (fd < 0)
        return;
    // The exclusive mark outlives this descriptor when someone else keeps the terminal
    // open (a simulator holding its pseudo-terminal); the next open must not find it.
    ioctl(fd, TIOCNXCL);
    std::string lockFile;
    {
        const std::lock_guard<std::mutex> lock(locksMutex);
        if (const auto before = linesBefore.find(fd); before != linesBefore.end()) {
            tcsetattr(fd, TCSANOW, &before->second);
            linesBefore.erase(before);
        }
        ::close(fd);
        const auto found = lockFiles.find(fd);
        if (found == lockFiles.end())
            return;
        lockFile = found->second;
        lockFiles.erase(found);
    }
    ReleasePortLock(lockFile);
}

int Read(Handle handle, void* buffer, int count) {
    if (count == 0)
        return 0;
    const ssize_t n = ::read(Fd(handle), buffer, static_cast<size_t>(count));
    if (n > 0)
        return static_cast<int>(n);
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        // A pulled adapter or a closed far end reads as an I/O error after a hang-up.
        return HungUp(Fd(handle)) ? Fail(true, "") : FailWithErrno();
    }
    // A raw terminal reads nothing both when nothing has come and when the line has hung
    // up (an adapter pulled, the other end of a pseudo-terminal closed); only the hang-up
    // shows in poll.
    return HungUp(Fd(handle)) ? Fail(true, "") : 0;
}

namespace {

int MsUntil(Clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

// The baud rate the terminal is set to; 0 when it cannot say.
int BaudOf(int fd) {
    termios tio;
    if (tcgetattr(fd, &tio) != 0)
        return 0;
    const speed_t speed = cfgetospeed(&tio);
    for (const int baud : kStandardBaudRates) {
        speed_t known;
        if (SpeedOf(baud, &known) && known == speed)
            return baud;
    }
    return 0;
}

// How long `count` bytes take on the line: start bit, data bits, parity and stop bits each.
std::chrono::milliseconds LineTime(int fd, int count) {
    termios tio;
    const int baud = BaudOf(fd);
    if (baud <= 0 || tcgetattr(fd, &tio) != 0)
        return std::chrono::milliseconds(0);
    const int dataBits = (tio.c_cflag & CSIZE) == CS5   ? 5
                         : (tio.c_cflag & CSIZE) == CS6 ? 6
                         : (tio.c_cflag & CSIZE) == CS7 ? 7
                                                        : 8;
    const long long bits =
        1 + dataBits + ((tio.c_cflag & PARENB) ? 1 : 0) + ((tio.c_cflag & CSTOPB) ? 2 : 1);
    return std::chrono::milliseconds(bits * count * 1000 / baud + 1);
}

// Bytes the driver still holds to send; 0 when it cannot say (then it holds none that can
// be waited for).
int OutputQueued(int fd) {
    int queued = 0;
    return ioctl(fd, TIOCOUTQ, &queued) == 0 ? std::max(queued, 0) : 0;
}

// The end of a write: its deadline, or kWriteGraceMs after the line last took a byte.
class WriteLimit {
  public:
    explicit WriteLimit(Clock::time_point deadline) : deadline(deadline) { Moved(); }
    void Moved() { stalledAt = Clock::now() + std::chrono::milliseconds(kWriteGraceMs); }
    int MsLeft() const { return MsUntil(std::min(deadline, stalledAt)); }

  private:
    Clock::time_point deadline;
    Clock::time_point stalledAt;
};

// Waits until the driver has sent what it was given, within `limit`. tcdrain would wait
// without end on a line whose handshake holds.
bool DrainWithin(int fd, int baud, WriteLimit& limit) {
    int before = -1;
    for (;;) {
        const int queued = OutputQueued(fd);
        if (queued == 0)
            return true;
        if (queued != before)
            limit.Moved();
        before = queued;
        const int left = limit.MsLeft();
        if (left == 0)
            return false;
        // About the time the rest needs, so the wait ends soon after the line is done.
        const int needMs = baud > 0 ? static_cast<int>(10LL * queued * 1000 / baud) : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(needMs, 1, left)));
    }
}

}  // namespace

int Write(Handle handle, const void* buffer, int count) {
    const int fd = Fd(handle);
    const char* bytes = static_cast<const char*>(buffer);
    WriteLimit limit(Clock::now() + LineTime(fd, count) + std::chrono::milliseconds(kWriteGraceMs));
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            limit.Moved();
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return done > 0 ? done : HungUp(fd) ? Fail(true, "") : FailWithErrno();
        const int left = limit.MsLeft();
        if (left == 0)
            break;
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, std::min(left, kWriteWaitMs));
        if (ready < 0 && errno != EINTR)
            return done > 0 ? done : FailWithErrno();
        if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return done > 0 ? done : Fail(true, "");
    }
    if (done == count && DrainWithin(fd, BaudOf(fd), limit))
        return done;
    // Stalled. What the driver still holds is thrown away rather than sent at some later
    // moment into whatever comes next; the result counts only what went out.
    const int queued = OutputQueued(fd);
    tcflush(fd, TCOFLUSH);
    return std::max(0, done - queued);
}

int WaitForInput(Handle handle, int timeoutMs) {
    pollfd p{Fd(handle), POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (ready < 0)
        return errno == EINTR ? 0 : FailWithErrno();
    if (ready == 0)
        return 0;
    if (p.revents & POLLNVAL)
        return Fail(false, std::strerror(EBADF));
    return p.revents & (POLLHUP | POLLERR) ? Fail(true, "") : 1;
}

int SwitchLine(Handle handle, int line, bool on) {
    int bits = line == LineDtr ? TIOCM_DTR : TIOCM_RTS;
    return ioctl(Fd(handle), on ? TIOCMBIS : TIOCMBIC, &bits) == 0 ? 0 : -1;
}

int GetInputLines(Handle handle, int* lines) {
    int bits = 0;
    if (ioctl(Fd(handle), TIOCMGET, &bits) != 0)
        return -1;
    *lines = 0;
    if (bits & TIOCM_CTS)
        *lines |= LineCts;
    if (bits & TIOCM_DSR)
        *lines |= LineDsr;
    if (bits & TIOCM_RNG)
        *lines |= LineRing;
    if (bits & TIOCM_CAR)
        *lines |= LineDcd;
    return 0;
}

int SetBreak(Handle handle, bool on) {
    return ioctl(Fd(handle), on ? TIOCSBRK : TIOCCBRK) == 0 ? 0 : -1;
}

int SetBaudRate(Handle handle, int baud) {
    const int fd = Fd(handle);
    termios tio;
    speed_t speed;
    if (!SpeedOf(baud, &speed) || tcgetattr(fd, &tio) != 0)
        return -1;
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return -1;
    return tcsetattr(fd, TCSANOW, &tio) == 0 ? 0 : -1;
}

int GetErrorTotals(Handle handle, SerialErrorCounts* totals) {
    serial_icounter_struct icount{};
    if (ioctl(Fd(handle), TIOCGICOUNT, &icount) != 0)
        return -1;
    totals->breaks = icount.brk;
    totals->framingErrors = icount.frame;
    totals->overruns = icount.overrun + icount.buf_overrun;
    totals->parityErrors = icount.parity;
    return 0;
}

int GetInputQueue(Handle handle, int* bytes) {
    int n = 0;
    if (ioctl(Fd(handle), TIOCINQ, &n) != 0)
        return -1;
    *bytes = n;
    return 0;
}

DeviceFailure LastFailure() {
    return ThreadFailure();
}

}  // namespace serial_backend
