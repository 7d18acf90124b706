#include "link/reply_reader.h"

#include <algorithm>
#include <chrono>

#include "link/io_device.h"

namespace {

using Clock = std::chrono::steady_clock;

// Hands over to the idle function no more often than kIdleEveryMs: running the window's
// events after every few bytes would make a reply that trickles in take many times its
// time on the line.
class IdleCadence {
  public:
    explicit IdleCadence(const LinkIdle& function) : idle(function), due(Clock::now()) {
        due += std::chrono::milliseconds(kIdleEveryMs);
    }
    // Milliseconds until the next turn, at least 0.
    int MsUntilDue() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
        return static_cast<int>(std::max<long long>(0, left));
    }
    void Turn() {
        if (!idle || Clock::now() < due)
            return;
        idle();
        due = Clock::now() + std::chrono::milliseconds(kIdleEveryMs);
    }

  private:
    const LinkIdle& idle;
    Clock::time_point due;
};

int MsLeft(Clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

ReplyLine ReadReplyLine(IoDevice& device, char terminator, int timeoutMs, const LinkIdle& idle) {
    ReplyLine reply;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    IdleCadence cadence(idle);
    for (;;) {
        // One byte at a time, so bytes after the terminator stay for the next reader.
        char byte;
        const int n = device.Read(&byte, 1);
        if (n < 0) {
            reply.end = LinkEnd::LineLost;
            return reply;
        }
        if (n == 1) {
            if (byte == terminator) {
                reply.end = LinkEnd::Done;
                return reply;
            }
            reply.bytes += byte;
            continue;
        }
        const int left = MsLeft(end);
        if (left == 0)
            return reply;
        // Ends as soon as input arrives; after a hang-up the next read fails.
        device.WaitForInput(std::max(1, std::min(left, cadence.MsUntilDue())));
        cadence.Turn();
    }
}

LinkEnd DiscardUntilQuiet(IoDevice& device, int limitMs, const LinkIdle& idle) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(limitMs, 0));
    IdleCadence cadence(idle);
    Clock::time_point quietSince = Clock::now();
    for (;;) {
        char scrap[256];
        const int n = device.Read(scrap, sizeof scrap);
        if (n < 0)
            return LinkEnd::LineLost;
        if (n > 0) {
            quietSince = Clock::now();
            if (MsLeft(end) == 0)
                return LinkEnd::Silent;
            continue;
        }
        const int quietLeft = MsLeft(quietSince + std::chrono::milliseconds(kQuietLineMs));
        if (quietLeft == 0)
            return LinkEnd::Done;
        if (device.WaitForInput(std::max(1, std::min(quietLeft, cadence.MsUntilDue()))) < 0)
            return LinkEnd::LineLost;
        cadence.Turn();
    }
}
