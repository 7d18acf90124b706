// The serial back end for Windows: the system's communication functions on the device
// \\.\COMn, with overlapped reads and writes so that no call waits longer than it means to.

#include <windows.h>
// windows.h first: the multimedia timer header needs its types.
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>

#include "link/port_names.h"
#include "link/serial_backend.h"
#include "link/thread_failure.h"

namespace serial_backend {
namespace {

// A Write that the line does not take within the time its bytes need plus this long gives
// back what went out, so that a peer that holds the line (handshake) cannot freeze the
// program.
constexpr DWORD kWriteStallMs = 5000;
constexpr DWORD kQueueBytes = 4096;
// How long an operation that was told to end may take to do so. A driver that lets it run
// on past this is not waited for: the port is given up instead of the program hanging.
constexpr DWORD kEndOperationMs = 2000;

// One open port. Reads and writes share one overlapped record; the wait for input has a
// record of its own, as it may stay under way between two calls.
struct Port {
    HANDLE file = INVALID_HANDLE_VALUE;
    OVERLAPPED io{};
    OVERLAPPED inputWait{};
    DWORD events = 0;  // where the pending wait for input puts what it saw
    bool waiting = false;
    bool waitUnsupported = false;  // the driver offers no input events: poll the queue
    int baud = 0;
    // What one read brought beyond what its caller wanted. The readers of replies take a
    // byte at a time, so that what follows a reply stays for the next reader; one system
    // call a byte would fall behind a fast line where each call is slow (under Wine).
    char ahead[kQueueBytes];
    DWORD aheadBegin = 0;
    DWORD aheadEnd = 0;
    // The errors the driver reported so far. Reading them clears them in the driver, and
    // the queue is read the same way, so every reading adds to these totals.
    SerialErrorCounts totals;
    // An operation the driver would not end: the system may still write into its record
    // and buffer, so they are never freed, and the port is not used again.
    bool stuck = false;
};

const char kStuckText[] =
    "the serial driver did not end an operation it was told to end; the port cannot be "
    "used until the program is restarted";

// The port behind a handle; null for kNoHandle (SerialPort passes that while closed).
Port* PortOf(Handle handle) {
    return handle == kNoHandle ? nullptr : reinterpret_cast<Port*>(handle);
}

int Fail(bool hungUp, const std::string& text) {
    KeepThreadFailure(DeviceFailure{true, hungUp, false, text, false});
    return -1;
}

// The system's description of `error`, in UTF-8 (the windows show it as such).
std::string ErrorText(DWORD error) {
    wchar_t* wide = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&wide), 0, nullptr);
    std::string text;
    if (length > 0 && wide) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0,
                                             nullptr, nullptr);
        text.resize(static_cast<size_t>(std::max(size, 0)));
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), text.data(), size, nullptr,
                            nullptr);
    }
    if (wide)
        LocalFree(wide);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text.empty() ? "system error " + std::to_string(error) : text;
}

// The errors with which the system answers calls on a port whose device has gone: an
// adapter pulled out, a driver that stopped the port, the far end of a mapped terminal
// closed.
bool MeansHangUp(DWORD error) {
    switch (error) {
        case ERROR_BAD_COMMAND:
        case ERROR_ACCESS_DENIED:
        case ERROR_OPERATION_ABORTED:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_DEVICE_REMOVED:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_NOT_READY:
        case ERROR_GEN_FAILURE:
        case ERROR_BROKEN_PIPE:
        case ERROR_HANDLE_EOF:
            return true;
        default:
            return false;
    }
}

// Fails with the error just met on an open port.
int FailOnPort(DWORD error) {
    return MeansHangUp(error) ? Fail(true, "") : Fail(false, ErrorText(error));
}

// Fails with the error just met in opening a port.
int FailToOpen(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
            return Fail(false, "no such port");
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            // A port is only ever opened for exclusive use: refused access is another
            // program holding it, not a missing right.
            KeepThreadFailure(DeviceFailure{true, false, false, "in use by another program", true});
            return -1;
        default:
            return Fail(false, ErrorText(error));
    }
}

// The 1 ms timer resolution, held while any port is open, so that the short waits of the
// reply readers end on time instead of on the system's default tick of about 16 ms.
std::mutex timerMutex;
int portsOpen = 0;

void PortOpened() {
    const std::lock_guard<std::mutex> lock(timerMutex);
    if (portsOpen++ == 0)
        timeBeginPeriod(1);
}

