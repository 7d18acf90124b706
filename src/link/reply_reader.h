#pragma once

#include <cstddef>
#include <functional>
#include <string>

class IoDevice;

// Called by the waiting loops of the link between two waits on the device, so that the
// window stays painted. A GUI passes a function that lets its events run (behind a guard
// of its own); a test passes nothing.
using LinkIdle = std::function<void()>;

// How often, at most, a waiting loop hands over to its idle function. Between two turns
// it waits on the device, so bytes are read the moment they arrive.
inline constexpr int kIdleEveryMs = 50;

// How a wait for the instrument ended.
enum class LinkEnd {
    Done,       // what was awaited is complete
    Silent,     // the time limit passed first
    LineLost,   // the device failed: a hang-up or an error (IoDevice::LastFailure says which)
    Cancelled,  // the user stopped it
    Stalled,    // the instrument stopped taking the command: see ReplyLine::written
    Busy,       // the line never went quiet before the exchange: nothing was written
};

struct ReplyLine {
    std::string bytes;  // the bytes before the terminator; what came, when incomplete
    LinkEnd end = LinkEnd::Silent;
    // Bytes left over from an earlier exchange that were read and dropped first.
    size_t dropped = 0;
    // Of the command, the bytes that went out and all of them (for Stalled).
    size_t written = 0;
    size_t toWrite = 0;
};

// Reads one reply line: the bytes before `terminator`, collected until the terminator
// arrives, the device fails, or `timeoutMs` (counted from this call) have passed. Bytes
// after the terminator stay queued for the next reader.
ReplyLine ReadReplyLine(IoDevice& device, char terminator, int timeoutMs,
                        const LinkIdle& idle = {});

// The longest gap between two bytes of one answer, with room to spare: two characters at
// the slowest rate the port offers (1200 baud) take 17 ms.
inline constexpr int kQuietLineMs = 20;

// Reads and drops whatever arrives until the line has been quiet for kQuietLineMs, so the
// rest of an earlier answer cannot be taken for the next one. Gives up after `limitMs`
// of bytes that keep coming (Silent) or when the device fails (LineLost); Done once quiet.
LinkEnd DiscardUntilQuiet(IoDevice& device, int limitMs, const LinkIdle& idle = {});
