/*
 * Tests the startup command line: ScanCommandLine over lists of words with whatever it prints on
 * stderr, the lower-level NextOption scanner, the usage text and which word becomes the script.
 * ScanWords turns strings into the argv shape a program receives and returns the choice together
 * with the captured messages, so a table test compares both per case. The tables cover bundled
 * short options, attached and separate values for -l, unknown options, and where scanning stops:
 * at "--", a lone "-", the first non-option word, or after h.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "startup/command_line.h"
#include "startup/next_option.h"

namespace {

struct Scan {
    CommandLineChoice choice;
    std::string errors;
};

// The words are taken by value so data() gives writable char* that live for the whole call; argv
// ends in a null pointer as a program's does, and argc leaves it out.
Scan ScanWords(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // Capture starts before the scan and is read right after, so errors hold only this scan's
    // messages.
    testing::internal::CaptureStderr();
    Scan scan;
    scan.choice = ScanCommandLine(static_cast<int>(words.size()), argv.data());
    scan.errors = testing::internal::GetCapturedStderr();
    return scan;
}

struct Case {
    std::vector<std::string> args;
    bool classic, debug, usage;
    long language;
    std::string errors;
};

}  // namespace

TEST(CommandLine, OptionTable) {
    // Each row gives the words, then the expected classic, debug, usage and language choices and
    // the stderr text; the message starts with argv[0] exactly as given, as the full-path row
    // shows.
    const Case cases[] = {
        {{"orvex"}, false, false, false, 0, ""},
        {{"orvex", "-cd", "-l", "2"}, true, true, false, 2, ""},
        {{"orvex", "-l1"}, false, false, false, 1, ""},
        {{"orvex", "-l", "2", "-l", "1"}, false, false, false, 1, ""},  // the last one counts
        {{"orvex", "-l", "german"}, false, false, false, 0, ""},        // no number: 0
        {{"orvex", "-l"}, false, false, false, 0, ""},                  // nothing after -l
        {{"orvex", "-l2", "-l"}, false, false, false, 0, ""},
        {{"orvex", "-x", "example.scp"}, false, false, false, 0, "orvex: unknown option -x\n"},
        {{"orvex", "-o"}, false, false, false, 0, "orvex: unknown option -o\n"},
        {{"orvex", "-:"}, false, false, false, 0, "orvex: unknown option -:\n"},
        {{"orvex", "--", "-c"}, false, false, false, 0, ""},
        {{"orvex", "example.scp", "-c"}, false, false, false, 0, ""},
        {{"orvex", "-", "-c"}, false, false, false, 0, ""},
        {{"orvex", "-xh", "-c"}, false, false, true, 0, "orvex: unknown option -x\n"},
        {{"orvex", "-chd"}, true, false, true, 0, ""},  // nothing after h is looked at
        {{"/opt/orvex/orvex", "-q"},
         false,
         false,
         false,
         0,
         "/opt/orvex/orvex: unknown option -q\n"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const Scan scan = ScanWords(c.args);
        EXPECT_EQ(scan.choice.classicLook, c.classic);
        EXPECT_EQ(scan.choice.debug, c.debug);
        EXPECT_EQ(scan.choice.showUsage, c.usage);
        EXPECT_EQ(scan.choice.language, c.language);
        EXPECT_EQ(scan.errors, c.errors);
    }
}

TEST(CommandLine, ScannerLeavesArgumentAndIndex) {
    std::vector<std::string> words = {"orvex", "-dl", "7", "file.scp"};
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    OptionScan scan;
    // In "cdhl:" the colon marks l as taking a value; "-dl" yields d, then l takes its value from
    // the next word "7" because nothing follows l inside "-dl".
    EXPECT_EQ(NextOption(scan, 4, argv.data(), "cdhl:"), 'd');
    EXPECT_EQ(scan.optionArgument, nullptr);
    EXPECT_EQ(NextOption(scan, 4, argv.data(), "cdhl:"), 'l');
    ASSERT_NE(scan.optionArgument, nullptr);
    EXPECT_STREQ(scan.optionArgument, "7");
    EXPECT_EQ(NextOption(scan, 4, argv.data(), "cdhl:"), -1);
    // argv here has no closing null pointer; argc 4 bounds the scan, which ends at index 3, the
    // word file.scp.
    EXPECT_EQ(scan.optionIndex, 3);  // stops at the first word that is no option
}

TEST(CommandLine, UsageTextLineByLine) {
    const std::string usage = UsageText();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = usage.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(usage.substr(start, nl - start));
    // start reaches the end only if the text ends in a line feed; otherwise the tail after the
    // last one is not a line and start stops short.
    EXPECT_EQ(start, usage.size()) << "every line ends in a line feed";
    ASSERT_EQ(lines.size(), 8u);
    // rfind with position 0 is a prefix test: the first line only has to begin with this text.
    EXPECT_EQ(lines[0].rfind("orvex -  varo script editor", 0), 0u);
    EXPECT_EQ(lines[1], "usage orvex [options] [script.scp]");
    EXPECT_EQ(lines[2], "Valid options are:");
    EXPECT_EQ(lines[3], "-c      : use classic style");
    EXPECT_EQ(lines[4], "-d      : show some debug informations");
    EXPECT_EQ(lines[5], "-h      : print this");
    EXPECT_EQ(lines[6], "-l      : language");
    EXPECT_EQ(lines[7], "          0: system default, 1: english, 2: german");
}

TEST(CommandLine, FirstWordAfterTheOptionsIsTheScript) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> script;
    } cases[] = {
        {{"orvex"}, std::nullopt},
        {{"orvex", "-c", "-l", "2"}, std::nullopt},
        {{"orvex", "a.scp", "b.scp"}, "a.scp"},  // further words are ignored
        {{"orvex", "-cd", "-l2", "dir/a b.scp", "-c"}, "dir/a b.scp"},
        {{"orvex", "-l", "2", "a.scp"}, "a.scp"},  // the number belongs to -l
        {{"orvex", "-x", "a.scp"}, "a.scp"},
        {{"orvex", "--", "-c"}, "-c"},  // after "--" a word is a name, not an option
        {{"orvex", "-h", "a.scp"}, std::nullopt},
    };
    // The trace shows the last word, which tells the rows apart in this table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(ScanWords(c.args).choice.script, c.script);
    }
}
