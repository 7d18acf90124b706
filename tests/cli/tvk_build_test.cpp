// Runs tvk-build as the build does and reads what it wrote with the SQLite C API, the way
// the editor will.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace {

const std::string kTool = std::string(ORVEX_PROGRAM_DIR) + "/tvk-build";
const std::string kShippedSource = std::string(ORVEX_SOURCE_DIR) + "/data/commands.tvk";

using RunResult = ProgramRun;

// Puts the tool path first so callers pass only the tool's own arguments; args is taken by value,
// so the insert leaves the caller's vector as it was.
RunResult RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), kTool);
    return RunProgram(args);
}

// Splits on '\n' and drops the separators, so a final line feed adds no empty line. For example,
// "a\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"}, and an empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps past the '\n'. After a final line feed, start equals the size, which ends the
        // loop.
        start = end + 1;
    }
    return lines;
}

using Rows = std::vector<std::vector<std::string>>;

// Every row of the query as texts; SQL NULL reads as "<null>" so that it cannot pass for an
// empty text.
Rows Query(const std::string& dbPath, const std::string& sql) {
    Rows rows;
    sqlite3* db = nullptr;
    // Opened read-only, so a query can never change what the tool wrote. A missing file fails to
    // open here instead of being created as an empty database.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << dbPath;
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed on this
        // path too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    // A length of -1 tells SQLite to read the SQL up to its terminating NUL.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        // A bad query is recorded as a test failure and yields no rows. The caller's comparison
        // then also fails, with the SQL and SQLite's message in the log.
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        // Stops at the first result other than SQLITE_ROW, so a step error just ends the rows
        // without a failure of its own.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            // Every column is read as text, so a count(*) comes back as "4" rather than a number.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
            rows.push_back(row);
        }
    }
    // Runs whether or not prepare succeeded; finalizing a null statement is harmless.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The std::set sorts the names and keeps each once, so the comparison against a fixed list does
// not depend on the order the directory yields them. Tests use it to show that the tool left no
// other file beside the database.
std::vector<std::string> DirectoryEntries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return {names.begin(), names.end()};
}

// ---------------------------------------------------------------------------------------
// Faulty sources: each must be refused with the place and the reason.

struct FaultCase {
    // The label SCOPED_TRACE attaches to any failure of this case.
    const char* what;
    // Written to disk byte for byte, so CR LF line ends, invalid UTF-8 and control characters
    // reach the tool unchanged.
    std::string source;
    std::vector<std::string> faults;  // expected stderr lines, each after "<path>:"
};

const std::string kGood = "[ok]\nbrief: fine\nsyntax: ok(<PC>)\nsyntax: Example: ok(1)\n";