void PortClosed() {
    const std::lock_guard<std::mutex> lock(timerMutex);
    if (--portsOpen == 0)
        timeEndPeriod(1);
}

// The line settings as the driver takes them. Mark and space parity are sent as no
// parity, as odd and even are the only ones every adapter offers.
DCB LineSettings(const SerialParams& params) {
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = static_cast<DWORD>(params.baud);
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = params.rtsCts ? 1 : 0;
    dcb.fOutxDsrFlow = 0;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = 0;
    dcb.fTXContinueOnXoff = 0;
    dcb.fOutX = params.xonXoff ? 1 : 0;
    dcb.fInX = params.xonXoff ? 1 : 0;
    dcb.fErrorChar = 0;
    dcb.fNull = 0;
    dcb.fRtsControl = params.rtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = 0;
    dcb.XonLim = 3072;
    dcb.XoffLim = 3072;
    dcb.ByteSize = params.dataBits;
    dcb.Parity = params.parity == ParityOdd    ? ODDPARITY
                 : params.parity == ParityEven ? EVENPARITY
                                               : NOPARITY;
    dcb.StopBits = params.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.ErrorChar = 0;
    dcb.EofChar = 0;
    dcb.EvtChar = 0;
    return dcb;
}

// Reads the driver's error flags and queue state (which clears the flags) and adds the
// flags to the port's totals. False, with the failure noted, when the port cannot say.
bool ReadState(Port& port, COMSTAT* status = nullptr) {
    DWORD errors = 0;
    COMSTAT scratch{};
    if (!ClearCommError(port.file, &errors, status ? status : &scratch)) {
        FailOnPort(GetLastError());
        return false;
    }
    port.totals.breaks += (errors & CE_BREAK) ? 1 : 0;
    port.totals.framingErrors += (errors & CE_FRAME) ? 1 : 0;
    port.totals.overruns += (errors & (CE_OVERRUN | CE_RXOVER)) ? 1 : 0;
    port.totals.parityErrors += (errors & CE_RXPARITY) ? 1 : 0;
    return true;
}

// Ends the operation under way on `record`; once this returns true the system no longer
// writes into it or into the operation's buffer. `*done` receives what the operation moved
// before it ended. False, with the failure noted, when it failed for another reason or the
// driver did not end it in time (the port is then stuck). Every wait here is bounded: a
// driver that ignores the cancel must not hang the program.
bool EndOperation(Port& port, OVERLAPPED& record, DWORD* done) {
    CancelIoEx(port.file, &record);
    if (WaitForSingleObject(record.hEvent, kEndOperationMs) != WAIT_OBJECT_0) {
        port.stuck = true;
        Fail(false, kStuckText);
        return false;
    }
    if (GetOverlappedResult(port.file, &record, done, FALSE) ||
        GetLastError() == ERROR_OPERATION_ABORTED)
        return true;
    FailOnPort(GetLastError());
    return false;
}

// A pending WaitCommEvent ends when the event mask changes, which some drivers honour
// where they ignore a cancel; the mask is set again for the next wait.
void EndInputWait(Port& port) {
    DWORD unused = 0;
    if (port.waiting) {
        SetCommMask(port.file, 0);
        EndOperation(port, port.inputWait, &unused);
        if (!port.stuck && !port.waitUnsupported)
            SetCommMask(port.file, EV_RXCHAR);
    }
    port.waiting = false;
}

void Release(Port* port) {
    EndInputWait(*port);
    if (port->stuck) {
        // Closing the handle ends what can be ended; the record stays, as the system may
        // still write into it.
        CloseHandle(port->file);
        return;
    }
    if (port->inputWait.hEvent)
        CloseHandle(port->inputWait.hEvent);
    if (port->io.hEvent)
        CloseHandle(port->io.hEvent);
    if (port->file != INVALID_HANDLE_VALUE)
        CloseHandle(port->file);
    delete port;
}

// Arms a wait for the next character to arrive. False when the driver refuses.
bool ArmInputWait(Port& port) {
    if (port.waiting)
        return true;
    port.events = 0;
    ResetEvent(port.inputWait.hEvent);
    if (WaitCommEvent(port.file, &port.events, &port.inputWait))
        return true;  // a character came at once: the queue check that follows sees it
    if (GetLastError() != ERROR_IO_PENDING)
        return false;
    port.waiting = true;
    return true;
}

}  // namespace

