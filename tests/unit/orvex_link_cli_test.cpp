// The parts of orvex-link that need no instrument: its command line, the file names of a
// receive from several ports, where an instrument's error lies in the file, the progress
// line and the forms its results are printed in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_options.h"
#include "cli/job_report.h"
#include "cli/port_job.h"
#include "cli/progress_board.h"
#include "text/text_position.h"

// Options may stand before the command in any order. Each --port takes its name from the next word
// or from after "=", and adds one entry to the ports in the order given. A file name given after
// the command is taken as the command's file.
TEST(OrvexLinkOptions, ReadsWhatIsGiven) {
    const CliParse parse = ParseCliOptions(
        {"--port", "com1", "--port=ttyUSB0", "--no-verify", "--json", "--quiet", "send", "a.scp"});
    ASSERT_TRUE(parse.ok) << parse.error;
    const CliOptions& o = parse.options;
    EXPECT_EQ(o.command, LinkCommand::Send);
    EXPECT_EQ(o.ports, (std::vector<std::string>{"com1", "ttyUSB0"}));
    EXPECT_FALSE(o.verify);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.file, "a.scp");

    // Options may follow the command; "--" lets a file name begin with a dash.
    const CliParse later = ParseCliOptions({"receive", "--port", "com2", "--", "-x.scp"});
    ASSERT_TRUE(later.ok) << later.error;
    EXPECT_EQ(later.options.command, LinkCommand::Receive);
    EXPECT_EQ(later.options.file, "-x.scp");
    EXPECT_TRUE(later.options.verify);

    // --help alone passes even though no command is given, which the table below otherwise refuses
    // as "no command given".
    const CliParse help = ParseCliOptions({"--help"});
    EXPECT_TRUE(help.ok && help.options.help);
}

TEST(OrvexLinkOptions, RefusesWhatCannotWork) {
    // Each case pairs the arguments with a piece of the expected error. The last case traces the
    // clash rule: replacing the slash gives a_b_c for both a/b_c and a_b/c, so both ports would
    // write out-a_b_c.scp and the parse is refused.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{}, "no command given"},
        {{"flash"}, "unknown command flash"},
        {{"send"}, "send needs a file"},
        {{"identify", "x"}, "too many arguments after identify"},
        {{"--port"}, "--port needs a name"},
        {{"--port=", "identify"}, "--port needs a name"},
        {{"--speed", "identify"}, "unknown option --speed"},
        {{"--port", "com1", "--port", "com1", "identify"}, "port com1 given twice"},
        {{"--port", "com1", "ports"}, "takes no --port"},
        {{"--port", "com1", "find"}, "takes no --port"},
        {{"find", "com1"}, "too many arguments after find"},
        {{"--port", "com1", "--port", "com2", "receive", "x.scp"}, "must hold {port}"},
        {{"--port", "a/b_c", "--port", "a_b/c", "receive", "out-{port}.scp"},
         "ports a/b_c and a_b/c would both write out-a_b_c.scp"},
    };
    // The error is matched as a substring, so a message may carry more words around the expected
    // piece without breaking the case; streaming c.error names the case when the parse wrongly
    // passes.
    for (const auto& c : cases) {
        const CliParse parse = ParseCliOptions(c.args);
        EXPECT_FALSE(parse.ok) << c.error;
        EXPECT_NE(parse.error.find(c.error), std::string::npos) << parse.error;
    }
    // One port may write a plain file name.
    EXPECT_TRUE(ParseCliOptions({"--port", "com1", "receive", "x.scp"}).ok);
}

// FileForPort puts the port name in place of each {port} and turns each slash in the name into an
// underscore. For example, "/dev/ttyUSB0" in "x_{port}.scp" gives "x__dev_ttyUSB0.scp". A pattern
// without {port} comes back unchanged.
TEST(OrvexLinkOptions, EachPortNamesItsOwnFile) {
    EXPECT_EQ(FileForPort("out/{port}.scp", "com1"), "out/com1.scp");
    EXPECT_EQ(FileForPort("{port}-{port}.scp", "com2"), "com2-com2.scp");
    EXPECT_EQ(FileForPort("x_{port}.scp", "/dev/ttyUSB0"), "x__dev_ttyUSB0.scp");
    EXPECT_EQ(FileForPort("plain.scp", "com1"), "plain.scp");
}