std::vector<FaultCase> FaultCases() {
    // Line numbers count from 1 over the source as written. The "no command at all" fault carries
    // no number, only a space after the path's colon.
    return {
        {"name not an identifier",
         "[1abc]\nbrief: b\nsyntax: Example: 1\n",
         {"1: command name '1abc' is not an identifier (a letter, then letters, digits, '_')"}},
        {"name with a colon",
         "[calc:form]\nbrief: b\nsyntax: Example: 1\n",
         {"1: command name 'calc:form' is not an identifier (a letter, then letters, digits, "
          "'_')"}},
        {"name longer than the editor can recognise",
         "[" + std::string(32, 'a') + "]\nbrief: b\nsyntax: Example: 1\n",
         {"1: command name '" + std::string(32, 'a') + "' is longer than 31 characters"}},
        {"keyword as name",
         "[fi]\nbrief: b\nsyntax: Example: 1\n",
         {"1: command name 'fi' is a keyword of the language"}},
        {"duplicate name", kGood + "\n" + kGood, {"6: duplicate command 'ok' (first at line 1)"}},
        {"same name in another case is no duplicate, but the missing brief is",
         kGood + "[OK]\nsyntax: Example: OK\n",
         {"5: 'OK' has no 'brief:' line"}},
        {"empty brief", "[x]\nbrief:   \nsyntax: Example: x\n", {"2: empty 'brief:'"}},
        {"second brief",
         "[x]\nbrief: a\nbrief: b\nsyntax: Example: x\n",
         {"3: second 'brief:' in this command (first at line 2)"}},
        {"no Example",
         "[x]\nbrief: a\nsyntax: x(<CC>)\nsyntax: example: x(1)\n",
         {"1: 'x' has no 'syntax:' line with an Example"}},
        {"no syntax at all and no brief",
         "[x]\n",
         {"1: 'x' has no 'brief:' line", "1: 'x' has no 'syntax:' line with an Example"}},
        {"misspelt marker",
         "[x]\nbrief: a\nsyntax: x(<Pc>)\nsyntax: Example: x(1)\n",
         {"3: unknown marker '<Pc>'; the markers are <CC>, <PC>, <AIC>"}},
        {"marker not closed",
         "[x]\nbrief: a\nsyntax: x(<AIC)\nsyntax: Example: x(1)\n",
         {"3: marker '<AIC' is not closed by '>'"}},
        {"hand-written line break",
         "[x]\nbrief: a\nsyntax: x()<br>Example: x()\n",
         {"3: '<br' in the text: put each line of the tip on a 'syntax:' line"}},
        {"broken line break in the brief",
         "[x]\nbrief: a<br\nsyntax: Example: x()\n",
         {"2: '<br' in the text: put each line of the tip on a 'syntax:' line"}},
        {"field before any command",
         "brief: lost\n" + kGood,
         {"1: 'brief:' outside a command block; start the block with [name]"}},
        {"field after a group heading ends the block",
         "[x]\nbrief: a\n@group G\nsyntax: Example: x\n",
         {"1: 'x' has no 'syntax:' line with an Example",
          "4: 'syntax:' outside a command block; start the block with [name]"}},
        {"misspelt key",
         kGood + "synatx: Example: ok(2)\n",
         {"5: expected '[name]', 'brief:', 'syntax:', 'brief.de:', 'syntax.de:', '@group' or a '#' "
          "comment at the start of the line"}},
        {"indented key",
         "[x]\n  brief: a\nsyntax: Example: x\n",
         {"1: 'x' has no 'brief:' line",
          "2: expected '[name]', 'brief:', 'syntax:', 'brief.de:', 'syntax.de:', '@group' or a '#' "
          "comment at the start of the line"}},
        {"header with trailing text",
         "[x] y\nbrief: a\nsyntax: Example: x\n",
         {"1: command header must be '[name]' with nothing after the ']'"}},
        {"group without title", "@group  \n" + kGood, {"1: @group needs a title"}},
        {"invalid UTF-8",
         "[x]\nbrief: caf\xe9\nsyntax: Example: x\n",
         {"2: invalid UTF-8 at column 11"}},
        {"control character",
         "[x]\nbrief: a\x01\nsyntax: Example: x\n",
         {"2: control character at column 9"}},
        {"no command at all", "# only a comment\n\n", {" the file holds no command"}},
        // The lines of another language.
        {"language without its brief",
         kGood + "syntax.de: ok(<PC>)\nsyntax.de: Example: ok(1)\n",
         {"5: 'ok' has no 'brief.de:' line"}},
        {"language without syntax lines",
         kGood + "brief.de: gut\n",
         {"5: 'ok' has no 'syntax.de:' line"}},
        {"second brief of a language",
         kGood + "brief.de: gut\nbrief.de: besser\nsyntax.de: ok(<PC>)\n" +
             "syntax.de: Example: ok(1)\n",
         {"6: second 'brief.de:' in this command (first at line 5)"}},
        {"empty brief of a language",
         kGood + "brief.de:\nsyntax.de: ok(<PC>)\nsyntax.de: Example: ok(1)\n",
         {"5: empty 'brief.de:'"}},
        {"the call differs",
         kGood + "brief.de: gut\nsyntax.de: ok(<PC>, 1)\nsyntax.de: Example: ok(1)\n",
         {"6: the first 'syntax.de:' line is the call and must read 'ok(<PC>)' as the first "
          "'syntax:' line does"}},
        {"other markers",
         "[x]\nbrief: a\nsyntax: x(n)\nsyntax: n: <PC>\nsyntax: Example: x(1)\n"
         "brief.de: b\nsyntax.de: x(n)\nsyntax.de: n: <CC>\nsyntax.de: Example: x(1)\n",
         {"7: the 'de' text names the markers <CC>, the English text <PC>"}},
        {"the word Example translated",
         kGood + "brief.de: gut\nsyntax.de: ok(<PC>)\nsyntax.de: Beispiel: ok(1)\n",
         {"6: 'ok' has no 'syntax.de:' line with an Example (the word stays English; the editor "
          "translates it)"}},
        {"a command without the language the others have",
         kGood + "brief.de: gut\nsyntax.de: ok(<PC>)\nsyntax.de: Example: ok(1)\n\n" +
             "[other]\nbrief: b\nsyntax: Example: other\n",
         {"9: 'other' has no 'brief.de:' and 'syntax.de:' lines, though other commands have"}},
        {"language code of three letters",
         kGood + "brief.deu: gut\n",
         {"5: 'brief.deu:': after the dot comes a language code of two lower-case letters, as "
          "in 'brief.de:'"}},
        {"English as another language",
         kGood + "syntax.en: ok(<PC>)\n",
         {"5: 'syntax.en:': the English text is that of 'syntax:'"}},
        {"language before any command",
         "brief.de: verloren\n" + kGood,
         {"1: 'brief.de:' outside a command block; start the block with [name]"}},
        {"CR LF lines keep their numbers",
         "# c\r\n" +
             std::string("[a]\r\nbrief: a\r\nsyntax: Example: a\r\n\r\n[b]\r\nbrief: \r\n") +
             "syntax: Example: b\r\n",
         {"7: empty 'brief:'"}},
    };
}