int Open(const std::string& name, const SerialParams& params, Handle* handle) {
    const std::string path = PortDevicePath(name);
    if (path.empty())
        return Fail(false, "no such port");
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FailToOpen(GetLastError());
    Port* port = new Port;
    port->file = file;
    port->baud = params.baud;
    DCB dcb = LineSettings(params);
    if (!SetCommState(file, &dcb)) {
        Fail(false, "the line parameters were refused");
        Release(port);
        return -2;
    }
    port->io.hEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    port->inputWait.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!port->io.hEvent || !port->inputWait.hEvent) {
        Fail(false, ErrorText(GetLastError()));
        Release(port);
        return -3;
    }
    // Reads return at once with what has arrived; writes are bounded by Write itself.
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
    if (!SetCommTimeouts(file, &timeouts)) {
        Fail(false, ErrorText(GetLastError()));
        Release(port);
        return -5;
    }
    if (!SetupComm(file, kQueueBytes, kQueueBytes)) {
        Fail(false, ErrorText(GetLastError()));
        Release(port);
        return -6;
    }
    port->waitUnsupported = !SetCommMask(file, EV_RXCHAR);
    // What an earlier user of the port left to be sent is not for us; what waits to be
    // read is left for the first exchange, which drops it and says so.
    PurgeComm(file, PURGE_TXCLEAR);
    ReadState(*port);
    port->totals = SerialErrorCounts{};
    PortOpened();
    *handle = reinterpret_cast<Handle>(port);
    return 0;
}

void Close(Handle handle) {
    Port* port = PortOf(handle);
    if (!port)
        return;
    Release(port);
    PortClosed();
}

int Read(Handle handle, void* buffer, int count) {
    if (!PortOf(handle))
        return Fail(false, "the port is closed");
    Port& port = *PortOf(handle);
    if (port.stuck)
        return Fail(false, kStuckText);
    if (count == 0)
        return 0;
    if (port.aheadBegin == port.aheadEnd) {
        // Only what has arrived is asked for, so the read completes at once. Looking
        // first also shows a device that has gone: some drivers keep answering reads with
        // nothing then, and only the state query fails.
        COMSTAT status{};
        if (!ReadState(port, &status))
            return -1;
        if (status.cbInQue == 0)
            return 0;
        DWORD done = 0;
        const DWORD want = std::min<DWORD>(status.cbInQue, sizeof port.ahead);
        if (!ReadFile(port.file, port.ahead, want, &done, &port.io)) {
            const DWORD error = GetLastError();
            if (error != ERROR_IO_PENDING)
                return FailOnPort(error);
            // Should a driver keep the read pending all the same, it is ended here, so
            // nothing is written after this returns; what it had placed counts.
            if (!EndOperation(port, port.io, &done))
                return -1;
        }
        port.aheadBegin = 0;
        port.aheadEnd = done;
    }
    const DWORD n = std::min<DWORD>(static_cast<DWORD>(count), port.aheadEnd - port.aheadBegin);
    std::memcpy(buffer, port.ahead + port.aheadBegin, n);
    port.aheadBegin += n;
    return static_cast<int>(n);
}

int Write(Handle handle, const void* buffer, int count) {
    if (!PortOf(handle))
        return Fail(false, "the port is closed");
    Port& port = *PortOf(handle);
    if (port.stuck)
        return Fail(false, kStuckText);
    if (count == 0)
        return 0;
    DWORD done = 0;
    if (WriteFile(port.file, buffer, static_cast<DWORD>(count), &done, &port.io))
        return static_cast<int>(done);
    const DWORD error = GetLastError();
    if (error != ERROR_IO_PENDING)
        return FailOnPort(error);
    // The time the bytes need on the line (ten bits a character), with room for a peer
    // that pauses the line for a while.
    const DWORD lineMs =
        static_cast<DWORD>(static_cast<long long>(count) * 10000 / std::max(port.baud, 1));
    const ULONGLONG deadline = GetTickCount64() + lineMs + kWriteStallMs;
    if (WaitForSingleObject(port.io.hEvent, lineMs + kWriteStallMs) == WAIT_OBJECT_0) {
        // The driver has taken every byte (the event is set, so this does not wait).
        if (!GetOverlappedResult(port.file, &port.io, &done, FALSE))
            return FailOnPort(GetLastError());
        // They are on the line once its output queue is empty; FlushFileBuffers would
        // wait for that without end on a line whose handshake holds.
        for (;;) {
            COMSTAT status{};
            if (!ReadState(port, &status))
                return -1;
            if (status.cbOutQue == 0)
                return static_cast<int>(done);
            if (GetTickCount64() >= deadline) {
                // Stalled in the driver: what it still holds is thrown away rather than
                // sent at some later moment into whatever comes next.
                PurgeComm(port.file, PURGE_TXABORT | PURGE_TXCLEAR);
                return static_cast<int>(done - std::min(done, status.cbOutQue));
            }
            Sleep(1);
        }
    }
    // Stalled: what went out so far is the result, and the record is free again.
    if (!EndOperation(port, port.io, &done) && (port.stuck || done == 0))
        return -1;
    PurgeComm(port.file, PURGE_TXCLEAR);
    return static_cast<int>(done);
}

