// orvex-link check as an editor or a build job runs it: no port, the shipped command
// reference, compiler-form lines, JSON and the exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace {

// Path of the built program, taken from a directory the build defines, so the test runs the
// shipped binary and not a copy.
const std::string kLink = std::string(ORVEX_PROGRAM_DIR) + "/orvex-link";

// A wrong name, a missing fi and a quote in a comment, with CR LF line ends.
const std::string kThreeFaults =
    "# use the 7\" display\r\n$u = urms(1)\r\nif $u > 5\r\n  boep(200)\r\n$c = cyclecount()\r\n";

}  // namespace

TEST(OrvexLinkCheck, NamesEachPlaceTheWayCompilersDo) {
    TempDir dir;
    WriteFileBytes(dir.File("faults.scp"), kThreeFaults);
    WriteFileBytes(dir.File("clean.scp"), "$u = urms(1)\nif $u > 5\n beep(200)\nfi\n");
    WriteFileBytes(dir.File("warned.scp"), "$c = cyclecount()\n$a = urms(7)\n");

    const ProgramRun faults = RunProgram({kLink, "check", dir.File("faults.scp")});
    const std::string f = dir.File("faults.scp");
    EXPECT_EQ(faults.out, f + ":1:12: error: double quote in the script\n" + f +
                              ":3:1: error: if without fi\n" + f +
                              ":4:3: error: unknown command boep\n" + f +
                              ":5:6: warning: cyclecount takes no parentheses\n");
    // One error among the findings is enough for status 1; stderr is shown only to explain a
    // failure.
    EXPECT_EQ(faults.status, 1) << faults.err;

    const ProgramRun clean = RunProgram({kLink, "check", dir.File("clean.scp")});
    EXPECT_EQ(clean.status, 0) << clean.err;
    // A file with nothing to report prints nothing at all, so an editor sees no output to parse.
    EXPECT_EQ(clean.out, "");

    const ProgramRun warned = RunProgram({kLink, "check", dir.File("warned.scp")});
    EXPECT_EQ(warned.status, 0) << "warnings alone pass";
    // Only the first line of output is compared, so whatever the check says about the second line
    // of warned.scp does not matter here.
    EXPECT_EQ(warned.out.substr(0, warned.out.find('\n')),
              dir.File("warned.scp") + ":1:6: warning: cyclecount takes no parentheses");
    // The same warning that passed above must now give status 1.
    const ProgramRun strict =
        RunProgram({kLink, "check", "--warnings-as-errors", dir.File("warned.scp")});
    EXPECT_EQ(strict.status, 1);
}

// With --json each finding is one JSON object on its own line of stdout, while a file that cannot
// be read is reported on stderr and raises the status to 2, above the 1 that the errors of
// faults.scp would give.
TEST(OrvexLinkCheck, JsonHasOneObjectPerFindingAndUnreadableFilesFailApart) {
    TempDir dir;
    WriteFileBytes(dir.File("faults.scp"), kThreeFaults);
    const ProgramRun run =
        RunProgram({kLink, "--json", "check", dir.File("missing.scp"), dir.File("faults.scp")});
    EXPECT_EQ(run.status, 2) << "an unreadable file outweighs the errors of the others";
    EXPECT_NE(run.err.find("cannot check " + dir.File("missing.scp")), std::string::npos)
        << run.err;
    std::vector<nlohmann::json> objects;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    // Four findings, all from faults.scp: the missing file adds no object, only its stderr line.
    ASSERT_EQ(objects.size(), 4u) << run.out;
    // The third object is the unknown command. Its length of 4 spans "boep", so an editor can
    // underline the name and not just a point.
    EXPECT_EQ(objects[2], (nlohmann::json{{"file", dir.File("faults.scp")},
                                          {"line", 4},
                                          {"column", 3},
                                          {"length", 4},
                                          {"severity", "error"},
                                          {"message", "unknown command boep"}}));
}

// Command-line mistakes give status 64 with a message on stderr, while a command reference that
// cannot be read gives 2, the status of a file that cannot be read.
TEST(OrvexLinkCheck, RefusesAWrongCommandLineAndAMissingReference) {
    TempDir dir;
    WriteFileBytes(dir.File("a.scp"), "beep(1)\n");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"check"}, 64, "check needs files"},
        {{"--port", "com1", "check", dir.File("a.scp")}, 64, "takes no --port"},
        {{"--warnings-as-errors", "identify"}, 64, "belong to check"},
        {{"--trace", dir.File("t.txt"), "check", dir.File("a.scp")}, 64, "--trace belongs to"},
        {{"check", "--commands", dir.File("none.db"), dir.File("a.scp")},
         2,
         "cannot read the command reference " + dir.File("none.db")},
    };
    // Each case holds only the arguments, so the program path is put in front here.
    for (const auto& c : cases) {
        std::vector<std::string> argv{kLink};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(argv);
        EXPECT_EQ(run.status, c.status) << run.err;
        // The message is matched as a substring of stderr, so surrounding text such as a usage
        // line does not break the test.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}