// Each case has its own TempDir, so a database left by one case cannot satisfy or spoil another
// case's check.
TEST(TvkBuild, RefusesFaultySourcesWithPlaceAndReason) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string source = dir.File("src.tvk");
        const std::string db = dir.File("tvk.db");
        WriteFileBytes(source, c.source);
        const RunResult run = RunTool({source, db});
        // Status 1 marks a refused source. A wrong command line gives 2 and an unwritable output
        // gives 3, as UsageAndFileErrors shows.
        EXPECT_EQ(run.status, 1);
        std::vector<std::string> expected;
        for (const std::string& fault : c.faults)
            expected.push_back(source + ":" + fault);
        // stderr must hold exactly these lines: a fault reported twice, or any extra line, fails
        // the case.
        EXPECT_EQ(Lines(run.err), expected);
        // A refused source leaves no database at all, not even an empty or partial one.
        EXPECT_FALSE(std::filesystem::exists(db));
    }
}

// The first build must succeed so there is a database to protect. The second source adds a
// duplicate "[ok]" that also lacks its brief and syntax.
TEST(TvkBuild, FailedBuildLeavesThePreviousDatabaseAndNoLitter) {
    TempDir dir;
    const std::string source = dir.File("src.tvk");
    const std::string db = dir.File("tvk.db");
    WriteFileBytes(source, kGood);
    ASSERT_EQ(RunTool({source, db}).status, 0);
    // A byte copy of the good database, compared after the failed run to show the file was not
    // touched.
    const std::string before = ReadFileBytes(db);

    WriteFileBytes(source, kGood + "[ok]\n");
    EXPECT_EQ(RunTool({source, db}).status, 1);
    EXPECT_EQ(ReadFileBytes(db), before);
    // Only the two files may remain, so any temporary file the failed build made must be removed.
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"src.tvk", "tvk.db"}));
}

