#include "link/timeout_timer.h"

#include <chrono>

uint32_t SteadyTicksMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(int milliseconds) {
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TimeoutTimer::TimeoutTimer(int timeoutMs, std::atomic<int>* expiredFlag, Callback callback,
                           TickSource ticks)
    : timeoutMs_(timeoutMs > 0 ? timeoutMs : 1),
      expiredFlag_(expiredFlag),
      callback_(callback),
      ticks_(ticks ? ticks : &SteadyTicksMs) {}

TimeoutTimer::~TimeoutTimer() {
    Stop();
}

int TimeoutTimer::Start() {
    Stop();
    stopRequest_ = 0;
    worker_ = std::thread(&TimeoutTimer::Run, this);
    return 0;
}

int TimeoutTimer::Stop() {
    {
        // Raised under the lock so the worker cannot miss it between its check and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        ++stopRequest_;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    return 0;
}

void TimeoutTimer::Run() {
    // Elapsed time is the difference of two readings of a wrapping 32-bit counter, which
    // stays right across the wrap for any duration an int can hold.
    const uint32_t start = ticks_();
    const uint32_t limit = static_cast<uint32_t>(timeoutMs_);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopRequest_ != 0)
            return;
        const uint32_t elapsed = ticks_() - start;
        if (elapsed > limit)
            break;
        // One sleep to just past the deadline; the loop only repeats after an early wake.
        const auto rest = std::chrono::milliseconds(limit - elapsed + 1);
        wake_.wait_for(lock, rest, [this] { return stopRequest_ != 0; });
    }
    lock.unlock();
    if (callback_)
        callback_(nullptr);
    if (expiredFlag_)
        expiredFlag_->store(1);
}
