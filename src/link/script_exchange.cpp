#include "link/script_exchange.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "link/io_device.h"
#include "link/script_receive.h"
#include "link/timeout_timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bytes per write: at 38400 baud about an eighth of a second, so the progress display
// moves smoothly while each write still waits for the line.
constexpr int kSendChunk = 512;
// How long the line must stay quiet after the closing quote before the answer counts as
// whole; the line feed that follows the quote comes one character time later.
constexpr int kQuietMs = 20;
// Longest wait between two looks at the time limit and the progress display.
constexpr int kPauseMs = 50;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

void DiscardInput(IoDevice& device) {
    char scrap[80];
    while (device.Read(scrap, sizeof scrap) > 0) {
    }
}

}  // namespace

std::string ExchangeSend(IoDevice& device, const std::string& command, int replyTimeoutMs,
                         const TransferProgress& progress) {
    DiscardInput(device);
    size_t done = 0;
    while (done < command.size()) {
        const int chunk = static_cast<int>(std::min<size_t>(kSendChunk, command.size() - done));
        // Nothing taken for seconds is a line that stopped reading: the reply wait
        // that follows then reports the missing answer.
        const int n = device.Write(command.data() + done, chunk);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
        if (progress)
            progress(done);
    }
    const LinkIdle idle = [&] {
        if (progress)
            progress(done);
    };
    return ReadReplyLine(device, '\n', replyTimeoutMs, idle);
}

ReceiveOutcome ExchangeReceive(IoDevice& device, const TransferProgress& progress) {
    ReceiveOutcome outcome;
    // A late reply to an earlier command carries quotes of its own; left in front of the
    // answer it would be taken for the stored script.
    DiscardInput(device);
    {
        std::atomic<int> expired{0};
        TimeoutTimer timer(1000, &expired);
        timer.Start();
        const int size = static_cast<int>(kReceiveQuery.size());
        if (device.WriteAll(kReceiveQuery.data(), size, &expired, false) < size) {
            outcome.status = ReceiveStatus::QueryFailed;
            return outcome;
        }
    }
    const Clock::time_point start = Clock::now();
    Clock::time_point shown = start;
    std::string& answer = outcome.answer;
    ReceiveStatus status = ReceiveStatus::Failed;
    size_t quotes = 0;
    for (;;) {
        const long long left = ReceiveTimeLimitMs(answer.size()) - MsSince(start);
        if (left < 0)
            break;
        char buffer[256];
        const int n = device.Read(buffer, sizeof buffer);
        if (n < 0)
            break;
        if (n > 0) {
            answer.append(buffer, static_cast<size_t>(n));
            quotes += static_cast<size_t>(std::count(buffer, buffer + n, '"'));
            // More than two quotes can never become a valid answer: no need to wait.
            if (quotes > 2)
                break;
            if (MsSince(shown) < kPauseMs)
                continue;
        } else if (quotes == 2) {
            const int more = device.WaitForInput(kQuietMs);
            if (more == 0) {
                status = ReceiveStatus::Received;
                break;
            }
            if (more < 0)
                break;
            continue;
        } else {
            device.WaitForInput(static_cast<int>(std::min<long long>(kPauseMs, left + 1)));
        }
        shown = Clock::now();
        if (progress && !progress(answer.size())) {
            status = ReceiveStatus::Cancelled;
            break;
        }
    }
    outcome.status = status;
    device.Write(kGoToLocal.data(), static_cast<int>(kGoToLocal.size()));
    return outcome;
}
