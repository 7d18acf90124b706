#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include "link/serial_params.h"

// Why a device call failed: the line went away (a pulled adapter, a peer that hung up),
// or the system reported an error, in its own words.
struct DeviceFailure {
    bool failed = false;
    bool hungUp = false;
    bool accessDenied = false;  // the user may not use the device
    std::string text;           // the system's description; empty for a hang-up
    bool inUse = false;         // an open met a port that another program holds
};

// A byte-stream device. Failures are negative return values, never exceptions.
class IoDevice {
  public:
    // Closes the device; closing a closed one does nothing. Returns 0.
    virtual int Close() = 0;
    // Opens the named device. `params` null keeps the parameters the device holds.
    // Returns 0 or a negative code (see SerialPort).
    virtual int Open(const char* name, const SerialParams* params) = 0;
    virtual ~IoDevice() = default;
    // Device-specific queries; the plain device knows none and returns -1.
    virtual int Ioctl(int command, void* argument);
    // Nonzero while open.
    virtual int IsOpen() = 0;
    // Places up to `count` bytes that have already arrived into `buffer`; never waits.
    // Returns the number placed, 0 when nothing was waiting, -1 on error or when closed.
    virtual int Read(void* buffer, int count) = 0;
    // Reads until the `terminator` sequence has been seen or `timeoutMs` have passed.
    // `out` receives the bytes before the terminator (the terminator itself is not kept);
    // returns their number. An empty or null terminator returns 0 at once.
    virtual int ReadUntil(std::string& out, const char* terminator, int timeoutMs);
    // Writes `count` bytes and returns once they are written out. Returns the number
    // written, or -1 on error. A line that takes nothing for seconds ends the call with
    // what was written so far, so a stalled peer never blocks for ever.
    virtual int Write(const void* buffer, int count) = 0;

    // Waits up to `timeoutMs` for input to arrive. Returns 1 when input is waiting,
    // 0 when the time passed without any, -1 on error (closed device, hang-up). Every
    // reply reader pauses here, so a pause ends as soon as the first byte is there.
    // The plain device cannot tell: it sleeps the time and returns 0.
    virtual int WaitForInput(int timeoutMs);

    // What made the last failed Open, Read, Write or WaitForInput fail; `failed` is false
    // when nothing has failed since the device was opened. The plain device keeps nothing.
    virtual DeviceFailure LastFailure() const { return {}; }

    // Transfer exactly `count` bytes unless stopped: by a raised `expiredFlag` (when
    // given) or a failed Read/Write. With `pause`, a call that moved nothing waits a
    // little before the next. Return the number of bytes transferred.
    int ReadAll(void* buffer, int count, const std::atomic<int>* expiredFlag, bool pause);
    int WriteAll(const void* buffer, int count, const std::atomic<int>* expiredFlag, bool pause);

    // An exchange that stopped waiting before its answer came leaves the answer owed: the
    // instrument may still send it. The device keeps that, as it outlives its exchanges,
    // so that the next one waits for the line to go quiet until `until` before it writes
    // (see quiet_line.h). Settled once that wait is over.
    using TimePoint = std::chrono::steady_clock::time_point;
    void OweAnswer(TimePoint until) { owedUntil_ = std::max(owedUntil_, until); }
    TimePoint AnswerOwedUntil() const { return owedUntil_; }
    void SettleAnswer() { owedUntil_ = TimePoint{}; }

  private:
    TimePoint owedUntil_{};
};
