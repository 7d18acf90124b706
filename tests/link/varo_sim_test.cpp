/*
 * Tests the instrument link against a simulated instrument at two levels. First, the simulator's
 * script checker and protocol handler are called directly. Second, the program's serial port talks
 * to a separately started varo-sim process. The fixture starts a fresh process on each Start, with
 * the port closed first, and opens the process's port at 38400 baud. Identify and Store wrap the
 * identity query and the send exchange. The fault modes (silent, late, garbage, hangup, deaf)
 * drive time-outs, late verdicts dropped by the next send, leftover bytes after a cancelled
 * receive, and a stalled write.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "link/instrument_identity.h"
#include "link/instrument_line.h"
#include "link/reply_reader.h"
#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "script_checker.h"
#include "simulated_instrument.h"
#include "support/varo_sim_process.h"

namespace {

// Names are matched exactly, which is why "Urms" counts as unknown.
const std::unordered_set<std::string> kCommands = {"urms", "beep", "sin", "max"};

}  // namespace

TEST(VaroSimChecker, FindsTheFirstFaultAndItsPosition) {
    const struct {
        const char* script;
        bool found;
        size_t position;
        const char* message;
    } cases[] = {
        {"$u = urms(1)\nif $u > 5 and $u < 9\n beep(1)\nelse\n beep(2)\nfi\n", false, 0, ""},
        {"# bogus words in a comment\n$x = 2.50\n", false, 0, ""},
        {"$u = urms(1)\nfoo(2)\n", true, 13, "unknown command foo"},
        {"$u = Urms(1)\n", true, 5, "unknown command Urms"},
        {"$a = max(sin(1), 2\n", true, 8, "unbalanced parentheses"},
        {"$a = 1)\n", true, 6, "unbalanced parentheses"},
        {"beep(1)\nif $a > 1\n beep(2)\n", true, 8, "if without fi"},
        {"fi\n", true, 0, "fi without if"},
        {"else\n", true, 0, "else without if"},
        {"if (\nfi\n", true, 3, "unbalanced parentheses"},
    };
    // A position is a byte offset into the script. In "$u = urms(1)\nfoo(2)\n" the first line with
    // its newline is 13 bytes, so foo is at 13. In "$a = max(sin(1), 2" the parenthesis left open
    // is the one after max, at 8.
    for (const auto& c : cases) {
        // When nothing is found, position 0 and an empty message are expected.
        const ScriptFault fault = CheckScript(c.script, kCommands);
        EXPECT_EQ(fault.found, c.found) << c.script;
        EXPECT_EQ(fault.position, c.position) << c.script;
        EXPECT_EQ(fault.message, c.message) << c.script;
    }
}

TEST(VaroSimProtocol, AnswersWhateverWayTheBytesArrive) {
    // One session holds several commands: a quoted multi-line script, queries separated by
    // semicolons, and a read-back. The expected answer holds only the three replies written out
    // below.
    const std::string session = std::string("*idn?\n") + "calc:form \"beep(1)\nfoo\n\"\n" +
                                "*tst? 5;*tst? 4;gtl\n" + "calc:form?\n" + "gtl\n";
    const std::string expected =
        "Simulated,VARO53,7,1.0\n8;\"unknown command foo\"\n\"beep(1)\nfoo\n\"\n";
    InstrumentProfile profile;
    profile.model = "VARO53";
    profile.serial = "7";
    profile.firmware = "1.0";
    // The session is fed whole, one byte at a time, and in 7-byte pieces that split commands and
    // the quoted script. The same answer each time requires the instrument to carry partial input
    // across Receive calls.
    for (const size_t piece : {session.size(), size_t{1}, size_t{7}}) {
        SimulatedInstrument instrument(profile, kCommands);
        std::string answer;
        // The last piece may be shorter; substr stops at the string's end.
        for (size_t at = 0; at < session.size(); at += piece)
            answer += instrument.Receive(session.substr(at, piece));
        EXPECT_EQ(answer, expected) << "pieces of " << piece;
    }
}

namespace {

// The program's port talking to a running varo-sim.
class VaroSimTest : public ::testing::Test {
  protected:
    void Start(const std::vector<std::string>& arguments) {
        // A new process is made for every Start, with the old port closed before the old process
        // goes, so each case in a loop begins with a fresh simulator.
        port.Close();
        sim.reset();
        sim = std::make_unique<VaroSimProcess>("", arguments);
        // An ASSERT inside this void helper only returns from Start; the calling test runs on with
        // whatever state was reached.
        ASSERT_TRUE(sim->Ready()) << sim->Log();
        ASSERT_EQ(port.Open(sim->PortName().c_str(), nullptr), 0) << port.LastFailure().text;
        ASSERT_EQ(port.SetBaudRate(38400), 0);
    }
    std::string Identify(int timeoutMs = 500) {
        port.Write(kIdentityQuery.data(), static_cast<int>(kIdentityQuery.size()));
        // Reads up to the first newline within timeoutMs; the fault cases expect an empty string
        // when nothing arrives in time.
        return ReadReplyLine(port, '\n', timeoutMs).bytes;
    }
    // Sends `script` (as the editor holds it) and tells whether the instrument took it.
    bool Store(const std::string& script) {
        const SendCommand command = BuildSendCommand(script);
        // The reply wait grows with the command's length through SendReplyTimeoutMs.
        const SendReply reply = ParseSendReply(
            ExchangeSend(port, command.bytes, SendReplyTimeoutMs(command.bytes.size())).bytes);
        EXPECT_TRUE(reply.accepted) << reply.message;
        return reply.accepted;
    }

    std::unique_ptr<VaroSimProcess> sim;
    SerialPort port;
};

}  // namespace

TEST_F(VaroSimTest, IdentifiesSendsAndReturnsTheScript) {
    // Firmware 2.069 is expected to be judged TooOld.
    Start({"--model", "VARO47", "--serial", "4711", "--firmware", "2.069"});
    InstrumentIdentity identity;
    ASSERT_TRUE(ParseIdentityReply(Identify(), identity));
    EXPECT_EQ(identity.serialNumber, 4711);
    EXPECT_EQ(CheckFirmware(identity).verdict, FirmwareVerdict::TooOld);

    // Typed with CR LF and a tab; the unknown name is on the third line.
    const std::string editor = "$u = urms(1)\r\nif $u > 5\r\n\tbeepx(1)\r\nfi\r\n";
    const SendCommand command = BuildSendCommand(editor);
    // reply.position counts in the sent form of the script. EditorRangeOfSendPosition maps it back
    // into the CR LF and tab text, where beepx must start.
    const SendReply reply = ParseSendReply(ExchangeSend(port, command.bytes, 2000).bytes);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(reply.message, "\"unknown command beepx\"");
    const EditorRange range = EditorRangeOfSendPosition(editor, reply.position);
    EXPECT_EQ(editor.substr(range.start, 5), "beepx");

    const SendReply fixed = ParseSendReply(
        ExchangeSend(port, BuildSendCommand("beep(1)\r\n\t$a = 1\r\n").bytes, 2000).bytes);
    EXPECT_TRUE(fixed.accepted) << fixed.message;

    // Reads back the script last accepted, which is the second one sent.
    const ReceiveOutcome back = ExchangeReceive(port);
    ASSERT_EQ(back.status, ReceiveStatus::Received);
    // Back as sent, but for the spaces: no empty line is added on the way.
    EXPECT_EQ(StoredScriptToEditorText(back.answer), "beep(1)\n\t$a\t=\t1\n");
}

TEST_F(VaroSimTest, FaultModes) {
    const struct {
        const char* fault;
        bool parses;
        bool answers;
    } cases[] = {{"silent", false, false}, {"late", false, false}, {"garbage", false, true}};
    for (const auto& c : cases) {
        Start({"--fault", c.fault, "--delay", "1500"});
        const std::string reply = Identify(500);
        InstrumentIdentity identity;
        EXPECT_EQ(ParseIdentityReply(reply, identity), c.parses) << c.fault;
        EXPECT_EQ(!reply.empty(), c.answers) << c.fault << ": " << reply;
    }
    // A late answer does come, to a reader that waits long enough.
    Start({"--fault", "late", "--delay", "300"});
    // Without model options the simulator reports these defaults; the 300 ms delay fits inside the
    // 2000 ms wait.
    EXPECT_EQ(Identify(2000), "Simulated,VARO19,12345,3.088");
}

TEST_F(VaroSimTest, HangUpInTheMiddleOfTheStoredScript) {
    Start({"--fault", "hangup"});
    const ReceiveOutcome outcome = ExchangeReceive(port);
    // The hang-up must surface both as LineLost and as the port's hungUp flag. The process must
    // then exit with status 0 within 3 s.
    EXPECT_EQ(outcome.status, ReceiveStatus::LineLost);
    EXPECT_TRUE(port.LastFailure().hungUp) << port.LastFailure().text;
    EXPECT_EQ(sim->WaitForExit(3000), 0) << sim->Log();
}

// Longer than a second on the wire, at the line's pace, both ways.
TEST_F(VaroSimTest, LongScriptThereAndBack) {
    Start({"--baud", "115200"});
    std::string script;
    // Lines are appended until the script passes 20 KiB.
    for (int line = 0; script.size() < 20 * 1024; ++line)
        script += "$x = $x + " + std::to_string(line) + "\n";
    ASSERT_TRUE(Store(script));
    size_t shown = 0;
    // Each call reports the bytes received so far; returning true lets the receive go on.
    const ReceiveOutcome back = ExchangeReceive(port, [&](size_t bytes) {
        EXPECT_GE(bytes, shown) << "progress only grows";
        shown = bytes;
        return true;
    });
    ASSERT_EQ(back.status, ReceiveStatus::Received);
    std::string expected = script;
    // Spaces come back as tabs, so the expectation swaps each space for a tab.
    for (char& c : expected)
        c = c == ' ' ? '\t' : c;
    EXPECT_EQ(StoredScriptToEditorText(back.answer), expected);
    EXPECT_GT(shown, 0u);
}

// The rest of a cancelled answer must not be read in front of the next one.
TEST_F(VaroSimTest, ReceiveAfterACancelGetsTheWholeScript) {
    Start({});
    std::string script;
    for (int line = 0; script.size() < 3000; ++line)
        script += "beep(" + std::to_string(line) + ")\n";
    ASSERT_TRUE(Store(script));
    size_t cancelledAt = 0;
    const ReceiveOutcome cancelled = ExchangeReceive(port, [&](size_t bytes) {
        cancelledAt = bytes;
        // Returning false once 200 bytes have come cancels the receive.
        return bytes < 200;
    });
    EXPECT_EQ(cancelled.status, ReceiveStatus::Cancelled);
    EXPECT_LT(cancelledAt, script.size());
    const ReceiveOutcome next = ExchangeReceive(port);
    ASSERT_EQ(next.status, ReceiveStatus::Received);
    // The script has no spaces, so it must come back unchanged, with nothing left over from the
    // cancelled receive in front of it.
    EXPECT_EQ(StoredScriptToEditorText(next.answer), script);
}

// A send that gave up on a slow instrument leaves its verdict owed: the next send waits for
// it, drops it, and reports its own instrument's verdict, never the old one.
TEST_F(VaroSimTest, LateVerdictIsNeverTakenForTheNextSend) {
    Start({"--fault", "late", "--delay", "1500"});
    const SendCommand good = BuildSendCommand("beep(1)\n");
    // SendReplyTimeoutMs(8) for this short command is below the 1500 ms delay, so the verdict
    // arrives after the wait and the end is Silent.
    const ReplyLine first = ExchangeSend(port, good.bytes, SendReplyTimeoutMs(8));
    ASSERT_EQ(first.end, LinkEnd::Silent) << "the verdict comes after the wait: " << first.bytes;

    // Long enough that its own verdict, late too, comes within its wait.
    const std::string broken = "beep(1)\nfoo(2)\n# " + std::string(600, 'x') + "\n";
    const SendCommand command = BuildSendCommand(broken);
    const ReplyLine second = ExchangeSend(port, command.bytes, SendReplyTimeoutMs(broken.size()));
    ASSERT_EQ(second.end, LinkEnd::Done);
    const SendReply verdict = ParseSendReply(second.bytes);
    EXPECT_FALSE(verdict.accepted) << second.bytes;
    // foo starts after "beep(1)\n", at offset 8.
    EXPECT_EQ(verdict.position, 8);
    // dropped counts the first send's owed verdict, 15 bytes, read and thrown away before the
    // second verdict.
    EXPECT_EQ(second.dropped, std::string("-1;\"script ok\"\n").size());
}

// The rest of a long stored script, still on its way after a cancel, must not fail the
// identification that follows.
TEST_F(VaroSimTest, RestOfACancelledReceiveIsDroppedBeforeTheIdentification) {
    Start({"--baud", "115200"});
    std::string script;
    // About 40 KiB, so most of it is still on the way after the cancel at 200 bytes.
    for (int line = 0; script.size() < 40 * 1024; ++line)
        script += "beep(" + std::to_string(line) + ")\n";
    ASSERT_TRUE(Store(script));
    const ReceiveOutcome cancelled =
        ExchangeReceive(port, [&](size_t bytes) { return bytes < 200; });
    ASSERT_EQ(cancelled.status, ReceiveStatus::Cancelled);

    InstrumentIdentity identity;
    ReplyLine reply;
    // The identification must skip the leftover script bytes; reply.dropped counts them.
    EXPECT_TRUE(QueryInstrumentIdentity(port, identity, reply)) << reply.bytes;
    EXPECT_EQ(identity.serialNumber, 12345);
    EXPECT_GT(reply.dropped, 0u) << "the rest of the script came, and was dropped";
}

// An instrument that stops reading: the send ends within the grace time and says how much
// of the command went out.
TEST_F(VaroSimTest, SendToAnInstrumentThatStoppedReading) {
    Start({"--fault", "deaf"});
    // 256 KiB in one unbroken line.
    const std::string script(256 * 1024, 'x');
    const SendCommand command = BuildSendCommand(script + "\n");
    const auto start = std::chrono::steady_clock::now();
    const ReplyLine reply = ExchangeSend(port, command.bytes, SendReplyTimeoutMs(script.size()));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply.end, LinkEnd::Stalled);
    // toWrite is the whole command; written below it shows the send stopped part-way.
    EXPECT_EQ(reply.toWrite, command.bytes.size());
    EXPECT_LT(reply.written, reply.toWrite);
    EXPECT_LT(took, std::chrono::seconds(15)) << "not the reply's time-out of over eight minutes";
}
