/*
 * SerialPort hands all platform work to the serial back end through one handle, and keeps the line
 * parameters, the device name, an optional byte trace, the error counters and the last failure.
 * Open must succeed before reads, writes and queries mean anything. Read, Write and WaitForInput
 * pass the back end's result through Noted, so failure_ always holds the reason for the latest
 * failure. The error queries compare the driver's running totals with the snapshot taken at the
 * last reading, and turn each change into a count of one.
 */
#include "link/serial_port.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "link/link_trace.h"
#include "link/serial_backend.h"
#include "link/timeout_timer.h"

namespace backend = serial_backend;

bool IsStandardBaudRate(int baud) {
    return std::find(std::begin(kStandardBaudRates), std::end(kStandardBaudRates), baud) !=
           std::end(kStandardBaudRates);
}

SerialPort::~SerialPort() {
    Close();
}

int SerialPort::Close() {
    if (handle_ != backend::kNoHandle) {
        backend::Close(handle_);
        handle_ = backend::kNoHandle;
    }
    return 0;
}

// Closes first, so a reopen never leaks the old handle. Parameters are replaced only when given;
// otherwise the previous ones are used again.
int SerialPort::Open(const char* name, const SerialParams* params) {
    Close();
    if (params)
        params_ = *params;
    const std::string fullName = name ? name : "";
    // An answer owed by the instrument on another port is not this one's.
    if (fullName.substr(0, kMaxNameLength) != name_)
        SettleAnswer();
    backend::Handle handle = backend::kNoHandle;
    failure_ = DeviceFailure{};
    const int result = backend::Open(fullName, params_, &handle);
    if (result < 0)
        failure_ = backend::LastFailure();
    // A port that cannot be had at all leaves name_ unchanged. Other failures, such as -2 for
    // refused parameters, record the new name but leave the device closed.
    if (result == -1)
        return -1;
    name_ = fullName.substr(0, kMaxNameLength);
    if (result < 0)
        return result;
    handle_ = handle;
    if (trace_)
        trace_->Opened(name_);
    // Counters start again from zero at each open.
    counts_ = SerialErrorCounts{};
    // Errors the driver counted before this open are not ours.
    if (backend::GetErrorTotals(handle_, &driverTotals_) < 0)
        driverTotals_ = SerialErrorCounts{};
    return 0;
}

int SerialPort::IsOpen() {
    return handle_ != backend::kNoHandle ? 1 : 0;
}

int SerialPort::Read(void* buffer, int count) {
    if (!IsOpen() || count < 0)
        return -1;
    // Zero means nothing had arrived. Only bytes actually moved are traced.
    const int n = Noted(backend::Read(handle_, buffer, count));
    if (trace_ && n > 0)
        trace_->Record(name_, TraceDirection::In, buffer, static_cast<size_t>(n));
    return n;
}

int SerialPort::Write(const void* buffer, int count) {
    if (!IsOpen() || count < 0)
        return -1;
    const int n = Noted(backend::Write(handle_, buffer, count));
    if (trace_ && n > 0)
        trace_->Record(name_, TraceDirection::Out, buffer, static_cast<size_t>(n));
    return n;
}

int SerialPort::WaitForInput(int timeoutMs) {
    if (!IsOpen())
        return -1;
    return Noted(backend::WaitForInput(handle_, timeoutMs));
}

int SerialPort::Noted(int result) {
    if (result < 0)
        failure_ = backend::LastFailure();
    return result;
}

bool SerialPort::ReadErrorState(SerialErrorCounts& present) {
    SerialErrorCounts totals;
    if (!IsOpen() || backend::GetErrorTotals(handle_, &totals) < 0)
        return false;
    // Each error becomes a flag of 0 or 1. For example, break totals going from 3 to 5 give
    // present.breaks 1, and counts_.breaks rises by 1, not by 2.
    present.breaks = totals.breaks != driverTotals_.breaks;
    present.framingErrors = totals.framingErrors != driverTotals_.framingErrors;
    present.overruns = totals.overruns != driverTotals_.overruns;
    present.parityErrors = totals.parityErrors != driverTotals_.parityErrors;
    driverTotals_ = totals;
    counts_.breaks += present.breaks;
    counts_.framingErrors += present.framingErrors;
    counts_.overruns += present.overruns;
    counts_.parityErrors += present.parityErrors;
    return true;
}