int WaitForInput(Handle handle, int timeoutMs) {
    if (!PortOf(handle))
        return Fail(false, "the port is closed");
    Port& port = *PortOf(handle);
    if (port.stuck)
        return Fail(false, kStuckText);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The driver's event for a received character ends a wait at once where it comes on
    // time; the queue is looked at every millisecond besides, as some drivers announce
    // late or never (Wine's ends such a wait unasked on a pseudo-terminal). Under the
    // 1 ms timer resolution held while the port is open, an answer is seen within about a
    // millisecond of its arrival either way.
    if (port.aheadBegin != port.aheadEnd)
        return 1;
    for (;;) {
        COMSTAT status{};
        if (!ReadState(port, &status))
            return -1;
        if (status.cbInQue > 0)
            return 1;
        if (std::chrono::steady_clock::now() >= end)
            return 0;
        if (!port.waitUnsupported && !ArmInputWait(port))
            port.waitUnsupported = true;
        if (!port.waiting) {
            Sleep(1);
            continue;
        }
        if (WaitForSingleObject(port.inputWait.hEvent, 1) != WAIT_OBJECT_0)
            continue;
        port.waiting = false;
        DWORD unused = 0;
        // A failed wait on a port that still answers (the state is read next) is a driver
        // that cannot wait: the queue alone is watched from then on.
        if (!GetOverlappedResult(port.file, &port.inputWait, &unused, FALSE))
            port.waitUnsupported = true;
    }
}

int SwitchLine(Handle handle, int line, bool on) {
    if (!PortOf(handle))
        return -1;
    const DWORD function = line == LineDtr ? (on ? SETDTR : CLRDTR) : (on ? SETRTS : CLRRTS);
    return EscapeCommFunction(PortOf(handle)->file, function) ? 0 : -1;
}

int GetInputLines(Handle handle, int* lines) {
    DWORD status = 0;
    if (!PortOf(handle) || !GetCommModemStatus(PortOf(handle)->file, &status))
        return -1;
    *lines = 0;
    if (status & MS_CTS_ON)
        *lines |= LineCts;
    if (status & MS_DSR_ON)
        *lines |= LineDsr;
    if (status & MS_RING_ON)
        *lines |= LineRing;
    if (status & MS_RLSD_ON)
        *lines |= LineDcd;
    return 0;
}

int SetBreak(Handle handle, bool on) {
    if (!PortOf(handle))
        return -1;
    const HANDLE file = PortOf(handle)->file;
    return (on ? SetCommBreak(file) : ClearCommBreak(file)) ? 0 : -1;
}

int SetBaudRate(Handle handle, int baud) {
    if (!PortOf(handle))
        return Fail(false, "the port is closed");
    Port& port = *PortOf(handle);
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    if (!GetCommState(port.file, &dcb))
        return -1;
    dcb.BaudRate = static_cast<DWORD>(baud);
    if (!SetCommState(port.file, &dcb))
        return -1;
    port.baud = baud;
    return 0;
}

int GetErrorTotals(Handle handle, SerialErrorCounts* totals) {
    if (!PortOf(handle))
        return Fail(false, "the port is closed");
    Port& port = *PortOf(handle);
    if (!ReadState(port))
        return -1;
    *totals = port.totals;
    return 0;
}

int GetInputQueue(Handle handle, int* bytes) {
    COMSTAT status{};
    if (!PortOf(handle) || !ReadState(*PortOf(handle), &status))
        return -1;
    const Port& port = *PortOf(handle);
    *bytes = static_cast<int>(
        std::min<DWORD>(status.cbInQue + (port.aheadEnd - port.aheadBegin), INT_MAX));
    return 0;
}

DeviceFailure LastFailure() {
    return ThreadFailure();
}

}  // namespace serial_backend
