#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/instrument_identity.h"
#include "link/reply_reader.h"
#include "link/script_exchange.h"

// What one exchange with the instrument came to, decided once from the link's results so
// that the window and the command-line tool tell the user the same thing. Each front end
// only words it.

enum class ExchangeResult {
    Accepted,       // the exchange did what was asked
    Refused,        // the instrument named itself, but its model or firmware is refused
    ErrorAt,        // the instrument found an error in the script, at `position`
    NoAnswer,       // nothing came within `timeoutMs`
    NotUnderstood,  // something came, but not the awaited answer: `answer`
    AnswerCut,      // a stored script stopped after `answer`, without its closing quote
    LineLost,       // the device failed (its LastFailure says how)
    Stalled,        // the line stopped taking the command: `written` of `toWrite` went out
    LineBusy,       // the instrument kept sending: the exchange never began
    QueryFailed,    // the query could not be written: nothing was sent
    Cancelled,      // the user stopped it
};

struct ExchangeOutcome {
    ExchangeResult result = ExchangeResult::NoAnswer;
    // Bytes left over from an earlier exchange, read and dropped before this one began.
    size_t dropped = 0;
    // The bytes that came: the reply line, or the stored script as received.
    std::string answer;
    // True when a whole reply line came, understood or not: the instrument did answer.
    bool answered = false;
    int timeoutMs = 0;   // the wait that passed, for NoAnswer
    size_t written = 0;  // of the command, the bytes that went out
    size_t toWrite = 0;  // and all of them
    // ErrorAt: the byte position the instrument names and its text about it (code-page
    // bytes); a send answer that was not understood keeps its text here too.
    int64_t position = 0;
    std::string message;
    // Identification: what the firmware check said (Accepted or Refused).
    FirmwareCheck check;
};

// An identification: `identified` and `identity` as QueryInstrumentIdentity left them.
// Without `verify` any instrument that named itself is accepted.
ExchangeOutcome IdentifyOutcome(const ReplyLine& reply, bool identified,
                                const InstrumentIdentity& identity, bool verify = true);

// A script sent with ExchangeSend, its reply awaited for `timeoutMs`.
ExchangeOutcome SendOutcome(const ReplyLine& reply, int timeoutMs);

// A stored script fetched with ExchangeReceive.
ExchangeOutcome ReceiveExchangeOutcome(const ReceiveOutcome& received);
