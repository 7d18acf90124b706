/*
 * Tests a timer that, once started, calls an optional callback and then raises a shared flag after
 * more than its time-out. A helper polls that flag from the test thread. The cases check the lower
 * bound of the delay, that a stopped or destroyed timer keeps the flag down, that an injected
 * millisecond counter wrapping past 2^32 does not cut the wait short, and that a second Start
 * counts from the restart. A file-level callback counter is reset before each case that reads it.
 */
#include "link/timeout_timer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from `start` until `flag` rises, or -1 when it has not risen by `giveUpMs`.
long long MsUntilRaised(const std::atomic<int>& flag, Clock::time_point start, int giveUpMs) {
    // The flag is polled every 200 µs, so the measured time trails the raise by well under a
    // millisecond; -1 on giving up also fails any positive EXPECT_GE bound.
    while (!flag) {
        if (Clock::now() - start > std::chrono::milliseconds(giveUpMs))
            return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // duration_cast truncates, so a raise at 120.9 ms reads as 120, which still meets a bound of
    // 120.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::atomic<int> callbacks{0};
void CountCallback(void* argument) {
    // No timer here is built with a callback argument, so any other value fails the case.
    EXPECT_EQ(argument, nullptr);
    ++callbacks;
}

// A counter that wraps 80 ms after the first reading.
uint32_t tickOffset = 0;
// tickOffset is set by the wrap test. With SteadyTicksMs() at 1000 it is 2^32 - 1080, so the first
// reading is 2^32 - 80 and the sum wraps to 0 80 ms later.
uint32_t TicksNearWrap() {
    return SteadyTicksMs() + tickOffset;
}

}  // namespace

TEST(TimeoutTimer, RaisesOnlyAfterMoreThanItsTime) {
    struct Case {
        int timeoutMs;
        int atLeastMs;
    };
    // Time-outs of 0 and -5 are expected to come back from timeoutMs() as 1 ms; 1 and 120 are kept
    // as given.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{120, 120}}) {
        std::atomic<int> flag{0};
        callbacks = 0;
        TimeoutTimer timer(c.timeoutMs, &flag, &CountCallback);
        EXPECT_EQ(timer.timeoutMs(), c.atLeastMs);
        const Clock::time_point start = Clock::now();
        ASSERT_EQ(timer.Start(), 0);
        const long long elapsed = MsUntilRaised(flag, start, 5000);
        EXPECT_GE(elapsed, c.atLeastMs) << c.timeoutMs;
        // The callback counter is read only after the flag is seen, so exactly one call must
        // already have happened.
        EXPECT_EQ(callbacks, 1) << "the callback runs before the flag rises";
        // The flag stays up, also after the timer is stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Stop after expiry still returns 0 and must not lower the flag.
        EXPECT_EQ(timer.Stop(), 0);
        EXPECT_EQ(flag, 1);
    }
}

TEST(TimeoutTimer, StoppedOrDestroyedTimerNeverRaises) {
    std::atomic<int> stoppedFlag{0};
    std::atomic<int> destroyedFlag{0};
    callbacks = 0;
    {
        TimeoutTimer stopped(150, &stoppedFlag, &CountCallback);
        TimeoutTimer destroyed(150, &destroyedFlag, &CountCallback);
        stopped.Start();
        destroyed.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stopped.Stop();
        stopped.Stop();  // a second stop only waits for the ended worker
    }
    // 300 ms after the scope ends is twice the 150 ms time-out, so a worker that outlived Stop or
    // the destructor would have raised its flag by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(stoppedFlag, 0);
    EXPECT_EQ(destroyedFlag, 0);
    EXPECT_EQ(callbacks, 0);
}

TEST(TimeoutTimer, RunsItsFullTimeAcrossTheCounterWrap) {
    // Unsigned arithmetic wraps modulo 2^32, so the offset puts the counter 80 ms short of the
    // wrap whatever SteadyTicksMs() reads.
    tickOffset = 0u - SteadyTicksMs() - 80u;  // the counter passes 2^32 after 80 ms
    std::atomic<int> flag{0};
    // No callback here; the fourth argument replaces the timer's counter with the wrapping one.
    TimeoutTimer timer(200, &flag, nullptr, &TicksNearWrap);
    const Clock::time_point start = Clock::now();
    timer.Start();
    const long long elapsed = MsUntilRaised(flag, start, 5000);
    EXPECT_GE(elapsed, 200);
    // An elapsed of -1 would fail EXPECT_GE too; this line names the cause.
    EXPECT_NE(elapsed, -1) << "the timer never expired";
}

TEST(TimeoutTimer, StartAgainRestartsTheTime) {
    std::atomic<int> flag{0};
    TimeoutTimer timer(150, &flag);
    timer.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Clock::time_point restart = Clock::now();
    // The restart comes 100 ms in. Without a restart the flag would rise about 50 ms later, which
    // fails the 150 ms bound.
    timer.Start();
    EXPECT_GE(MsUntilRaised(flag, restart, 5000), 150);
}
