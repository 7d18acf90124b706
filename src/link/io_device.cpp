#include "link/io_device.h"

#include <chrono>
#include <cstring>

#include "link/timeout_timer.h"

namespace {

// Longest pause of the transfer loops: short enough that a raised flag is seen at once.
constexpr int kTransferPauseMs = 10;

bool Expired(const std::atomic<int>* flag) {
    return flag && flag->load() > 0;
}

// Moves `count` bytes by repeated steps; stops early on a raised flag or a failed step.
template <typename Step, typename Idle>
int Transfer(int count, const std::atomic<int>* expiredFlag, Step step, Idle idle) {
    int done = 0;
    while (done < count) {
        if (Expired(expiredFlag))
            return done;
        const int n = step(done);
        if (n < 0)
            return done;
        if (n == 0)
            idle();
        done += n;
    }
    return count;
}

}  // namespace

int IoDevice::Ioctl(int, void*) {
    return -1;
}

int IoDevice::WaitForInput(int timeoutMs) {
    SleepMs(timeoutMs);
    return 0;
}

int IoDevice::ReadUntil(std::string& out, const char* terminator, int timeoutMs) {
    out.clear();
    const size_t termLength = terminator ? std::strlen(terminator) : 0;
    if (termLength == 0)
        return 0;
    // The whole input is kept and the terminator recognised at its end, so a partial
    // match that fails gives its bytes back to the text instead of losing them.
    std::atomic<int> expired{0};
    TimeoutTimer timer(timeoutMs, &expired);
    timer.Start();
    bool found = false;
    while (!expired) {
        char byte;
        const int n = Read(&byte, 1);
        if (n < 0)
            break;
        if (n == 0) {
            WaitForInput(kTransferPauseMs);
            continue;
        }
        out += byte;
        if (out.size() >= termLength &&
            out.compare(out.size() - termLength, termLength, terminator) == 0) {
            found = true;
            break;
        }
    }
    timer.Stop();
    if (found)
        out.resize(out.size() - termLength);
    return static_cast<int>(out.size());
}

int IoDevice::ReadAll(void* buffer, int count, const std::atomic<int>* expiredFlag, bool pause) {
    char* bytes = static_cast<char*>(buffer);
    return Transfer(
        count, expiredFlag, [&](int done) { return Read(bytes + done, count - done); },
        [&] {
            if (pause)
                WaitForInput(kTransferPauseMs);
        });
}

int IoDevice::WriteAll(const void* buffer, int count, const std::atomic<int>* expiredFlag,
                       bool pause) {
    const char* bytes = static_cast<const char*>(buffer);
    return Transfer(
        count, expiredFlag, [&](int done) { return Write(bytes + done, count - done); },
        [&] {
            if (pause)
                SleepMs(1);
        });
}
