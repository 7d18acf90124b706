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
        EXPECT_EQ(LineStartingWith(run.err, "catalog path: "), expected) << run.err;
    }
}

TEST(ProgramCommandLine, OpensTheScriptNamedAfterTheOptions) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test provides one)";
    TempDir dir;
    WriteFileBytes(dir.File("a.scp"), "urms\r\n");
    const std::string work = std::filesystem::canonical(dir.Path()).string();
    const ProgramRun run =
        RunProgram({kProgram, "-d", "a.scp", "b.scp"}, {dir.Path(), "/usr/bin:/bin", "document: "});
    EXPECT_EQ(LineStartingWith(run.err, "document: "), "document: " + work + "/a.scp") << run.err;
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

// Only a German German locale gets the German help book; an Austrian system reads the
// German catalog but the English book.
TEST(ProgramCommandLine, LanguageChoosesTheHelpBook) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test provides one)";
    TempDir dir;
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    const struct {
        const char* systemLocale;
        const char* option;
        const char* book;
    } cases[] = {
        {"de_AT.UTF-8", "-l0", "orvex_help_en.zip"},
        {"de_DE.UTF-8", "-l0", "orvex_help_de.zip"},
        {"en_GB.UTF-8", "-l2", "orvex_help_de.zip"},
        {"de_DE.UTF-8", "-l1", "orvex_help_en.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.systemLocale) + " " + c.option);
        setenv("LC_ALL", c.systemLocale, 1);
        const ProgramRun run =
            RunProgram({kProgram, "-d", c.option}, {dir.Path(), "", "help book: "});
        EXPECT_EQ(LineStartingWith(run.err, "help book: "),
                  "help book: " + ProgramDir() + "/" + c.book)
            << run.err;
    }
    if (previous)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
