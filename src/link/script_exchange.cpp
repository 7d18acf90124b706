#include "link/script_exchange.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "link/io_device.h"
#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/timeout_timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bytes per write: at 38400 baud about an eighth of a second, so the progress display
// moves smoothly while each write still waits for the line.
constexpr int kSendChunk = 512;
// A serial line hands its bytes over a few at a time; reading every handful as it comes
// would wake the program a thousand times a second. After a read the receive lets this
// long pass, about 15 bytes at 38400 baud, far below what the driver buffers.
constexpr auto kGatherTime = std::chrono::milliseconds(4);

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Calls `progress` no more often than kProgressEveryMs: each call may redraw a window.
class ProgressCadence {
  public:
    explicit ProgressCadence(const TransferProgress& function)
        : progress(function), shown(Clock::now()) {}
    int MsUntilDue() const {
        return static_cast<int>(std::max<long long>(0, kProgressEveryMs - MsSince(shown)));
    }
    // False when the user cancelled.
    bool Report(size_t bytes) {
        if (!progress || MsUntilDue() > 0)
            return true;
        shown = Clock::now();
        return progress(bytes);
    }

  private:
    const TransferProgress& progress;
    Clock::time_point shown;
};

// A device that was never open fails its reads too, but has lost no line: its failure
// shows when the command is written.
bool LineLostWhileDiscarding(IoDevice& device, int limitMs, const LinkIdle& idle) {
    return DiscardUntilQuiet(device, limitMs, idle) == LinkEnd::LineLost &&
           device.LastFailure().failed;
}

// Ends the instrument's form after the first `done` bytes of `command`, so the instrument
// stores what it got and leaves its script mode instead of taking what comes next for
// more of the script.
ReplyLine FinishCutSend(IoDevice& device, const std::string& command, size_t done,
                        const TransferProgress& progress, const LinkIdle& idle) {
    if (progress)
        progress(done);
    std::string ending;
    // A script always ends with a whole line, so the closing quote stands on its own.
    if (command[done - 1] != '\n')
        ending += '\n';
    ending += kSendCommandEnd;
    for (size_t sent = 0; sent < ending.size();) {
        // A line that stopped taking bytes ends the write (see IoDevice::Write).
        const int n = device.Write(ending.data() + sent, static_cast<int>(ending.size() - sent));
        if (n <= 0)
            return {{}, device.LastFailure().hungUp ? LinkEnd::LineLost : LinkEnd::Cancelled};
        sent += static_cast<size_t>(n);
    }
    const ReplyLine verdict =
        ReadReplyLine(device, '\n', SendReplyTimeoutMs(done - kSendCommandStart.size()), idle);
    return {verdict.bytes,
            verdict.end == LinkEnd::LineLost ? LinkEnd::LineLost : LinkEnd::Cancelled};
}

}  // namespace

ReplyLine ExchangeSend(IoDevice& device, const std::string& command, int replyTimeoutMs,
                       const TransferProgress& progress) {
    ProgressCadence cadence(progress);
    bool cancel = false;
    const LinkIdle idle = [&] { cancel = !cadence.Report(0) || cancel; };
    if (LineLostWhileDiscarding(device, kDiscardLimitMs, idle))
        return {{}, LinkEnd::LineLost};
    if (cancel)
        return {{}, LinkEnd::Cancelled};
    // Only the script's own bytes can be cut: the form's opening must go out whole, and
    // once its end goes out the script is complete.
    const size_t framing = kSendCommandStart.size() + kSendCommandEnd.size();
    const size_t scriptEnd =
        command.size() >= framing ? command.size() - kSendCommandEnd.size() : 0;
    size_t done = 0;
    while (done < command.size()) {
        const int chunk = static_cast<int>(std::min<size_t>(kSendChunk, command.size() - done));
        // Nothing taken for seconds is a line that stopped reading: the reply wait
        // that follows then reports the missing answer.
        const int n = device.Write(command.data() + done, chunk);
        if (n < 0 && device.LastFailure().hungUp)
            return {{}, LinkEnd::LineLost};
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
        cancel = !cadence.Report(done) || cancel;
        if (cancel && done > kSendCommandStart.size() && done < scriptEnd)
            return FinishCutSend(device, command, done, progress, [&] { cadence.Report(done); });
    }
    // The last call shows the whole command written.
    if (progress)
        progress(done);
    return ReadReplyLine(device, '\n', replyTimeoutMs, [&] { cadence.Report(done); });
}

ReceiveOutcome ExchangeReceive(IoDevice& device, const TransferProgress& progress,
                               const LinkIdle& idle) {
    ReceiveOutcome outcome;
    // A late reply to an earlier command carries quotes of its own; left in front of the
    // answer it would be taken for the stored script.
    if (LineLostWhileDiscarding(device, kDiscardLimitMs, idle)) {
        outcome.status = ReceiveStatus::LineLost;
        return outcome;
    }
    {
        std::atomic<int> expired{0};
        TimeoutTimer timer(1000, &expired);
        timer.Start();
        const int size = static_cast<int>(kReceiveQuery.size());
        if (device.WriteAll(kReceiveQuery.data(), size, &expired, false) < size) {
            outcome.status =
                device.LastFailure().hungUp ? ReceiveStatus::LineLost : ReceiveStatus::QueryFailed;
            return outcome;
        }
    }
    ProgressCadence cadence(progress);
    std::string& answer = outcome.answer;
    Clock::time_point lastByte = Clock::now();
    size_t quotes = 0;
    ReceiveStatus status = ReceiveStatus::Incomplete;
    for (;;) {
        char buffer[4096];
        const int n = device.Read(buffer, sizeof buffer);
        if (n < 0) {
            status = ReceiveStatus::LineLost;
            break;
        }
        if (n > 0) {
            answer.append(buffer, static_cast<size_t>(n));
            lastByte = Clock::now();
            quotes += static_cast<size_t>(std::count(buffer, buffer + n, '"'));
            // More than two quotes can never become a valid answer: no need to wait.
            if (quotes > 2) {
                status = ReceiveStatus::TooManyQuotes;
                break;
            }
            if (quotes < 2)
                std::this_thread::sleep_for(kGatherTime);
        } else if (quotes == 2) {
            // The closing quote is in; the line feed after it comes a character later.
            const int more = device.WaitForInput(kQuietLineMs);
            if (more < 0) {
                status = ReceiveStatus::LineLost;
                break;
            }
            if (more == 0) {
                status = ReceiveStatus::Received;
                break;
            }
        } else {
            const long long quietLeft = kReceiveQuietLimitMs - MsSince(lastByte);
            if (quietLeft < 0)
                break;
            const int wait = static_cast<int>(std::min<long long>(quietLeft + 1, kProgressEveryMs));
            if (device.WaitForInput(std::max(1, std::min(wait, cadence.MsUntilDue() + 1))) < 0) {
                status = ReceiveStatus::LineLost;
                break;
            }
        }
        if (!cadence.Report(answer.size())) {
            status = ReceiveStatus::Cancelled;
            break;
        }
    }
    outcome.status = status;
    if (status == ReceiveStatus::LineLost)
        return outcome;
    device.Write(kGoToLocal.data(), static_cast<int>(kGoToLocal.size()));
    // The instrument goes on with its answer after a cancel. The rest is let pass here,
    // within the time the instrument had for the answer so far, so it is not read in
    // front of the next answer.
    if (status == ReceiveStatus::Cancelled &&
        LineLostWhileDiscarding(device, SendReplyTimeoutMs(answer.size()), idle))
        outcome.status = ReceiveStatus::LineLost;
    return outcome;
}
