/*
 * These tests check scripts against a small set of call forms and compare the findings, each with
 * a kind, a byte range and a message, with expected lists. ParseCallForm reads a command's syntax
 * text into whether the command is described, whether it takes parentheses and a marker for each
 * argument. RunScriptCheck turns a script and those forms into the findings in script order, and
 * FindingText renders one finding from default or translated templates. FirstRefusal,
 * CountFindings, NextFinding and FindingAt then work on that list, and ReadCallForms fills the
 * forms from a command reference database.
 */
#include "check/script_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/finding_walk.h"
#include "reference/command_database.h"
#include "support/command_db_maker.h"
#include "support/test_support.h"

namespace {

// A few commands of each call form the reference has.
CallForms Forms() {
    // "odd" has a syntax that cannot be read, so it is known but undescribed. "cyclecount" takes
    // no parentheses. In urms, only the text before "<br>" is read.
    CallForms forms;
    const struct {
        const char* name;
        const char* syntax;
    } rows[] = {
        {"urms", "urms(<CC>)<br>Example: $u = urms(1)"},
        {"irng", "irng(<PC>, range)"},
        {"ain", "ain(<AIC>)"},
        {"max", "max(a, b)"},
        {"cyclecount", "cyclecount"},
        {"beep", "beep(ms)"},
        {"odd", "see the manual"},
    };
    for (const auto& row : rows)
        forms.emplace(row.name, ParseCallForm(row.name, row.syntax));
    return forms;
}

// A finding as the tests name it: its kind, its range and its message.
struct Seen {
    FindingKind kind;
    // Byte offsets into the script, as the half-open range [begin, end) that PrintTo shows.
    size_t begin, end;
    std::string text;
    bool operator==(const Seen& other) const {
        return kind == other.kind && begin == other.begin && end == other.end && text == other.text;
    }
};

// gtest finds this by argument-dependent lookup and uses it to print a Seen when a comparison
// fails, instead of its raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << static_cast<int>(seen.kind) << " [" << seen.begin << "," << seen.end << ") "
         << seen.text;
}

// Forms are built again on each call, and messages come from the default templates.
std::vector<Seen> Check(const std::string& script) {
    std::vector<Seen> seen;
    for (const Finding& finding : RunScriptCheck(script, Forms()))
        seen.push_back({finding.kind, finding.begin, finding.end, FindingText(finding)});
    return seen;
}

using K = FindingKind;

}  // namespace

// The first line ends at "<br>" or at a newline, and surrounding spaces are tolerated. A bracketed
// marker names an argument's kind, and a plain word gives None. The unreadable cases are an empty
// text, a text that does not begin with the exact name, a parenthesis left open and a nested
// parenthesis.
TEST(ScriptCheckTest, ReadsCallFormsFromTheSyntaxFirstLine) {
    const CallForm bare = ParseCallForm("cyclecount", "cyclecount<br>Example: $n = cyclecount");
    EXPECT_TRUE(bare.described);
    EXPECT_FALSE(bare.parentheses);
    const CallForm two = ParseCallForm("pmech", " pmech(<AIC>, <AIC>) \nExample: pmech(1, 2)");
    ASSERT_TRUE(two.described);
    EXPECT_TRUE(two.parentheses);
    EXPECT_EQ(two.arguments, (std::vector<ArgumentMarker>{ArgumentMarker::AnalogInput,
                                                          ArgumentMarker::AnalogInput}));
    EXPECT_EQ(ParseCallForm("irng", "irng(<PC>, range)").arguments,
              (std::vector<ArgumentMarker>{ArgumentMarker::PhysicalChannel, ArgumentMarker::None}));
    EXPECT_TRUE(ParseCallForm("now", "now()").arguments.empty());
    for (const char* unreadable : {"", "see the manual", "urmsx(<CC>)", "urms(<CC>", "urms(a(b))"})
        EXPECT_FALSE(ParseCallForm("urms", unreadable).described) << unreadable;
}