TEST(TvkBuild, UsageAndFileErrors) {
    TempDir dir;
    const std::string source = dir.File("src.tvk");
    WriteFileBytes(source, kGood);

    // Only the start of stderr is fixed, so the usage text and anything after the reason may
    // change without breaking the test.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errStart;
    };
    // "--names" on a directory opens but cannot be read, which gives "cannot read" rather than
    // "cannot open". The last case has a valid source but an output whose folder does not exist.
    const std::vector<Case> cases = {
        {{}, 2, "tvk-build: expected two arguments\nusage:"},
        {{source}, 2, "tvk-build: expected two arguments\nusage:"},
        {{"--list", source}, 2, "tvk-build: unknown option --list\nusage:"},
        {{dir.File("missing.tvk"), dir.File("tvk.db")},
         1,
         dir.File("missing.tvk") + ": cannot open the file: No such file or directory\n"},
        {{"--names", dir.Path()}, 1, dir.Path() + ": cannot read the file: Is a directory\n"},
        {{source, dir.File("no/such/dir/tvk.db")},
         3,
         "tvk-build: cannot create a temporary file beside " + dir.File("no/such/dir/tvk.db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const RunResult run = RunTool(c.args);
        EXPECT_EQ(run.status, c.exitCode);
        // substr from position 0 never throws, so a stderr shorter than expected simply compares
        // unequal.
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart) << run.err;
        // Every one of these failures writes only to stderr.
        EXPECT_EQ(run.out, "");
    }
}

// ---------------------------------------------------------------------------------------
// A good source: the rows must come back exactly as the editor's queries will see them.

// Each command with its German lines, placed the ways a translator may place them.
const char kGoodSource[] =
    "# Test commands\r\n"
    "@group Readings\r\n"
    "\r\n"
    "[urms]\r\n"
    "brief:    RMS voltage, in V   \r\n"
    "syntax: urms(<CC>)\r\n"
    "syntax:\r\n"
    "syntax: Example: $u = urms(1)  \r\n"
    "brief.de:   Effektivwert der Spannung, in V  \r\n"
    "syntax.de: urms(<CC>)\r\n"
    "syntax.de:\r\n"
    "syntax.de: Example: $u = urms(1)\r\n"
    "\n"
    "[rng_2]\n"
    "syntax.de: rng_2(<PC>, 300)\n"
    "syntax: rng_2(<PC>, 300)\n"
    "brief: Sets the range # not a comment\n"
    "syntax: Example: if ovl(1) > 0\n"
    "syntax:     rng_2(1, 1000)\n"
    "syntax: fi\n"
    "syntax.de: Example: if ovl(1) > 0\n"
    "brief.de: Setzt den Bereich\n"
    "syntax.de:     rng_2(1, 1000)\n"
    "syntax.de: fi\n"
    "@group Other\n"
    "# between the blocks\n"
    "[Ain]\n"
    "brief: Analog input, -10 to 10 V, 0.5 \xc2\xb5V resolution\n"
    "syntax: Ain(<AIC>)\t<PC>\n"
    "syntax: Example: $t = Ain(1) * 20\n"
    "brief.de: Analogeingang, -10 bis 10 V, Aufl\xc3\xb6sung 0.5 \xc2\xb5V\n"
    "syntax.de: Ain(<AIC>)\t<PC>\n"
    "syntax.de: Example: $t = Ain(1) * 20   # Nm\n"
    "[clock]\n"
    "brief: Seconds since start\n"
    "syntax: Example: $t0 = clock\n"
    "brief.de: Sekunden seit dem Start\n"
    "syntax.de: Example: $t0 = clock";  // no line feed at the end

