#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "link/reply_reader.h"

class IoDevice;

// The two script transfers with the instrument, without any window: the GUI adds the
// texts, the editor and a progress display through the callbacks.

// Called between waits with the number of bytes moved so far. Returning false cancels
// (only where the transfer says it can be cancelled).
using TransferProgress = std::function<bool(size_t bytesSoFar)>;

// Sends a built command (see BuildSendCommand): discards waiting input, writes the command
// completely (a send cannot be cancelled: a half-sent script is worse than waiting), then
// reads the reply line within `replyTimeoutMs` counted from the end of the write. Returns
// the reply without its line feed; empty when the instrument did not answer or the write
// failed.
std::string ExchangeSend(IoDevice& device, const std::string& command, int replyTimeoutMs,
                         const TransferProgress& progress = {});

enum class ReceiveStatus {
    Received,     // `answer` holds the stored script between its two quotes
    QueryFailed,  // the query could not be written; nothing else was sent
    Failed,       // read error, time limit, or not exactly two double quotes
    Cancelled,    // the progress callback returned false
};

struct ReceiveOutcome {
    ReceiveStatus status = ReceiveStatus::Failed;
    std::string answer;  // the raw bytes received
};

// Discards waiting input, asks for the stored script and collects the answer until it
// holds two double quotes and the line has gone quiet, within ReceiveTimeLimitMs of the
// bytes so far. Sends "gtl" afterwards in every case but QueryFailed.
ReceiveOutcome ExchangeReceive(IoDevice& device, const TransferProgress& progress = {});