TEST(ScriptCheckTest, FindsWhatTheInstrumentRefuses) {
    const struct {
        const char* name;
        std::string script;
        // Offsets count bytes from the script's start. In "foo(2)\nUrms(1)\n$x = bar\n", the
        // second line starts at 7, so Urms is [7,11). The third line starts at 15, and after "$x =
        // " bar is [20,23).
        std::vector<Seen> findings;
    } cases[] = {
        {"a clean script",
         "$u = urms(1)\nif $u > 5 and cyclecount > 2\n beep(1)\nelse\n beep(2)\nfi\n# \xE4 foo(\n",
         {}},
        {"quotes and a NUL, in a comment too",
         std::string("# \"fast\"\nbeep(1)\0\n", 18),
         {{K::Quote, 2, 3, "double quote in the script"},
          {K::Quote, 7, 8, "double quote in the script"},
          {K::Nul, 16, 17, "NUL byte in the script"}}},
        {"unknown names, case counts, called or bare",
         "foo(2)\nUrms(1)\n$x = bar\n",
         {{K::UnknownCommand, 0, 3, "unknown command foo"},
          {K::UnknownCommand, 7, 11, "unknown command Urms"},
          {K::UnknownCommand, 20, 23, "unknown command bar"}}},
        {"a call may span lines", "beep(max(1, 2)\n+ urms(1))\n", {}},
        {"parentheses closed twice and left open",
         "beep(1))\nbeep(2\n",
         {{K::UnopenedParenthesis, 7, 8, "unbalanced parentheses"},
          {K::UnclosedParenthesis, 13, 14, "unbalanced parentheses"}}},
        {"if, else and fi out of step",
         "else\nfi\nif 1\nif 2\nfi\n",
         {{K::ElseWithoutIf, 0, 4, "else without if"},
          {K::FiWithoutIf, 5, 7, "fi without if"},
          {K::IfWithoutFi, 8, 10, "if without fi"}}},
        {"keywords are no commands, numbers swallow their letters",
         "$a = 1e5 and 2.5.1 or 7\n",
         {}},
        {"an undescribed command is known and judged no further", "odd\nodd(1, 2, 3)\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(c.script), c.findings);
    }
}

TEST(ScriptCheckTest, WarnsOfCallsAndVariablesTheInstrumentTakesOtherwise) {
    const struct {
        const char* name;
        std::string script;
        std::vector<Seen> findings;
    } cases[] = {
        {"argument counts, nested calls counted apart",
         "$a = max(urms(1), urms(2, 3))\n$b = max( )\n$c = urms\nbeep(max(1,2), 3)\n",
         {{K::ArgumentCount, 18, 22, "urms takes 1 argument(s), not 2"},
          {K::ArgumentCount, 35, 38, "max takes 2 argument(s), not 0"},
          {K::ArgumentCount, 47, 51, "urms takes 1 argument(s), not 0"},
          {K::ArgumentCount, 52, 56, "beep takes 1 argument(s), not 2"}}},
        {"parentheses on a bare command",
         "$n = cyclecount()\n",
         {{K::NeedlessParentheses, 5, 15, "cyclecount takes no parentheses"}}},
        {"literal channel and input numbers",
         "$a = urms(5) + urms(6)\nirng(0, 99)\nirng( 4 , 1)\n$v = ain(-1) + ain(2.5) + "
         "ain(2.0) + ain($k)\n",
         {{K::ArgumentOutOfRange, 20, 21, "6 is outside <CC> (1 to 5)"},
          {K::ArgumentOutOfRange, 28, 29, "0 is outside <PC> (1 to 4)"},
          {K::ArgumentOutOfRange, 57, 59, "-1 is outside <AIC> (1 to 4)"},
          {K::ArgumentOutOfRange, 67, 70, "2.5 is outside <AIC> (1 to 4)"},
          // a variable is no literal: it is judged only as a read
          {K::UnassignedVariable, 89, 91, "$k is never assigned"}}},
        {"variables: assigned at a line start, compared in an if, arrays",
         "$k = 2\n  $h[$k] = urms($k)\nif $h = 1\n beep($q)\nfi\n$q == 1\n",
         {{K::UnassignedVariable, 43, 45, "$q is never assigned"},
          {K::UnassignedVariable, 50, 52, "$q is never assigned"}}},
        {"a comment holds no reads", "$a = 1 # $b\nbeep($a)\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(c.script), c.findings);
    }
}

// The unclosed parenthesis and foo are errors, while urms(9) is only a warning and so is never the
// refusal. With "beep(1\n" taking 7 bytes and "$q = urms(9)\n" 13, foo begins at 20.
TEST(ScriptCheckTest, TheRefusalIsTheFirstErrorTheInstrumentMeets) {
    // A parenthesis left open is only known at the end, so a later unknown name comes first.
    const auto findings = RunScriptCheck("beep(1\n$q = urms(9)\nfoo\n", Forms());
    const auto refusal = FirstRefusal(findings);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, K::UnknownCommand);
    EXPECT_EQ(refusal->begin, 20u);
    const FindingCounts counts = CountFindings(findings);
    EXPECT_EQ(counts.errors, 2u);
    EXPECT_EQ(counts.warnings, 1u);
    // An argument count is a warning, so this script has no refusal.
    EXPECT_FALSE(FirstRefusal(RunScriptCheck("beep(1, 2)\n", Forms())));
}

// Placeholders are written in braces. In the range template, {name} holds the literal that was out
// of range (7), not the command's name.
TEST(ScriptCheckTest, MessagesTakeTranslatedTemplates) {
    FindingTexts german;
    german.argumentCount = "{name} erwartet {wanted} Argument(e), nicht {given}";
    german.argumentOutOfRange = "{name} liegt nicht in {marker} ({low} bis {high})";
    const auto findings = RunScriptCheck("urms(1, 2)\n$a = urms(7)\n", Forms());
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(FindingText(findings[0], german), "urms erwartet 1 Argument(e), nicht 2");
    EXPECT_EQ(FindingText(findings[1], german), "7 liegt nicht in <CC> (1 bis 5)");
}

TEST(ScriptCheckTest, ReadsTheFormsOfACommandReference) {
    TempDir dir;
    const std::string path = dir.File("tvk.db");
    // The row with an empty name gives no form, so only two remain.
    WriteCommandDatabase(path, {{"urms", "RMS", "urms(<CC>)<br>Example: urms(1)"},
                                {"clock", "ms", "clock"},
                                {"", "no name", "x"}});
    CommandDatabase database(path);
    CallForms forms;
    ASSERT_TRUE(ReadCallForms(database, forms));
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms.at("urms").arguments.size(), 1u);
    EXPECT_FALSE(forms.at("clock").parentheses);

    // A default-constructed database is not open, so the read fails and reports why.
    CommandDatabase closed;
    std::string error;
    EXPECT_FALSE(ReadCallForms(closed, forms, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(forms.size(), 2u) << "a failed read leaves the forms as they were";
}

// In these steps, forward goes to the first finding starting after the caret and back to the last
// one starting before it, each wrapping round the list. FindingAt counts a caret just past a
// finding's end as on it, and where an error ends and a warning begins, it takes the error.
TEST(FindingWalkTest, GoesRoundAndPrefersErrorsUnderTheCaret) {
    // An error ("foo") and a warning ("$x") side by side, and a warning on the next line.
    const auto findings = RunScriptCheck("foo$x\nbeep(1, 2)\n", Forms());
    ASSERT_EQ(findings.size(), 3u);  // foo [0,3), $x [3,5), beep [6,10)
    const struct {
        size_t caret;
        bool forward;
        size_t index;
    } steps[] = {{0, true, 1},  {3, true, 2},  {6, true, 0},   {6, false, 1},
                 {0, false, 2}, {4, false, 1}, {100, false, 2}};
    for (const auto& step : steps)
        EXPECT_EQ(NextFinding(findings, step.caret, step.forward), step.index)
            << step.caret << (step.forward ? " forward" : " back");
    EXPECT_FALSE(NextFinding({}, 0, true));

    EXPECT_EQ(FindingAt(findings, 1), 0u);
    EXPECT_EQ(FindingAt(findings, 3), 0u) << "the end of an error and the start of a warning";
    EXPECT_EQ(FindingAt(findings, 4), 1u);
    EXPECT_EQ(FindingAt(findings, 10), 2u) << "just after the word still counts";
    EXPECT_FALSE(FindingAt(findings, 11));
}