// The source mixes CR LF and LF line ends, padding, a tab, non-ASCII text, '#' inside text, fields
// in varied order and a last line without a line feed. The expected rows show how each of these is
// treated.
TEST(TvkBuild, GoodSourceGivesOneRowPerCommand) {
    TempDir dir;
    const std::string source = dir.File("good.tvk");
    const std::string db = dir.File("tvk.db");
    WriteFileBytes(source, kGoodSource);

    const RunResult run = RunTool({source, db});
    // run.err is streamed into the message, so a failing build shows the tool's reasons.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");

    // The table definitions are compared as text, so changing a column name, a type or the
    // translation key breaks this test as it would break the editor's queries.
    EXPECT_EQ(Query(db, "SELECT sql FROM sqlite_master WHERE type == 'table';"),
              (Rows{{"CREATE TABLE normal (script TEXT, brief TEXT, syntax TEXT)"},
                    {"CREATE TABLE translation (script TEXT, language TEXT, brief TEXT, syntax "
                     "TEXT, PRIMARY KEY (script, language))"}}));
    // Rows come back in source order. The brief is trimmed on both sides, but after "syntax:" only
    // one space is dropped, so "    rng_2(1, 1000)" keeps its indent. Trailing blanks are cut, and
    // each syntax line is joined to the next with "<br>", so an empty "syntax:" gives "<br><br>".
    // A tab is kept, and so is "# not a comment", since '#' starts a comment only at the start of
    // a line.
    EXPECT_EQ(Query(db, "SELECT script, brief, syntax FROM normal ORDER BY rowid;"),
              (Rows{
                  {"urms", "RMS voltage, in V", "urms(<CC>)<br><br>Example: $u = urms(1)"},
                  {"rng_2", "Sets the range # not a comment",
                   "rng_2(<PC>, 300)<br>Example: if ovl(1) > 0<br>    rng_2(1, 1000)<br>fi"},
                  {"Ain", "Analog input, -10 to 10 V, 0.5 \xc2\xb5V resolution",
                   "Ain(<AIC>)\t<PC><br>Example: $t = Ain(1) * 20"},
                  {"clock", "Seconds since start", "Example: $t0 = clock"},
              }));
    // The two queries the editor makes, as it makes them.
    EXPECT_EQ(Query(db, "SELECT script FROM normal;"),
              (Rows{{"urms"}, {"rng_2"}, {"Ain"}, {"clock"}}));
    // SQLite reads a double-quoted word that names no column as a string, so "clock" matches the
    // row here just as it does in the editor's query.
    EXPECT_EQ(Query(db, "SELECT brief, syntax FROM normal WHERE script == \"clock\";"),
              (Rows{{"Seconds since start", "Example: $t0 = clock"}}));

    // The German lines, in a table of their own, one row per command.
    EXPECT_EQ(Query(db, "SELECT script, language, brief, syntax FROM translation ORDER BY rowid;"),
              (Rows{
                  {"urms", "de", "Effektivwert der Spannung, in V",
                   "urms(<CC>)<br><br>Example: $u = urms(1)"},
                  {"rng_2", "de", "Setzt den Bereich",
                   "rng_2(<PC>, 300)<br>Example: if ovl(1) > 0<br>    rng_2(1, 1000)<br>fi"},
                  {"Ain", "de", "Analogeingang, -10 bis 10 V, Aufl\xc3\xb6sung 0.5 \xc2\xb5V",
                   "Ain(<AIC>)\t<PC><br>Example: $t = Ain(1) * 20   # Nm"},
                  {"clock", "de", "Sekunden seit dem Start", "Example: $t0 = clock"},
              }));

    // --names needs no output path and prints the names in source order to stdout. --check exits
    // with 0 for this valid source.
    const RunResult names = RunTool({"--names", source});
    EXPECT_EQ(names.status, 0);
    EXPECT_EQ(names.out, "urms\nrng_2\nAin\nclock\n");
    EXPECT_EQ(RunTool({"--check", source}).status, 0);
}

// The first run must replace a file that is not a database instead of opening it. The second run
// replaces the tool's own output, and a count of 4 shows the rows were not added twice.
TEST(TvkBuild, RebuildReplacesTheDatabaseAtomically) {
    TempDir dir;
    const std::string source = dir.File("src.tvk");
    const std::string db = dir.File("tvk.db");
    WriteFileBytes(db, "not a database, left from an old build");
    WriteFileBytes(source, kGoodSource);
    ASSERT_EQ(RunTool({source, db}).status, 0);
    ASSERT_EQ(RunTool({source, db}).status, 0);
    EXPECT_EQ(Query(db, "SELECT count(*) FROM normal;"), (Rows{{"4"}}));
    // No temporary file remains after either replacement.
    EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"src.tvk", "tvk.db"}));
    // Readable by everyone, like any other file the build installs beside the program.
    const auto perms = std::filesystem::status(db).permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

// ---------------------------------------------------------------------------------------
// The reference we ship.

