#include "link/script_exchange.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "link/io_device.h"
#include "link/quiet_line.h"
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
    const int timeoutMs = SendReplyTimeoutMs(done - kSendCommandStart.size());
    const ReplyLine verdict = ReadReplyLine(device, '\n', timeoutMs, idle);
    if (verdict.end == LinkEnd::Silent)
        OweAnswer(device, timeoutMs);
    ReplyLine cut;
    cut.bytes = verdict.bytes;
    cut.end = verdict.end == LinkEnd::LineLost ? LinkEnd::LineLost : LinkEnd::Cancelled;
    return cut;
}

}  // namespace

ReplyLine ExchangeSend(IoDevice& device, const std::string& command, int replyTimeoutMs,
                       const TransferProgress& progress) {
    ProgressCadence cadence(progress);
    bool cancel = false;
    const QuietStart start =
        StartOnQuietLine(device, [&] { cancel = !cadence.Report(0) || cancel; });
    ReplyLine stopped;
    stopped.dropped = start.dropped;
    stopped.toWrite = command.size();
    if (start.end != LinkEnd::Done) {
        stopped.end = start.end;
        return stopped;
    }
    if (cancel) {
        stopped.end = LinkEnd::Cancelled;
        return stopped;
    }
    // Only the script's own bytes can be cut: the form's opening must go out whole, and
    // once its end goes out the script is complete.
    const size_t framing = kSendCommandStart.size() + kSendCommandEnd.size();
    const size_t scriptEnd =
        command.size() >= framing ? command.size() - kSendCommandEnd.size() : 0;
    size_t done = 0;
    while (done < command.size()) {
        const int chunk = static_cast<int>(std::min<size_t>(kSendChunk, command.size() - done));
        const int n = device.Write(command.data() + done, chunk);
        if (n < 0 && device.LastFailure().failed) {
            stopped.end = LinkEnd::LineLost;
            stopped.written = done;
            return stopped;
        }
        done += static_cast<size_t>(std::max(n, 0));
        // A write that came back short waited its whole time: the line stopped taking
        // bytes (an instrument that stopped reading, a handshake that holds).
        if (n < chunk) {
            stopped.end = LinkEnd::Stalled;
            stopped.written = done;
            return stopped;
        }
        cancel = !cadence.Report(done) || cancel;
        if (cancel && done > kSendCommandStart.size() && done < scriptEnd) {
            ReplyLine cut =
                FinishCutSend(device, command, done, progress, [&] { cadence.Report(done); });
            cut.dropped = start.dropped;
            cut.written = done;
            cut.toWrite = command.size();
            return cut;
        }
    }
    // The last call shows the whole command written.
    if (progress)
        progress(done);
    ReplyLine reply = ReadReplyLine(device, '\n', replyTimeoutMs, [&] { cadence.Report(done); });
    if (reply.end == LinkEnd::Silent)
        OweAnswer(device, replyTimeoutMs);
    reply.dropped = start.dropped;
    reply.written = reply.toWrite = command.size();
    return reply;
}

ReceiveOutcome ExchangeReceive(IoDevice& device, const TransferProgress& progress,
                               const LinkIdle& idle, const SettleNotice& settling) {
    ReceiveOutcome outcome;
    // A late reply to an earlier command carries quotes of its own; left in front of the
    // answer it would be taken for the stored script.
    const QuietStart start = StartOnQuietLine(device, idle);
    outcome.dropped = start.dropped;
    if (start.end != LinkEnd::Done) {
        outcome.status =
            start.end == LinkEnd::Busy ? ReceiveStatus::LineBusy : ReceiveStatus::LineLost;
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
    if (status == ReceiveStatus::Incomplete)
        OweAnswer(device, kReceiveQuietLimitMs);
    if (status != ReceiveStatus::Cancelled)
        return outcome;
    // The instrument goes on with its answer after a cancel. The rest is let pass here,
    // within the time the instrument had for the answer so far, so it is not read in
    // front of the next answer; what does not pass in that time the next exchange waits
    // for.
    const int settleMs = SendReplyTimeoutMs(answer.size());
    if (settling)
        settling(settleMs);
    const LinkEnd settled = DiscardUntilQuiet(device, settleMs, idle);
    if (settled == LinkEnd::LineLost && device.LastFailure().failed)
        outcome.status = ReceiveStatus::LineLost;
    else if (settled != LinkEnd::Done)
        OweAnswer(device, settleMs);
    return outcome;
}