TEST(TextPosition, LinesEndAsInTheEditor) {
    const struct {
        const char* text;
        size_t offset;
        int line, column;
    } cases[] = {
        {"abc", 0, 1, 1},          {"abc", 2, 1, 3},
        {"a\nbc", 3, 2, 2},        {"a\r\nbc", 3, 2, 1},  // CR LF is one line end
        {"a\rbc", 2, 2, 1},                               // so is a lone CR
        {"\xC3\xA4x\ny", 2, 1, 2},                        // a two-byte character is one column
        {"\tx", 1, 1, 2},                                 // a tab is one column
        {"ab", 99, 1, 3},                                 // beyond the end: the end
    };
    for (const auto& c : cases) {
        const LineColumn at = LineColumnOfOffset(c.text, c.offset);
        EXPECT_EQ(at.line, c.line) << c.text << " @" << c.offset;
        EXPECT_EQ(at.column, c.column) << c.text << " @" << c.offset;
    }
}

// Each entry holds the port, the bytes done, the bytes expected and a note. With a total, the line
// shows done/total and the per cent rounded down: 1200 of 4800 is 25%. A total of 0 shows only the
// bytes so far. Entries are joined by two spaces.
TEST(OrvexLinkProgress, ShowsBytesAndPerCent) {
    EXPECT_EQ(
        RenderProgress({{"com1", 1200, 4800, ""}, {"com2", 300, 0, ""}, {"com3", 10, 10, ""}}),
        "com1 1200/4800 25%  com2 300 bytes  com3 10/10 100%");
}

TEST(OrvexLinkProgress, DrawsAtMostTenTimesASecond) {
    std::vector<std::string> drawn;
    // Ports are drawn in the order handed to the board, and Update takes a port's index, its bytes
    // done and its total.
    ProgressBoard board({"com1", "com2"}, [&](const std::string& text) { drawn.push_back(text); });
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 1; i <= 1000; ++i)
        board.Update(i % 2, i, 1000);
    const auto tenths = (std::chrono::steady_clock::now() - start) / ProgressBoard::kRedrawEvery;
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.size(), 1u + static_cast<size_t>(tenths)) << "a burst of updates draws once";
    // Every draw begins with a carriage return and ends with the erase-to-end-of-line sequence, so
    // a shorter line leaves nothing of the one before.
    EXPECT_EQ(drawn[0], "\rcom1 0 bytes  com2 1/1000 0%\x1b[K");
    // After one interval, the next update draws at once. com2 keeps its last value, 999 from i =
    // 999, while com1 shows the new 500.
    std::this_thread::sleep_for(ProgressBoard::kRedrawEvery);
    board.Update(0, 500, 1000);
    EXPECT_EQ(drawn.back(), "\rcom1 500/1000 50%  com2 999/1000 99%\x1b[K");
    // Clear draws only the return and the erase, leaving the cursor at the start of an empty line.
    board.Clear();
    EXPECT_EQ(drawn.back(), "\r\x1b[K");
}

// A cancelled receive that lets the rest of the answer pass says so at once, in place of
// bytes that no longer move.
TEST(OrvexLinkProgress, ANoteSaysWhatAPortWaitsFor) {
    std::vector<std::string> drawn;
    ProgressBoard board({"com1", "com2"}, [&](const std::string& text) { drawn.push_back(text); });
    // The first update draws right away; com2, never updated, shows 0 bytes until its first
    // update.
    board.Update(0, 300, 0);
    board.Note(0, "cancelled, letting the rest of the stored script pass (at most 2 s)");
    EXPECT_EQ(drawn.back(),
              "\rcom1 cancelled, letting the rest of the stored script pass (at most 2 s)  "
              "com2 0 bytes\x1b[K")
        << "drawn without waiting for the next tenth of a second";
}