TEST(TvkBuild, ShippedReferenceBuildsWithWellFormedRows) {
    TempDir dir;
    const std::string db = dir.File("tvk.db");
    // Builds the file from the source tree, so an error in it fails here with the tool's message.
    const RunResult run = RunTool({kShippedSource, db});
    ASSERT_EQ(run.status, 0) << run.err;

    const Rows rows = Query(db, "SELECT script, brief, syntax FROM normal;");
    // A lower bound only, so adding commands needs no change to this test.
    EXPECT_GE(rows.size(), 80u);

    // A letter followed by at most 30 more characters, which is the tool's own 31-character limit
    // on names.
    const std::regex identifier("[A-Za-z][A-Za-z0-9_]{0,30}");
    // Captures the letters after a '<' and whether a '>' follows at once. "<PC>" gives ("PC",
    // ">"), "<Pc" gives ("Pc", ""), and "$a < 3" gives an empty word.
    const std::regex angleWord("<([A-Za-z]*)(>?)");
    // "br" is allowed beside the three markers because syntax lines are joined with "<br>".
    const std::set<std::string> markers = {"br", "CC", "PC", "AIC"};
    // What a tip is made of, in either language.
    auto checkTexts = [&](const std::string& name, const std::string& brief,
                          const std::string& syntax) {
        EXPECT_FALSE(brief.empty());
        // The brief must hold no line break of any kind.
        EXPECT_EQ(brief.find("<br"), std::string::npos);
        EXPECT_NE(syntax.find("Example"), std::string::npos);
        // The tip is about this command: its name stands in the syntax text.
        EXPECT_TRUE(std::regex_search(syntax, std::regex("\\b" + name + "\\b")));
        // The "\n" between the two texts stops a '<' at the end of the brief from pairing with
        // letters at the start of the syntax.
        const std::string text = brief + "\n" + syntax;
        for (std::sregex_iterator m(text.begin(), text.end(), angleWord), end; m != end; ++m) {
            const std::string word = (*m)[1];
            if (word.empty())
                continue;  // a comparison such as "$a < 3"
            // The word must be one of the four allowed ones and be closed by '>' straight after
            // it, so "<Pc>" and "<AIC" are both reported as stray.
            EXPECT_TRUE(markers.count(word) && (*m)[2] == ">") << "stray " << m->str();
        }
        // "br>" without its "<", or a line break at the very start or end of the text.
        size_t at = syntax.find("br>");
        // Each new search starts one past the last hit, so every "br>" is checked once.
        for (; at != std::string::npos; at = syntax.find("br>", at + 1)) {
            // Every "br>" must come right after a '<'. The test at > 0 keeps the index valid when
            // the text starts with "br>".
            EXPECT_TRUE(at > 0 && syntax[at - 1] == '<') << "stray br> in " << syntax;
        }
        // rfind from position 0 tests only whether the text starts with "<br>".
        EXPECT_NE(syntax.rfind("<br>", 0), 0u);
        // The size test comes first, so a text shorter than four characters never reaches compare
        // with a wrapped-around position.
        EXPECT_FALSE(syntax.size() >= 4 && syntax.compare(syntax.size() - 4, 4, "<br>") == 0);
    };
    std::set<std::string> seen;
    for (const auto& row : rows) {
        const std::string& name = row[0];
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::regex_match(name, identifier));
        // insert returns false for a name already seen. Only exactly equal names count, since the
        // tool accepts "ok" beside "OK".
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        checkTexts(name, row[1], row[2]);
    }
    // The German descriptions are translations, not copies of the English line.
    const Rows german = Query(db,
                              "SELECT t.script, t.brief, t.syntax, n.brief FROM translation t "
                              "JOIN normal n ON n.script == t.script WHERE t.language == 'de';");
    // The JOIN keeps only translations that have an English row. Each one is checked like the
    // English rows, and its brief must differ from the English brief.
    for (const auto& row : german) {
        SCOPED_TRACE(row[0] + " (de)");
        checkTexts(row[0], row[1], row[2]);
        EXPECT_NE(row[1], row[3]) << "the English description";
    }
    // German must be the only other language in the database.
    EXPECT_EQ(Query(db, "SELECT script FROM translation WHERE language != 'de';"), Rows{});

    const RunResult names = RunTool({"--names", kShippedSource});
    EXPECT_EQ(names.status, 0);
    // Lines drops the empty piece after the final line feed, so this compares the number of names
    // with the number of rows.
    EXPECT_EQ(Lines(names.out).size(), rows.size());
}

}  // namespace
