/*
 * Runs the orvex-tvk tool as a separate process on command reference databases and checks its
 * query, list, tip and convert commands by their stdout, stderr and exit status. Some tests read
 * prepared legacy databases from a fixtures directory and are skipped, or skip that part, when it
 * is absent; others build small SQLite 3 files on the spot with MakeSqlite3. Query output is one
 * line of JSON, and JsonEqual compares it with recorded results by structure, not by text. Every
 * run goes through RunTool, which puts the tool's path in front of the arguments.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"
#include "unit/json_reader.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(ORVEX_PROGRAM_DIR) + "/orvex-tvk";
const std::string kFixtures = std::string(ORVEX_FIXTURES_DIR) + "/legacy-db";

using ToolRun = ProgramRun;

ToolRun RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), kTool);
    return RunProgram(args);
}

// Recursive comparison of two parsed values. Arrays must match item by item in order. Objects must
// have the same member count, and each member of a must be found by key in b, so member order does
// not matter. Numbers are compared with ==.
bool JsonEqual(const JsonValue& a, const JsonValue& b) {
    if (a.type != b.type)
        return false;
    switch (a.type) {
        case JsonValue::Type::Null:
            return true;
        case JsonValue::Type::Bool:
            return a.boolean == b.boolean;
        case JsonValue::Type::Number:
            return a.number == b.number;
        case JsonValue::Type::String:
            return a.text == b.text;
        case JsonValue::Type::Array:
            if (a.items.size() != b.items.size())
                return false;
            for (size_t i = 0; i < a.items.size(); ++i) {
                if (!JsonEqual(a.items[i], b.items[i]))
                    return false;
            }
            return true;
        case JsonValue::Type::Object:
            if (a.members.size() != b.members.size())
                return false;
            for (const auto& [key, value] : a.members) {
                const JsonValue* other = b.Find(key);
                if (!other || !JsonEqual(value, *other))
                    return false;
            }
            return true;
    }
    // Only reached for a type value that none of the cases name.
    return false;
}

// The whole SQL runs in one transaction with syncing off, so the file is written once. The SQL
// must end with a semicolon, or its last statement runs into the appended COMMIT. An ASSERT
// failure here leaves only this helper, not the calling test.
void MakeSqlite3(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string script = "PRAGMA synchronous=OFF; BEGIN;" + sql + "COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Every recorded query of every fixture, through the tool: one line of JSON equal to
// the library's answer, and exit status 1 with a message when the query failed.
TEST(OrvexTvk, QueryPrintsTheRecordedResults) {
    if (!fs::is_directory(kFixtures))
        GTEST_SKIP() << "no legacy database fixtures at " << kFixtures;
    int queries = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string name = entry.path().filename().string();
        // The length check comes first so the compare never starts before the beginning of a short
        // name; ".expected.json" is 14 characters.
        if (name.size() < 14 || name.compare(name.size() - 14, 14, ".expected.json") != 0)
            continue;
        JsonValue expected;
        ASSERT_TRUE(ParseJson(ReadFileBytes(entry.path().string()), expected)) << name;
        // Each expected file names its database relative to the fixtures directory and lists
        // queries, each with its SQL and the library's recorded result.
        const std::string database = kFixtures + "/" + expected.Find("database")->text;
        for (const auto& query : expected.Find("queries")->items) {
            const std::string& sql = query.Find("sql")->text;
            SCOPED_TRACE(database + ": " + sql);
            const ToolRun run = RunTool({"query", database, sql});
            ASSERT_FALSE(run.out.empty());
            // The only newline must be the last byte, so the answer is exactly one line.
            EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "not one line";
            JsonValue got;
            ASSERT_TRUE(ParseJson(run.out, got)) << run.out.substr(0, 200);
            const JsonValue& want = *query.Find("result");
            EXPECT_TRUE(JsonEqual(got, want)) << run.out.substr(0, 300);
            // The recorded ok flag decides the status: 0 with an empty stderr, or 1 with the
            // recorded error text on stderr.
            if (want.Find("ok")->boolean) {
                EXPECT_EQ(run.status, 0);
                EXPECT_EQ(run.err, "");
            } else {
                EXPECT_EQ(run.status, 1);
                EXPECT_NE(run.err.find(want.Find("error")->text), std::string::npos) << run.err;
            }
            ++queries;
        }
    }
    // Keeps a fixtures directory with no recorded queries from passing without checking anything.
    EXPECT_GT(queries, 0);
}

// The line is JSON, and JSON is UTF-8: the 8-bit text of an older reference comes out
// as the editor shows it, with escapes only where JSON needs them.
TEST(OrvexTvk, QueryLineIsValidJsonForAnyCellText) {
    TempDir dir;
    const std::string path = dir.File("tvk.db");
    MakeSqlite3(path,
                "CREATE TABLE normal(script TEXT, brief TEXT);"
                "INSERT INTO normal VALUES('mic', CAST(X'3130B541' AS TEXT));"
                "INSERT INTO normal VALUES('q\"\\', CAST(X'0109' AS TEXT));"
                "INSERT INTO normal VALUES(NULL, 'Gr\xC3\xBC\xC3\x9F');");
    const ToolRun run = RunTool({"query", path, "SELECT script, brief FROM normal"});
    EXPECT_EQ(run.status, 0);
    // Cells are flat and row by row, with the column names first: 2 names plus 3 rows of 2 gives 8
    // cells.
    EXPECT_EQ(run.out,
              "{\"ok\":true,\"rows\":3,\"columns\":2,\"cells\":[\"script\",\"brief\",\"mic\","
              "\"10\xC2\xB5"
              "A\",\"q\\\"\\\\\",\"\\u0001\\t\",null,\"Gr\xC3\xBC\xC3\x9F\"]}\n");
    JsonValue parsed;
    EXPECT_TRUE(ParseJson(run.out, parsed)) << run.out;
}

// list leaves out NULL and empty names but keeps duplicates in table order. tip prints the brief,
// then the syntax with each <br> turned into a line break, then a note when the syntax holds <PC>.
// A name held by more than one row is refused with status 1.
TEST(OrvexTvk, ListAndTipShowWhatTheEditorLoads) {
    TempDir dir;
    const std::string path = dir.File("tvk.db");
    MakeSqlite3(path,
                "CREATE TABLE normal(script TEXT, brief TEXT, syntax TEXT);"
                "INSERT INTO normal VALUES('rng', 'Sets the range', "
                "'rng(<PC>,x)<br>Example: rng(1,2)');"
                "INSERT INTO normal VALUES(NULL, 'no name', '');"
                "INSERT INTO normal VALUES('', 'empty name', '');"
                "INSERT INTO normal VALUES('dup', 'one', '');"
                "INSERT INTO normal VALUES('dup', 'two', '');");
    const ToolRun list = RunTool({"list", path});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "rng\ndup\ndup\n");

    const ToolRun tip = RunTool({"tip", path, "rng"});
    EXPECT_EQ(tip.status, 0);
    EXPECT_EQ(tip.out,
              "Sets the range\nrng(<PC>,x)\nExample: rng(1,2)\n<PC> is physical channel number!\n");

    const ToolRun twice = RunTool({"tip", path, "dup"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.out, "");
    EXPECT_NE(twice.err.find("dup"), std::string::npos);

    if (fs::is_directory(kFixtures)) {
        // A legacy table with extra columns still lists its names, and a database without the
        // normal table passes on SQLite's own error text.
        const ToolRun legacy = RunTool({"list", kFixtures + "/extra-cols.db"});
        EXPECT_EQ(legacy.status, 0);
        EXPECT_EQ(legacy.out, "amp\nvolt\npwr\n");
        const ToolRun noTable = RunTool({"list", kFixtures + "/no-normal.db"});
        EXPECT_EQ(noTable.status, 1);
        EXPECT_NE(noTable.err.find("no such table: normal"), std::string::npos) << noTable.err;
    }
}

TEST(OrvexTvk, ConvertWritesAnEqualSqlite3Copy) {
    if (!fs::is_directory(kFixtures))
        GTEST_SKIP() << "no legacy database fixtures at " << kFixtures;
    TempDir dir;
    for (const char* name : {"basic.db", "extra-cols.db", "big.db", "holes.db"}) {
        SCOPED_TRACE(name);
        const std::string old = kFixtures + "/" + name;
        const std::string copy = dir.File(std::string("new-") + name);
        const ToolRun convert = RunTool({"convert", old, copy});
        ASSERT_EQ(convert.status, 0) << convert.err;
        // The length 16 keeps the terminating NUL of the SQLite 3 header in the expected bytes.
        EXPECT_EQ(ReadFileBytes(copy).substr(0, 16), std::string("SQLite format 3\0", 16));
        // A full scan keeps row id order in both files; a query SQLite 3 may answer
        // from an index could order the rows otherwise.
        for (const char* sql :
             {"SELECT * FROM normal", "SELECT brief, syntax FROM normal WHERE script == 'rng'"}) {
            const ToolRun before = RunTool({"query", old, sql});
            const ToolRun after = RunTool({"query", copy, sql});
            EXPECT_EQ(after.status, 0) << sql;
            EXPECT_EQ(before.out, after.out) << sql;
        }
    }
    // The index and the row ids of INTEGER PRIMARY KEY come along.
    const ToolRun schema = RunTool({"query", dir.File("new-extra-cols.db"),
                                    "SELECT name FROM sqlite_master WHERE type == 'index'"});
    // The index named normal_script must exist in the copy as well.
    EXPECT_NE(schema.out.find("\"normal_script\""), std::string::npos) << schema.out;
    const ToolRun byId = RunTool(
        {"query", dir.File("new-extra-cols.db"), "SELECT script FROM normal WHERE id == 7"});
    // Row id 7 must still hold "volt", so the converted INTEGER PRIMARY KEY values are kept, not
    // renumbered.
    EXPECT_NE(byId.out.find("\"volt\""), std::string::npos) << byId.out;
}

TEST(OrvexTvk, ConvertNeverOverwritesAndLeavesNothingBehindOnFailure) {
    TempDir dir;
    const std::string existing = dir.File("existing.db");
    WriteFileBytes(existing, "keep me");
    MakeSqlite3(dir.File("old.db"), "CREATE TABLE normal(script TEXT, brief TEXT, syntax TEXT);");
    const ToolRun refused = RunTool({"convert", dir.File("old.db"), existing});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("already exists"), std::string::npos) << refused.err;
    // An existing target is refused before anything is written, so its bytes stay as they were.
    EXPECT_EQ(ReadFileBytes(existing), "keep me");

    WriteFileBytes(dir.File("text.db"), "not a database");
    const ToolRun unreadable = RunTool({"convert", dir.File("text.db"), dir.File("out.db")});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("cannot open"), std::string::npos) << unreadable.err;
    // A source that is not a database fails with status 1 and leaves no partial output file.
    EXPECT_FALSE(fs::exists(dir.File("out.db")));
}

TEST(OrvexTvk, BadFilesAndArguments) {
    TempDir dir;
    const ToolRun missing = RunTool({"query", dir.File("missing.db"), "SELECT script FROM normal"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
    // Opening a missing file for a query must fail, not create an empty database in its place.
    EXPECT_FALSE(fs::exists(dir.File("missing.db")));

    const std::vector<std::vector<std::string>> usages = {
        {},
        {"query"},
        {"query", "a.db"},
        {"list"},
        {"tip", "a.db"},
        {"convert", "a.db"},
        {"frobnicate", "a.db"},
        {"list", "a.db", "extra"},
    };
    for (const auto& args : usages) {
        SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " with " + std::to_string(args.size()));
        const ToolRun run = RunTool(args);
        // Usage mistakes give status 2 here, apart from status 1 for failures on real files.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: orvex-tvk"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
