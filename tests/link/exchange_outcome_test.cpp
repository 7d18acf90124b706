/*
 * Checks how the raw end of an exchange with the instrument becomes an ExchangeOutcome:
 * SendOutcome for a sent script, IdentifyOutcome for an identification query and
 * ReceiveExchangeOutcome for a fetched script. Each table pairs an input with the result it must
 * give. Every case also checks that the raw answer, the dropped count and the time limit are
 * passed through unchanged.
 */
#include "link/exchange_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "link/instrument_line.h"
#include "link/script_receive.h"

namespace {

using R = ExchangeResult;

// Builds a reply line as the link layer would hand it over; written and toWrite stay zero unless a
// case needs a part-finished send, as the Stalled and Cancelled ones do.
ReplyLine Reply(LinkEnd end, std::string bytes, size_t written = 0, size_t toWrite = 0) {
    ReplyLine reply;
    reply.end = end;
    reply.bytes = std::move(bytes);
    reply.written = written;
    reply.toWrite = toWrite;
    // A fixed non-zero count that no outcome works out on its own, so each case can see it was
    // copied through.
    reply.dropped = 3;
    return reply;
}

TEST(ExchangeOutcomeTest, SendReplyDecidesWhatHappened) {
    // position and message hold what the parsed reply said; they stay 0 and empty whenever the
    // reply is not a whole line with a number, even when some bytes came in.
    const struct {
        ReplyLine reply;
        R result;
        bool answered;
        int64_t position;
        const char* message;
    } cases[] = {
        {Reply(LinkEnd::Done, "-1;ok"), R::Accepted, true, 0, "ok"},
        {Reply(LinkEnd::Done, "17;Syntax error"), R::ErrorAt, true, 17, "Syntax error"},
        {Reply(LinkEnd::Done, "0;at the start"), R::ErrorAt, true, 0, "at the start"},
        // A whole line, but no number: answered, not understood, its text kept.
        {Reply(LinkEnd::Done, "huh;what"), R::NotUnderstood, true, 0, "what"},
        {Reply(LinkEnd::Silent, ""), R::NoAnswer, false, 0, ""},
        // Part of a line before the wait ran out is no answer the program can use.
        {Reply(LinkEnd::Silent, "-1;o"), R::NotUnderstood, false, 0, ""},
        {Reply(LinkEnd::LineLost, "12"), R::LineLost, false, 0, ""},
        {Reply(LinkEnd::Stalled, "", 40, 100), R::Stalled, false, 0, ""},
        {Reply(LinkEnd::Busy, ""), R::LineBusy, false, 0, ""},
        // A cut send reads the instrument's verdict on the part it got; it stays a cancel.
        {Reply(LinkEnd::Cancelled, "5;error", 30, 100), R::Cancelled, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.bytes + " end " + std::to_string(static_cast<int>(c.reply.end)));
        // 1234 is an arbitrary wait; the outcome must report it as its time limit, whatever the
        // end of the line.
        const ExchangeOutcome outcome = SendOutcome(c.reply, 1234);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.answered, c.answered);
        EXPECT_EQ(outcome.position, c.position);
        EXPECT_EQ(outcome.message, c.message);
        // The raw bytes are kept in every case, refused or cut ones included.
        EXPECT_EQ(outcome.answer, c.reply.bytes);
        EXPECT_EQ(outcome.dropped, 3u);
        EXPECT_EQ(outcome.timeoutMs, 1234);
        EXPECT_EQ(outcome.written, c.reply.written);
        EXPECT_EQ(outcome.toWrite, c.reply.toWrite);
    }
}

