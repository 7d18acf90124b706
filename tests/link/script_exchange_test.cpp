#include "link/script_exchange.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "support/pseudo_terminal.h"
#include "support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The program's port on one side of a pseudo-terminal, a scripted instrument on the other.
class ExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pty.LinkAs(folder.File("com1"));
        ASSERT_EQ(port.Open("com1", nullptr), 0);
    }
    void TearDown() override {
        if (peer.joinable())
            peer.join();
    }
    // Runs the instrument's part while the test runs the program's.
    void Instrument(std::function<void()> script) { peer = std::thread(std::move(script)); }

    TempDir folder;
    ScopedEnv portDir{"ORVEX_PORT_DIR", folder.Path()};
    PseudoTerminal pty;
    SerialPort port;
    std::thread peer;
};

}  // namespace

TEST_F(ExchangeTest, SendWritesTheExactCommandAndReadsTheReply) {
    pty.Send("stale answer\n");  // left from an earlier exchange: must not be taken
    const SendCommand command = BuildSendCommand("ab\r\ncd\tx\r\n");
    ASSERT_TRUE(command.ok);
    std::string wire;
    Instrument([&] {
        wire = pty.ReceiveUntil("gtl\n");
        pty.Send("5;\"unknown command\"\nnext");
    });
    size_t progressed = 0;
    const ReplyLine reply = ExchangeSend(port, command.bytes, 2000, [&](size_t bytes) {
        progressed = bytes;
        return true;
    });
    peer.join();
    EXPECT_EQ(wire, "calc:form \"ab\ncd x\n\"\n*tst? 5;*tst? 4;gtl\n");
    EXPECT_EQ(reply.end, LinkEnd::Done);
    EXPECT_EQ(reply.bytes, "5;\"unknown command\"");
    EXPECT_EQ(progressed, command.bytes.size());
    const SendReply parsed = ParseSendReply(reply.bytes);
    const EditorRange range = EditorRangeOfSendPosition("ab\r\ncd\tx\r\n", parsed.position);
    EXPECT_EQ(range.start, 6u) << "the tab, which went out as the 6th byte";
    EXPECT_EQ(parsed.message, "\"unknown command\"");

    char rest[8];
    EXPECT_EQ(port.Read(rest, sizeof rest), 4) << "bytes after the reply stay queued";
}

TEST_F(ExchangeTest, SendOfAnEmptyScriptAndASilentInstrument) {
    std::string wire;
    Instrument([&] { wire = pty.ReceiveUntil("gtl\n"); });
    const Clock::time_point start = Clock::now();
    const ReplyLine reply = ExchangeSend(port, BuildSendCommand("\n").bytes, 300);
    EXPECT_GE(MsSince(start), 300);
    EXPECT_EQ(reply.end, LinkEnd::Silent) << "nothing came: the caller shows its substitute text";
    EXPECT_EQ(reply.bytes, "");
    peer.join();
    EXPECT_EQ(wire, "calc:form \"\n\"\n*tst? 5;*tst? 4;gtl\n");
}