namespace {

// The check is derived from the same identity, so the firmware verdict always matches the model
// and version set here. Callers change outcome, file and problem afterwards.
PortResult Identified(LinkCommand command, JobOutcome outcome) {
    PortResult r;
    r.port = "com2";
    r.command = command;
    r.outcome = outcome;
    r.identified = true;
    r.identity = {"VARO19", 12345, 3.088};
    r.check = CheckFirmware(r.identity);
    return r;
}

}  // namespace

// CompilerErrorLine gives the file:line:column: error: message form. In the JSON, a script error
// exits with 1 and the firmware appears as the text "3.088", not as a number.
TEST(OrvexLinkReport, ScriptErrorInCompilerFormAndJson) {
    PortResult r = Identified(LinkCommand::Send, JobOutcome::ScriptError);
    r.file = "dir/x.scp";
    r.bytes = 40;
    r.errorAt = {3, 7};
    r.errorMessage = "\"Unknown command\"";
    r.problem = "the instrument found an error in the script";
    EXPECT_EQ(CompilerErrorLine(r), "dir/x.scp:3:7: error: \"Unknown command\"");
    EXPECT_EQ(SummaryLine(r), "com2: dir/x.scp refused by VARO19 12345: error in line 3, column 7");
    const auto json = nlohmann::json::parse(ResultJson(r));
    EXPECT_EQ(json["port"], "com2");
    EXPECT_EQ(json["command"], "send");
    EXPECT_EQ(json["result"], "script error");
    EXPECT_EQ(json["exit"], 1);
    EXPECT_EQ(json["model"], "VARO19");
    EXPECT_EQ(json["serialNumber"], 12345);
    EXPECT_EQ(json["firmware"], "3.088");
    EXPECT_EQ(json["error"]["line"], 3);
    EXPECT_EQ(json["error"]["column"], 7);
    EXPECT_EQ(json["error"]["message"], "\"Unknown command\"");

    // With Done, the compiler line is empty and the summary names the bytes sent.
    r.outcome = JobOutcome::Done;
    EXPECT_EQ(CompilerErrorLine(r), "");
    EXPECT_EQ(SummaryLine(r), "com2: dir/x.scp accepted by VARO19 12345 (40 bytes sent)");
}

// Firmware 3.087 is below the needed 3.088, so the recomputed check gives the "too old" verdict
// and the JSON names the needed version. A refused identity exits with 1.
TEST(OrvexLinkReport, IdentityVerdictsAndFailures) {
    PortResult r = Identified(LinkCommand::Identify, JobOutcome::Done);
    EXPECT_EQ(SummaryLine(r), "com2: VARO19, serial number 12345, firmware 3.088, accepted");
    r.identity.firmwareVersion = 3.087;
    r.check = CheckFirmware(r.identity);
    r.outcome = JobOutcome::Refused;
    r.problem = "invalid firmware, at least version 3.088 or newer is needed";
    EXPECT_EQ(SummaryLine(r),
              "com2: VARO19, serial number 12345, firmware 3.087: invalid "
              "firmware, at least version 3.088 or newer is needed");
    auto json = nlohmann::json::parse(ResultJson(r));
    EXPECT_EQ(json["verdict"], "too old");
    EXPECT_EQ(json["neededFirmware"], "3.088");
    EXPECT_EQ(json["exit"], 1);

    // A result with no identity gives a summary of port and problem only, and its JSON has no
    // model fields. A failed port exits with 2, apart from the 1 of an instrument's refusal.
    PortResult failed;
    failed.port = "com3";
    failed.command = LinkCommand::Receive;
    failed.file = "com3.scp";
    failed.problem = "no answer within 1000 ms";
    EXPECT_EQ(SummaryLine(failed), "com3: no answer within 1000 ms");
    json = nlohmann::json::parse(ResultJson(failed));
    EXPECT_EQ(json["result"], "port failed");
    EXPECT_EQ(json["exit"], 2);
    EXPECT_EQ(json["problem"], "no answer within 1000 ms");
    EXPECT_FALSE(json.contains("model"));
    // A model in 8-bit text comes out as UTF-8.
    r.identity.model = "VARO\xB5";
    EXPECT_EQ(nlohmann::json::parse(ResultJson(r))["model"], "VARO\xC2\xB5");
}