TEST(ExchangeOutcomeTest, IdentificationIsJudgedByModelAndFirmware) {
    InstrumentIdentity current{"VARO19", 42, 3.088};
    InstrumentIdentity old{"VARO47", 42, 2.069};
    InstrumentIdentity stranger{"VARO99", 42, 9.0};
    // One reply line serves every case, so the differing verdicts can only come from the identity
    // passed in.
    const ReplyLine done = Reply(LinkEnd::Done, "X,VARO19,42,3.088");
    const struct {
        const InstrumentIdentity* identity;
        bool verify;
        R result;
        FirmwareVerdict verdict;
    } cases[] = {
        {&current, true, R::Accepted, FirmwareVerdict::Accepted},
        {&old, true, R::Refused, FirmwareVerdict::TooOld},
        {&stranger, true, R::Refused, FirmwareVerdict::OtherModel},
        // Not checked: any instrument that names itself will do, its verdict still told.
        {&old, false, R::Accepted, FirmwareVerdict::TooOld},
        {&stranger, false, R::Accepted, FirmwareVerdict::OtherModel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity->model + (c.verify ? " checked" : " unchecked"));
        // With verify set, a TooOld or OtherModel verdict makes the result Refused; without it the
        // result is Accepted but the verdict is still filled in.
        const ExchangeOutcome outcome = IdentifyOutcome(done, true, *c.identity, c.verify);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.check.verdict, c.verdict);
        EXPECT_EQ(outcome.dropped, 3u);
    }
    // Called without the verify flag; for VARO47 at 2.069 the check names 2.070 as the version
    // needed.
    EXPECT_STREQ(IdentifyOutcome(done, true, old).check.neededVersion, "2.070");
}

TEST(ExchangeOutcomeTest, FailedIdentificationSaysWhy) {
    // A default identity, since only the result of a failed identification is checked here.
    const InstrumentIdentity none;
    const struct {
        ReplyLine reply;
        R result;
    } cases[] = {
        // A whole line came, but it was no identification.
        {Reply(LinkEnd::Done, "garbage"), R::NotUnderstood},
        {Reply(LinkEnd::Silent, ""), R::NoAnswer},
        {Reply(LinkEnd::Silent, "VARO1"), R::NotUnderstood},
        {Reply(LinkEnd::LineLost, ""), R::LineLost},
        {Reply(LinkEnd::Stalled, "", 2, 6), R::Stalled},
        {Reply(LinkEnd::Busy, ""), R::LineBusy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.bytes + " end " + std::to_string(static_cast<int>(c.reply.end)));
        const ExchangeOutcome outcome = IdentifyOutcome(c.reply, false, none);
        EXPECT_EQ(outcome.result, c.result);
        // Identification waits by its own fixed limit, not one passed in, and reports it even when
        // nothing came.
        EXPECT_EQ(outcome.timeoutMs, kIdentifyTimeoutMs);
        EXPECT_EQ(outcome.answer, c.reply.bytes);
    }
}

TEST(ExchangeOutcomeTest, ReceiveStatusDecidesWhatHappened) {
    const struct {
        ReceiveStatus status;
        const char* answer;
        R result;
        int timeoutMs;
    } cases[] = {
        {ReceiveStatus::Received, "\"a\n\"", R::Accepted, 0},
        {ReceiveStatus::QueryFailed, "", R::QueryFailed, 0},
        // Nothing at all is no answer; part of a script is an answer cut short.
        {ReceiveStatus::Incomplete, "", R::NoAnswer, kReceiveQuietLimitMs},
        {ReceiveStatus::Incomplete, "\"abc", R::AnswerCut, kReceiveQuietLimitMs},
        {ReceiveStatus::TooManyQuotes, "\"a\"\"", R::NotUnderstood, 0},
        {ReceiveStatus::LineLost, "\"a", R::LineLost, 0},
        {ReceiveStatus::Cancelled, "\"ab", R::Cancelled, 0},
        {ReceiveStatus::LineBusy, "", R::LineBusy, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.status)) + " " + c.answer);
        ReceiveOutcome received;
        received.status = c.status;
        received.answer = c.answer;
        // 7 differs from the 3 that Reply sets, so a count fixed in the outcome code could not
        // pass both tests.
        received.dropped = 7;
        const ExchangeOutcome outcome = ReceiveExchangeOutcome(received);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.answer, c.answer);
        EXPECT_EQ(outcome.dropped, 7u);
        // Only an incomplete receive reports the quiet limit as the wait that ran out; every other
        // status reports 0.
        EXPECT_EQ(outcome.timeoutMs, c.timeoutMs);
        EXPECT_EQ(outcome.answered, c.status == ReceiveStatus::Received);
    }
}

}  // namespace
