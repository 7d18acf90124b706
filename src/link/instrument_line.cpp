#include "link/instrument_line.h"

#include <algorithm>
#include <chrono>

#include "link/quiet_line.h"
#include "link/serial_port.h"

int OpenInstrumentLine(SerialPort& port, const std::string& name) {
    SerialParams params;
    params.baud = 19200;
    const int result = port.Open(name.c_str(), &params);
    if (result < 0)
        return result;
    port.SetBaudRate(38400);
    return result;
}

bool QueryInstrumentIdentity(IoDevice& device, InstrumentIdentity& identity, ReplyLine& reply,
                             const LinkIdle& idle) {
    reply = ReplyLine{};
    // Lines that are no identification are dropped below, so a line where nothing
    // waits needs no wait for quiet.
    const QuietStart start = StartOnQuietLine(device, idle, QuietCheck::UnlessEmpty);
    reply.dropped = start.dropped;
    if (start.end != LinkEnd::Done) {
        reply.end = start.end;
        return false;
    }
    const int size = static_cast<int>(kIdentityQuery.size());
    reply.toWrite = kIdentityQuery.size();
    const int written = device.Write(kIdentityQuery.data(), size);
    if (written != size) {
        reply.written = static_cast<size_t>(std::max(written, 0));
        reply.end = written < 0 ? LinkEnd::LineLost : LinkEnd::Stalled;
        return false;
    }
    reply.written = reply.toWrite;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begun = Clock::now();
    Clock::time_point end = begun + std::chrono::milliseconds(kIdentifyTimeoutMs);
    std::string unknown;  // the last whole line that was no identification
    bool hadUnknown = false;
    for (;;) {
        const long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        reply.bytes.clear();
        const ReplyLine line =
            ReadReplyLine(device, '\n', static_cast<int>(std::max(left, 0LL)), idle);
        reply.bytes = line.bytes;
        reply.end = line.end;
        if (line.end == LinkEnd::Silent && line.bytes.empty() && hadUnknown) {
            // Nothing followed the line that was not understood: it was the answer.
            reply.bytes = unknown;
            reply.end = LinkEnd::Done;
            reply.dropped -= unknown.size() + 1;
            return false;
        }
        if (line.end != LinkEnd::Done) {
            if (line.end == LinkEnd::Silent)
                OweAnswer(device, kIdentifyTimeoutMs);
            return false;
        }
        if (ParseIdentityReply(line.bytes, identity)) {
            // The instrument answers in order: whatever it owed came before this.
            device.SettleAnswer();
            return true;
        }
        // Perhaps an earlier answer in front of ours: dropped while time is left. The
        // instrument answers after it, so the time counts again from each such line, as
        // long as the line does not keep talking past the quiet start's limit.
        const Clock::time_point now = Clock::now();
        if (now >= end || now >= begun + std::chrono::milliseconds(kQuietLimitMs))
            return false;
        end = now + std::chrono::milliseconds(kIdentifyTimeoutMs);
        unknown = line.bytes;
        hadUnknown = true;
        reply.dropped += unknown.size() + 1;
    }
}
