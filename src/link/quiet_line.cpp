/*
 * Brings the line to quiet before an exchange writes. Bytes already waiting are read, dropped and
 * counted in the QuietStart until the line has been silent long enough and any answer owed to the
 * device has come or run out of time. OweAnswer records that debt as a deadline on the device. A
 * Full start reads the deadline through AnswerOwedUntil and clears it with SettleAnswer once done.
 */
#include "link/quiet_line.h"

#include <algorithm>
#include <chrono>

#include "link/io_device.h"

namespace {

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point end) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, kQuietLimitMs));
}

}  // namespace

QuietStart StartOnQuietLine(IoDevice& device, const LinkIdle& idle, QuietCheck check) {
    QuietStart start;
    const Clock::time_point begun = Clock::now();
    // UnlessEmpty costs one read when nothing waits: an empty read returns Done with nothing
    // dropped and no wait. Bytes found are counted and the loop follows, but without the owed
    // wait, since owedUntil is then begun.
    if (check == QuietCheck::UnlessEmpty) {
        char first[256];
        const int n = device.Read(first, sizeof first);
        if (n == 0)
            return start;
        if (n < 0) {
            if (device.LastFailure().failed)
                start.end = LinkEnd::LineLost;
            return start;
        }
        start.dropped = static_cast<size_t>(n);
    }
    const Clock::time_point limit = begun + std::chrono::milliseconds(kQuietLimitMs);
    const Clock::time_point owedUntil =
        check == QuietCheck::Full ? std::min(device.AnswerOwedUntil(), limit) : begun;
    Clock::time_point lastByte = begun;
    Clock::time_point idleDue = begun + std::chrono::milliseconds(kIdleEveryMs);
    for (;;) {
        char scrap[256];
        const int n = device.Read(scrap, sizeof scrap);
        if (n < 0) {
            // A device that was never open has lost no line: its failure shows when the
            // command is written.
            if (device.LastFailure().failed)
                start.end = LinkEnd::LineLost;
            break;
        }
        if (n > 0) {
            start.dropped += static_cast<size_t>(n);
            lastByte = Clock::now();
            if (lastByte >= limit) {
                start.end = LinkEnd::Busy;
                break;
            }
            continue;
        }
        // Quiet long enough, and nothing owed any more: the owed answer has come (some
        // bytes were dropped) or its time is over.
        const int quietMs = start.dropped > 0 ? kQuietAfterDropMs : kQuietLineMs;
        // Example: if the answer is owed until 300 ms after the start and nothing was dropped, the
        // wait is 300 ms. If bytes then arrive at 120 ms, owedLeft drops to 0 and the loop ends
        // near 220 ms, after 100 ms of quiet.
        const int quietLeft = MsUntil(lastByte + std::chrono::milliseconds(quietMs));
        const int owedLeft = start.dropped > 0 ? 0 : MsUntil(owedUntil);
        const int wait = std::max(quietLeft, owedLeft);
        if (wait == 0)
            break;
        // Waits are cut at the idle turn so the window keeps being served; the floor of 1 ms stops
        // a due turn from making a zero wait that spins.
        const int step = idle ? std::min(wait, MsUntil(idleDue)) : wait;
        if (device.WaitForInput(std::max(1, step)) < 0 && device.LastFailure().failed) {
            start.end = LinkEnd::LineLost;
            break;
        }
        if (idle && Clock::now() >= idleDue) {
            idle();
            idleDue = Clock::now() + std::chrono::milliseconds(kIdleEveryMs);
        }
    }
    if (check == QuietCheck::Full)
        device.SettleAnswer();
    return start;
}

// A debt lasts at least kOwedAnswerMs: giving up after 8000 ms owes 8000 ms more, after 2000 ms it
// owes 5000; StartOnQuietLine caps it at kQuietLimitMs.
void OweAnswer(IoDevice& device, int waitedMs) {
    device.OweAnswer(Clock::now() + std::chrono::milliseconds(std::max(waitedMs, kOwedAnswerMs)));
}
