#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// One-shot millisecond timer for the waits on the instrument. The waiting code stays on
// its own thread and looks at the flag; the timer's worker only raises it. The flag rises
// once more than `timeoutMs` milliseconds have passed since Start, never for a timer that
// was stopped first.
//
// Calling order: set the flag to 0, construct the timer with it, Start, look at the flag
// while working, then Stop (or destroy the timer) whether or not the flag rose.
class TimeoutTimer {
  public:
    // Called on the worker thread at expiry, with a null argument, before the flag rises.
    using Callback = void (*)(void*);
    // A wrapping 32-bit millisecond counter. Tests hand in one that wraps during a wait;
    // null uses the steady clock.
    using TickSource = uint32_t (*)();

    // A duration of 0 or less counts as 1 ms. The flag is left as the caller set it.
    explicit TimeoutTimer(int timeoutMs, std::atomic<int>* expiredFlag = nullptr,
                          Callback callback = nullptr, TickSource ticks = nullptr);
    // Stops first, so the flag of a destroyed timer never rises.
    ~TimeoutTimer();

    TimeoutTimer(const TimeoutTimer&) = delete;
    TimeoutTimer& operator=(const TimeoutTimer&) = delete;

    // Starts the worker; a worker still running from an earlier start is stopped first.
    // Returns 0.
    int Start();
    // Asks the worker to end and waits until it has. Returns 0.
    int Stop();

    int timeoutMs() const { return timeoutMs_; }

  private:
    void Run();

    const int timeoutMs_;
    std::atomic<int>* const expiredFlag_;
    const Callback callback_;
    const TickSource ticks_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<int> stopRequest_{0};
    std::thread worker_;
};

// Sleeps the calling thread for the given milliseconds (none for 0 or less).
void SleepMs(int milliseconds);

// The steady clock as a wrapping 32-bit millisecond counter.
uint32_t SteadyTicksMs();
