/*
 * Turns what the link reported into one ExchangeOutcome. FromReply copies the byte counts and the
 * bytes that came, which identification and sending share. ResultOf maps how the reply line ended
 * to a result; a whole line is then split by whether it was the answer asked for. IdentifyOutcome
 * adds the firmware check on top of that, and SendOutcome adds the instrument's error position and
 * text. ReceiveExchangeOutcome maps each receive status on its own, without a ReplyLine.
 */
#include "link/exchange_outcome.h"

#include "link/instrument_line.h"
#include "link/script_receive.h"
#include "link/script_send.h"

namespace {

// How a reply line ended; for one that came whole, whether it was the answer asked for
// (`understood`).
ExchangeResult ResultOf(const ReplyLine& reply, bool understood) {
    switch (reply.end) {
        case LinkEnd::LineLost:
            return ExchangeResult::LineLost;
        case LinkEnd::Stalled:
            return ExchangeResult::Stalled;
        case LinkEnd::Busy:
            return ExchangeResult::LineBusy;
        case LinkEnd::Silent:
            // Part of a line is no answer either, but the user is shown what came.
            return reply.bytes.empty() ? ExchangeResult::NoAnswer : ExchangeResult::NotUnderstood;
        case LinkEnd::Cancelled:
            return ExchangeResult::Cancelled;
        case LinkEnd::Done:
            break;
    }
    // Only LinkEnd::Done reaches here: for example, a whole send reply without a number gives
    // NotUnderstood.
    return understood ? ExchangeResult::Accepted : ExchangeResult::NotUnderstood;
}

ExchangeOutcome FromReply(const ReplyLine& reply, int timeoutMs) {
    ExchangeOutcome outcome;
    outcome.dropped = reply.dropped;
    outcome.answer = reply.bytes;
    // Only a whole line counts as answered, so a Silent part-line is NotUnderstood yet not
    // answered.
    outcome.answered = reply.end == LinkEnd::Done;
    outcome.timeoutMs = timeoutMs;
    outcome.written = reply.written;
    outcome.toWrite = reply.toWrite;
    return outcome;
}

}  // namespace

ExchangeOutcome IdentifyOutcome(const ReplyLine& reply, bool identified,
                                const InstrumentIdentity& identity, bool verify) {
    ExchangeOutcome outcome = FromReply(reply, kIdentifyTimeoutMs);
    if (!identified) {
        // Whatever line came, it was no identification.
        outcome.result = ResultOf(reply, false);
        return outcome;
    }
    // The check is recorded even when verify is false, so a front end can still word a TooOld or
    // OtherModel verdict while the result is Accepted.
    outcome.check = CheckFirmware(identity);
    outcome.result = !verify || outcome.check.verdict == FirmwareVerdict::Accepted
                         ? ExchangeResult::Accepted
                         : ExchangeResult::Refused;
    return outcome;
}

ExchangeOutcome SendOutcome(const ReplyLine& reply, int timeoutMs) {
    ExchangeOutcome outcome = FromReply(reply, timeoutMs);
    const SendReply answer = ParseSendReply(reply.bytes);
    // Whether the parsed reply carried a number decides if a whole line was understood.
    outcome.result = ResultOf(reply, answer.hasNumber);
    // Without a whole line, message stays empty and position stays 0.
    if (!outcome.answered)
        return outcome;
    outcome.message = answer.message;
    // Only an understood answer the instrument did not accept becomes ErrorAt. A NotUnderstood
    // reply keeps its text in message but no position.
    if (outcome.result == ExchangeResult::Accepted && !answer.accepted) {
        outcome.result = ExchangeResult::ErrorAt;
        outcome.position = answer.position;
    }
    return outcome;
}

ExchangeOutcome ReceiveExchangeOutcome(const ReceiveOutcome& received) {
    // Nothing here is a ReplyLine, so written and toWrite stay 0, and timeoutMs stays 0 except for
    // Incomplete.
    ExchangeOutcome outcome;
    outcome.dropped = received.dropped;
    outcome.answer = received.answer;
    switch (received.status) {
        case ReceiveStatus::Received:
            outcome.result = ExchangeResult::Accepted;
            outcome.answered = true;
            break;
        case ReceiveStatus::QueryFailed:
            outcome.result = ExchangeResult::QueryFailed;
            break;
        case ReceiveStatus::Incomplete:
            // The line went quiet: with nothing at all, the instrument never answered.
            outcome.result =
                received.answer.empty() ? ExchangeResult::NoAnswer : ExchangeResult::AnswerCut;
            // The wait that passed is the receive's quiet limit, not a reply timeout.
            outcome.timeoutMs = kReceiveQuietLimitMs;
            break;
        case ReceiveStatus::TooManyQuotes:
            outcome.result = ExchangeResult::NotUnderstood;
            break;
        case ReceiveStatus::LineLost:
            outcome.result = ExchangeResult::LineLost;
            break;
        case ReceiveStatus::Cancelled:
            outcome.result = ExchangeResult::Cancelled;
            break;
        case ReceiveStatus::LineBusy:
            outcome.result = ExchangeResult::LineBusy;
            break;
    }
    return outcome;
}