int SerialPort::Ioctl(int command, void* argument) {
    if (command == IoctlSendBreak)
        return SendBreak(0);
    // Only commands 256 to 261 with a non-null argument are accepted; 0 was handled above.
    if (command < IoctlGetErrorCounts || command > IoctlGetInQueue || !argument)
        return -1;
    SerialErrorCounts present;
    // The queue length does not depend on the error state, which some devices (pseudo-
    // terminals) cannot give; that state is still read, as reading it clears it.
    const bool errorsRead = ReadErrorState(present);
    // The queue length is answered even when the error state could not be read.
    if (command == IoctlGetInQueue)
        return backend::GetInputQueue(handle_, static_cast<int*>(argument));
    if (!errorsRead)
        return -1;
    int* value = static_cast<int*>(argument);
    switch (command) {
        // The argument is taken as a SerialErrorCounts pointer here, and as an int pointer for the
        // other commands.
        case IoctlGetErrorCounts:
            *static_cast<SerialErrorCounts*>(argument) = counts_;
            return 0;
        case IoctlGetBreak:
            *value = present.breaks;
            return 0;
        case IoctlGetFramingError:
            *value = present.framingErrors;
            return 0;
        case IoctlGetOverrun:
            *value = present.overruns;
            return 0;
        case IoctlGetParityError:
            *value = present.parityErrors;
            return 0;
        default:  // IoctlGetInQueue
            return backend::GetInputQueue(handle_, value);
    }
}

int SerialPort::AssignLines(int mask) {
    // The DTR result is dropped; only the RTS change decides the result.
    backend::SwitchLine(handle_, LineDtr, (mask & LineDtr) != 0);
    return backend::SwitchLine(handle_, LineRts, (mask & LineRts) != 0) < 0 ? -1 : 0;
}

int SerialPort::SwitchLines(int mask, bool on) {
    // Stays -1 when the mask names neither line. With both lines named, only the RTS result
    // counts: a DTR failure followed by RTS success gives 0.
    int result = -1;
    if (mask & LineDtr)
        result = backend::SwitchLine(handle_, LineDtr, on);
    if (mask & LineRts)
        result = backend::SwitchLine(handle_, LineRts, on);
    return result < 0 ? -1 : 0;
}

int SerialPort::ClearLines(int mask) {
    return SwitchLines(mask, false);
}
int SerialPort::SetLines(int mask) {
    return SwitchLines(mask, true);
}

int SerialPort::GetLines(int* state) {
    if (!state)
        return -1;
    *state = 0;
    int lines = 0;
    if (backend::GetInputLines(handle_, &lines) < 0)
        return -1;
    *state = lines & (LineCts | LineDsr | LineRing | LineDcd);
    return 0;
}

int SerialPort::DescribeSettings(char* buffer, int size) {
    if (!buffer || size <= 0)
        return -1;
    // snprintf returns the length the full text would need. "1N8 19200 com1" has 14 characters, so
    // it needs a size of at least 15; anything smaller gives -1.
    const int length =
        std::snprintf(buffer, static_cast<size_t>(size), "%i%c%i %i %s", params_.stopBits,
                      ParityLetter(params_.parity), params_.dataBits, params_.baud, name_.c_str());
    return length < size ? length : -1;
}

int SerialPort::SendBreak(int quarterSeconds) {
    if (quarterSeconds <= 0)
        quarterSeconds = 1;
    // Caps the count so that multiplying by 250 cannot overflow an int. A count of 0 or less
    // becomes 1, which is 250 ms.
    quarterSeconds = std::min(quarterSeconds, INT_MAX / 250);
    if (backend::SetBreak(handle_, true) < 0)
        return -1;
    SleepMs(quarterSeconds * 250);
    return backend::SetBreak(handle_, false) < 0 ? -1 : 0;
}

int SerialPort::SetBaudRate(int baud) {
    // The rate is checked against the table before the back end is asked. params_ changes only
    // when the change succeeds.
    if (!IsStandardBaudRate(baud) || backend::SetBaudRate(handle_, baud) < 0)
        return -1;
    params_.baud = baud;
    return 0;
}
