#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "link/reply_reader.h"

class IoDevice;

// The two script transfers with the instrument, without any window: the GUI adds the
// texts, the editor and a progress display through the callbacks.

// Called with the number of bytes moved so far, at most every kProgressEveryMs while
// bytes move and between waits. Returning false cancels (only where the transfer says it
// can be cancelled).
using TransferProgress = std::function<bool(size_t bytesSoFar)>;
inline constexpr int kProgressEveryMs = 100;

// The longest a transfer waits for what an earlier answer left on the line to end.
inline constexpr int kDiscardLimitMs = 1000;

// Sends a built command (see BuildSendCommand): lets the line go quiet, writes the command,
// then reads the reply line within `replyTimeoutMs` counted from the end of the write.
// `progress` returning false cuts the script where the write stands. The instrument would
// otherwise wait in its script mode for the rest, so the form is finished all the same
// (a line feed where the cut left a line open, then the command's end), the instrument's
// verdict on the partial script is read, so that no later exchange takes it for its own,
// and the reply holding it ends Cancelled. The last call of `progress` then gives the
// bytes of the command written before the cut. A
// cancel before the first byte sends nothing; one after the script is out changes nothing.
ReplyLine ExchangeSend(IoDevice& device, const std::string& command, int replyTimeoutMs,
                       const TransferProgress& progress = {});

enum class ReceiveStatus {
    Received,       // `answer` holds the stored script between its two quotes
    QueryFailed,    // the query could not be written; nothing else was sent
    Incomplete,     // the line went quiet for kReceiveQuietLimitMs before two quotes came
    TooManyQuotes,  // a third double quote: never a stored script
    LineLost,       // the device failed (IoDevice::LastFailure says how)
    Cancelled,      // the progress callback returned false
};

struct ReceiveOutcome {
    ReceiveStatus status = ReceiveStatus::Incomplete;
    std::string answer;  // the raw bytes received
};

// Lets the line go quiet, asks for the stored script and collects the answer until it
// holds two double quotes and the line has gone quiet. Fails when the line stays quiet for
// kReceiveQuietLimitMs first, and at once on a third quote. Sends "gtl" afterwards in
// every case but QueryFailed; after a cancel it also lets the rest of the answer pass, so
// the next exchange starts on a quiet line.
ReceiveOutcome ExchangeReceive(IoDevice& device, const TransferProgress& progress = {},
                               const LinkIdle& idle = {});