// A send cut short still closes the instrument's form, so the instrument leaves its script
// mode; its verdict on the partial script is read, so no later exchange takes it for its own.
TEST_F(ExchangeTest, ACancelledSendEndsTheFormAndReadsItsVerdict) {
    std::string script;
    // More than the line's buffers hold, so the write waits for the instrument to read.
    for (int line = 0; script.size() < 64 * 1024; ++line)
        script += "volt " + std::to_string(line) + "\n";
    const SendCommand command = BuildSendCommand(script);
    ASSERT_TRUE(command.ok);
    std::string wire;
    Instrument([&] {
        // An instrument that takes the script slowly, a few bytes at a time.
        const Clock::time_point start = Clock::now();
        while (wire.size() < 4 || wire.compare(wire.size() - 4, 4, "gtl\n") != 0) {
            if (MsSince(start) > 10000)
                return;
            wire += pty.Receive(64, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pty.Send("4;\"partial\"\n");
    });
    size_t cut = 0;
    const ReplyLine reply = ExchangeSend(port, command.bytes, 2000, [&](size_t bytes) {
        cut = bytes;
        return bytes == 0;  // the first report of a byte written cancels
    });
    peer.join();
    EXPECT_EQ(reply.end, LinkEnd::Cancelled);
    EXPECT_EQ(reply.bytes, "4;\"partial\"");
    ASSERT_GT(cut, kSendCommandStart.size());
    ASSERT_LT(cut, command.bytes.size() - kSendCommandEnd.size());
    const std::string sent = command.bytes.substr(0, cut);
    EXPECT_TRUE(wire == sent + (sent.back() == '\n' ? "" : "\n") + std::string(kSendCommandEnd))
        << wire.size() << " bytes on the wire after a cut at " << cut;
    char rest[8];
    EXPECT_EQ(port.Read(rest, sizeof rest), 0) << "nothing left for the next exchange";
}

TEST_F(ExchangeTest, ReceiveConvertsTheStoredScriptAndHandsBackControl) {
    std::string query, after;
    Instrument([&] {
        query = pty.ReceiveUntil("\n");
        pty.Send("\"a b\"\n");
        after = pty.Receive(4);
    });
    const ReceiveOutcome outcome = ExchangeReceive(port);
    peer.join();
    EXPECT_EQ(query, "calc:form?\n");
    EXPECT_EQ(outcome.status, ReceiveStatus::Received);
    EXPECT_EQ(StoredScriptToEditorText(outcome.answer), "a\tb");
    EXPECT_EQ(after, "gtl\n");
}

// A reply to a send that came after its wait had ended holds two quotes of its own: taken
// as the stored script, it would replace the document with that reply.
TEST_F(ExchangeTest, ReceiveIgnoresALateReplyLeftOnTheLine) {
    pty.Send("-1;\"script ok\"\n");
    Instrument([&] {
        pty.ReceiveUntil("calc:form?\n");
        pty.Send("\"a b\"\n");
        pty.ReceiveUntil("gtl\n");
    });
    const ReceiveOutcome outcome = ExchangeReceive(port);
    peer.join();
    ASSERT_EQ(outcome.status, ReceiveStatus::Received);
    EXPECT_EQ(StoredScriptToEditorText(outcome.answer), "a\tb");
}

// The time limit counts from the last byte: an answer that stops fails a second after it
// stopped, however many bytes came before, and a third quote fails at once.
TEST_F(ExchangeTest, ReceiveFailuresStillHandBackControl) {
    const struct {
        std::string answer;
        int pauseMs;  // between the first half of the answer and the rest
        ReceiveStatus status;
        int atLeastMs, belowMs;
    } cases[] = {
        {"\"one\"two\"\n", 0, ReceiveStatus::TooManyQuotes, 0, 500},
        {"", 0, ReceiveStatus::Incomplete, 1000, 1500},
        {"\"never closed", 0, ReceiveStatus::Incomplete, 1000, 1500},
        {"\"" + std::string(4000, 'x'), 0, ReceiveStatus::Incomplete, 1000, 1500},
        {"\"" + std::string(4000, 'x') + "\"\"", 0, ReceiveStatus::TooManyQuotes, 0, 500},
        // A pause shorter than the limit in the middle of the answer is no failure.
        {"\"a pause in the middle\"\n", 700, ReceiveStatus::Received, 700, 1500},
    };
    for (const auto& c : cases) {
        std::string after;
        Instrument([&] {
            pty.ReceiveUntil("\n");
            pty.Send(c.answer.substr(0, c.answer.size() / 2));
            std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
            pty.Send(c.answer.substr(c.answer.size() / 2));
            after = pty.ReceiveUntil("gtl\n", 5000);
        });
        const Clock::time_point start = Clock::now();
        const ReceiveOutcome outcome = ExchangeReceive(port);
        const long long took = MsSince(start);
        peer.join();
        EXPECT_EQ(outcome.status, c.status) << c.answer.substr(0, 20);
        EXPECT_GE(took, c.atLeastMs) << c.answer.substr(0, 20);
        EXPECT_LT(took, c.belowMs) << c.answer.substr(0, 20);
        EXPECT_EQ(after, "gtl\n") << c.answer.substr(0, 20);
    }
}

// A cancelled receive leaves the instrument talking; the rest of its answer must not be
// read in front of the next one.
TEST_F(ExchangeTest, AfterACancelTheNextReceiveGetsOnlyItsOwnAnswer) {
    const std::string first = "\"" + std::string(3000, 'a') + "\"\n";
    std::string between;
    Instrument([&] {
        pty.ReceiveUntil("calc:form?\n");
        // At the line's pace, a few bytes a write, as a UART hands them over.
        for (size_t at = 0; at < first.size(); at += 3) {
            pty.Send(first.substr(at, 3));
            std::this_thread::sleep_for(std::chrono::microseconds(780));
        }
        between = pty.ReceiveUntil("calc:form?\n", 5000);
        pty.Send("\"b\"\n");
        pty.ReceiveUntil("gtl\n");
    });
    size_t cancelledAt = 0;
    const ReceiveOutcome cancelled = ExchangeReceive(port, [&](size_t bytes) {
        cancelledAt = bytes;
        return bytes < 200;
    });
    EXPECT_EQ(cancelled.status, ReceiveStatus::Cancelled);
    EXPECT_LT(cancelledAt, first.size());
    const ReceiveOutcome next = ExchangeReceive(port);
    peer.join();
    EXPECT_EQ(between, "gtl\ncalc:form?\n") << "the instrument is handed back after the cancel";
    ASSERT_EQ(next.status, ReceiveStatus::Received);
    EXPECT_EQ(next.answer, "\"b\"\n");
}

// Longer than one second on the wire: a fixed one-second limit would cut it off.
TEST_F(ExchangeTest, ReceiveOfALongScriptThatKeepsArriving) {
    std::string script;
    for (int line = 0; script.size() < 20 * 1024; ++line)
        script += "x = x + " + std::to_string(line) + "\n";
    Instrument([&] {
        pty.ReceiveUntil("\n");
        const std::string answer = "\"" + script + "\"\n";
        for (size_t at = 0; at < answer.size(); at += 4096) {
            pty.Send(answer.substr(at, 4096));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        pty.ReceiveUntil("gtl\n");
    });
    size_t shown = 0;
    const ReceiveOutcome outcome = ExchangeReceive(port, [&](size_t bytes) {
        EXPECT_GE(bytes, shown) << "progress only grows";
        shown = bytes;
        return true;
    });
    peer.join();
    ASSERT_EQ(outcome.status, ReceiveStatus::Received);
    std::string expected = script;
    for (char& c : expected)
        c = c == ' ' ? '\t' : c;
    EXPECT_EQ(StoredScriptToEditorText(outcome.answer), expected);
    EXPECT_GT(shown, 0u);
}

TEST_F(ExchangeTest, HangUpInTheMiddleOfAnAnswer) {
    Instrument([&] {
        pty.ReceiveUntil("\n");
        pty.Send("\"half a scr");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.HangUp();
    });
    const Clock::time_point start = Clock::now();
    const ReceiveOutcome outcome = ExchangeReceive(port);
    peer.join();
    EXPECT_EQ(outcome.status, ReceiveStatus::LineLost);
    EXPECT_TRUE(port.LastFailure().hungUp);
    EXPECT_LT(MsSince(start), 1000) << "a pulled cable ends the wait at once";
}

TEST_F(ExchangeTest, ReplyLinesStayApartAndTheWindowKeepsRunning) {
    Instrument([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        pty.Send("one\ntwo\n");
    });
    int idles = 0;
    EXPECT_EQ(ReadReplyLine(port, '\n', 2000, [&] { ++idles; }).bytes, "one");
    EXPECT_GE(idles, 1) << "the window gets its turn while the instrument thinks";
    EXPECT_EQ(ReadReplyLine(port, '\n', 2000).bytes, "two");
    peer.join();
}

TEST(ExchangeClosed, QueryThatCannotBeWrittenSendsNothingElse) {
    SerialPort closed;
    EXPECT_EQ(ExchangeReceive(closed).status, ReceiveStatus::QueryFailed);
}
