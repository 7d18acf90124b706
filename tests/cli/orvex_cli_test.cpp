// Runs the built program as a user would, from a shell or a desktop launcher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace {

const std::string kProgram = std::filesystem::canonical(ORVEX_PROGRAM_DIR "/orvex").string();

std::string ProgramDir() {
    return std::filesystem::path(kProgram).parent_path().string();
}

std::string Line(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    if (at == std::string::npos)
        return {};
    return text.substr(at, text.find('\n', at) - at);
}

}  // namespace

TEST(ProgramCommandLine, HelpPrintsUsageAndEndsWithStatusZero) {
    TempDir dir;
    const ProgramRun run = RunProgram({kProgram, "-h"}, {dir.Path(), "/usr/bin:/bin", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("orvex -  varo script editor", 0), 0u);
    EXPECT_NE(run.out.find("\n-l      : language\n          0: system default, 1: english, 2: "
                           "german\n"),
              std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(ProgramCommandLine, UnknownOptionIsReportedWithTheFirstWord) {
    TempDir dir;
    // Started through PATH, the first word is the bare name.
    const ProgramRun run =
        RunProgram({"orvex", "-x", "-h", "-q"}, {dir.Path(), ProgramDir() + ":/usr/bin:/bin", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "orvex: unknown option -x\n") << "letters after -h are not looked at";
}

// The catalog prefix shows where the program looks for its data files.
TEST(ProgramCommandLine, DataFilesAreFoundBesideTheRealProgram) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test provides one)";
    TempDir dir;
    const std::string expected = "catalog path: " + ProgramDir() + "/";
    std::filesystem::create_symlink(kProgram, dir.File("orvex-link"));

    const struct {
        const char* how;
        std::vector<std::string> argv;
        std::string path;
    } starts[] = {
        {"absolute path", {kProgram, "-d"}, "/usr/bin:/bin"},
        {"through PATH", {"orvex", "-d"}, ProgramDir() + ":/usr/bin:/bin"},
        {"relative symbolic link", {"./orvex-link", "-d"}, "/usr/bin:/bin"},
        {"symbolic link in PATH", {"orvex-link", "-d"}, dir.Path() + ":/usr/bin:/bin"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        const ProgramRun run = RunProgram(start.argv, {dir.Path(), start.path, "catalog path: "});
        EXPECT_EQ(Line(run.err, "catalog path: "), expected) << run.err;
    }
}

// Over ssh, in a script or in a package build there is no display: the command line
// must still be answered, without the toolkit ever starting.
TEST(ProgramCommandLine, HelpAndWrongOptionsNeedNoDisplay) {
    TempDir dir;
    ProgramStart start{dir.Path(), "/usr/bin:/bin", ""};
    start.noDisplay = true;
    const ProgramRun help = RunProgram({kProgram, "-x", "-h"}, start);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("orvex -  varo script editor", 0), 0u);
    EXPECT_EQ(help.err, kProgram + ": unknown option -x\n");

    // Without -h the program goes on to open its window, which cannot work here; the
    // message about the option still comes first.
    const ProgramRun wrong = RunProgram({kProgram, "-o"}, start);
    EXPECT_EQ(wrong.err.rfind(kProgram + ": unknown option -o\n", 0), 0u) << wrong.err;
    EXPECT_NE(wrong.status, 0);
}
