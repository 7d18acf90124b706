/*
 * Checks CommandDatabase, QueryResult and the known-command list against SQLite 3 files each test
 * writes into a TempDir through the sqlite3 C API, plus a legacy fixture file when it is present.
 * A test builds a file with MakeSqlite3, opens it, then checks the names ReadCommandNames returns,
 * how far LoadCommandList raises KnownCommandCount, or the rows, columns, cells and error text of
 * a QueryResult made on the database. Unreadable files, read-only access, reopening and concurrent
 * queries are covered too.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "reference/command_database.h"
#include "reference/known_commands.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Only used when the file exists, so the engine comparison still runs on the new file alone.
const std::string kLegacyFixture = std::string(ORVEX_FIXTURES_DIR) + "/legacy-db/basic.db";

// Writes an SQLite 3 database at `path` by running `sql` on it (in one transaction
// without syncing: test files need not survive a power cut).
void MakeSqlite3(const std::string& path, const std::string& sql) {
    // ASSERT in a void helper returns from the helper only; the calling test keeps running, so a
    // failed build shows up as a failure here and again in the test's later checks.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const std::string script = "PRAGMA synchronous=OFF; BEGIN;" + sql + "COMMIT;";
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message);
    const std::string error = message ? message : "";
    sqlite3_free(message);
    // The error text is copied before sqlite3_free and the handle closed before the check, so a
    // failing statement still leaves the file closed.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// One table, normal, whose script column holds the command names the other functions read.
const char* kSchema = "CREATE TABLE normal(script TEXT, brief TEXT, syntax TEXT);";

// EXPECT rather than ASSERT because the helper returns a value; a failed read is recorded and
// whatever was collected is still returned.
std::vector<std::string> Names(CommandDatabase& database) {
    std::vector<std::string> names;
    EXPECT_TRUE(ReadCommandNames(database, names));
    return names;
}

TEST(CommandDatabase, LoadsTheNamesOfAnSqlite3File) {
    TempDir dir;
    const std::string path = dir.File("tvk.db");
    // Rows with a NULL or empty name are left out, the repeated name is kept twice and the colon
    // is kept, giving four names in insertion order.
    MakeSqlite3(path, std::string(kSchema) +
                          "INSERT INTO normal VALUES('cdbRange', 'b', 's');"
                          "INSERT INTO normal VALUES(NULL, 'null name', 's');"
                          "INSERT INTO normal VALUES('', 'empty name', 's');"
                          "INSERT INTO normal VALUES('cdbTwice', 'first', 's');"
                          "INSERT INTO normal VALUES('cdbTwice', 'second', 's');"
                          "INSERT INTO normal VALUES('cdb:form', 'colon', 's');");
    CommandDatabase database(path);
    ASSERT_TRUE(database.IsOpen());
    EXPECT_EQ(Names(database),
              (std::vector<std::string>{"cdbRange", "cdbTwice", "cdbTwice", "cdb:form"}));

    // The known list is filled by LoadCommandList and outlives this database, so counts are
    // compared with the value read just before loading, not with a fixed number.
    const size_t before = KnownCommandCount();
    ASSERT_TRUE(LoadCommandList(database));
    EXPECT_EQ(KnownCommandCount(), before + 4);  // the name stored twice counts twice
    EXPECT_TRUE(IsKnownCommand("cdbRange"));
    EXPECT_TRUE(IsKnownCommand("cdbTwice"));
    // Lookups are case sensitive, and the empty row did not make "" a known name.
    EXPECT_FALSE(IsKnownCommand("cdbrange"));
    EXPECT_FALSE(IsKnownCommand(""));
}

TEST(CommandDatabase, EmptyTableGivesNoNamesButSucceeds) {
    TempDir dir;
    MakeSqlite3(dir.File("tvk.db"), kSchema);
    CommandDatabase database(dir.File("tvk.db"));
    const size_t before = KnownCommandCount();
    EXPECT_TRUE(LoadCommandList(database));
    EXPECT_EQ(KnownCommandCount(), before);
}

TEST(CommandDatabase, FilesThatCannotBeReadLeaveNothingOpen) {
    TempDir dir;
    WriteFileBytes(dir.File("text.db"), "script,brief,syntax\nrng,Sets the range,rng()\n");
    // The 16-byte header of an SQLite 3 file followed by 4096 filler bytes, so the file looks like
    // a database until it is read.
    WriteFileBytes(dir.File("fake3.db"),
                   std::string("SQLite format 3\0", 16) + std::string(4096, '\x5a'));
    fs::create_directory(dir.File("folder.db"));
    for (const char* name : {"missing.db", "text.db", "fake3.db", "folder.db"}) {
        SCOPED_TRACE(name);
        // Default-constructed and then opened, so each failure is that of Open itself, followed by
        // checks that nothing stays usable.
        CommandDatabase database;
        EXPECT_FALSE(database.Open(dir.File(name)));
        EXPECT_FALSE(database.IsOpen());
        const size_t before = KnownCommandCount();
        EXPECT_FALSE(LoadCommandList(database));
        EXPECT_EQ(KnownCommandCount(), before);
        QueryResult result(database);
        EXPECT_FALSE(result.Query("SELECT script FROM normal;"));
        EXPECT_EQ(result.Error(), "no database is open");
    }
    // The program directory may be read-only: a missing file must stay missing.
    EXPECT_FALSE(fs::exists(dir.File("missing.db")));
}

// An empty file is what SQLite 3 takes for an empty database: it opens, and the
// lookups fail for want of the table.
TEST(CommandDatabase, EmptyFileOpensWithoutTables) {
    TempDir dir;
    WriteFileBytes(dir.File("tvk.db"), "");
    CommandDatabase database(dir.File("tvk.db"));
    EXPECT_TRUE(database.IsOpen());
    QueryResult result(database);
    EXPECT_FALSE(result.Query("SELECT script FROM normal;"));
    EXPECT_EQ(result.Error(), "no such table: normal");
    // Opening did not write a header or schema into the empty file.
    EXPECT_EQ(ReadFileBytes(dir.File("tvk.db")), "");
}

TEST(CommandDatabase, NeverWritesToTheFile) {
    TempDir dir;
    MakeSqlite3(dir.File("tvk.db"),
                std::string(kSchema) + "INSERT INTO normal VALUES('a','b','c');");
    const std::string before = ReadFileBytes(dir.File("tvk.db"));
    CommandDatabase database(dir.File("tvk.db"));
    QueryResult result(database);
    EXPECT_FALSE(result.Query("DELETE FROM normal;"));
    // SQLite itself refuses the DELETE and the bytes stay the same, which shows the file is opened
    // read-only.
    EXPECT_EQ(result.Error(), "attempt to write a readonly database");
    EXPECT_EQ(ReadFileBytes(dir.File("tvk.db")), before);
}

// The same queries on a file of each engine give the same table.
TEST(CommandDatabase, BothEnginesAnswerAlike) {
    TempDir dir;
    std::vector<std::string> files = {dir.File("new.db")};
    MakeSqlite3(files[0], std::string(kSchema) +
                              "INSERT INTO normal VALUES('rng', 'Sets the range', "
                              "'rng(<PC>,x)<br>Example: rng(1,2)');"
                              "INSERT INTO normal VALUES('nullsyn', 'Null syntax', NULL);"
                              "INSERT INTO normal VALUES('quo\"te', 'Has a double quote', 'x');");
    if (fs::exists(kLegacyFixture))
        files.push_back(kLegacyFixture);
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        CommandDatabase database(file);
        QueryResult result(database);
        // The name goes in as an argument to the %Q placeholder instead of being written into the
        // SQL text.
        ASSERT_TRUE(result.Query("SELECT brief, syntax FROM normal WHERE script == %Q;", "rng"));
        ASSERT_EQ(result.Rows(), 1);
        ASSERT_EQ(result.Columns(), 2);
        EXPECT_STREQ(result.ColumnName(0), "brief");
        EXPECT_STREQ(result.Cell(0, 0), "Sets the range");
        EXPECT_STREQ(result.Cell(0, 1), "rng(<PC>,x)<br>Example: rng(1,2)");

        // A second query releases the first result.
        ASSERT_TRUE(result.Query("SELECT syntax FROM normal WHERE script == %Q", "nullsyn"));
        ASSERT_EQ(result.Rows(), 1);
        EXPECT_EQ(result.Columns(), 1);
        EXPECT_EQ(result.Cell(0, 0), nullptr);  // SQL NULL, not empty text

        ASSERT_TRUE(result.Query("SELECT brief FROM normal WHERE script == %Q", "quo\"te"));
        ASSERT_EQ(result.Rows(), 1);
        EXPECT_STREQ(result.Cell(0, 0), "Has a double quote");

        // No row: no header either.
        ASSERT_TRUE(result.Query("SELECT brief FROM normal WHERE script == %Q", "RNG"));
        EXPECT_EQ(result.Rows(), 0);
        EXPECT_EQ(result.Columns(), 0);
        EXPECT_EQ(result.ColumnName(0), nullptr);

        // A failed query leaves nothing of the one before.
        ASSERT_TRUE(result.Query("SELECT brief FROM normal WHERE script == 'rng'"));
        EXPECT_FALSE(result.Query("SELECT brief FROM absent"));
        EXPECT_EQ(result.Error(), "no such table: absent");
        EXPECT_EQ(result.Rows(), 0);
        EXPECT_EQ(result.Columns(), 0);
        // The earlier one-row result is gone: the cell reads null instead of the old text.
        EXPECT_EQ(result.Cell(0, 0), nullptr);
    }
}

TEST(CommandDatabase, OpenClosesTheDatabaseOpenBefore) {
    TempDir dir;
    MakeSqlite3(dir.File("one.db"),
                std::string(kSchema) + "INSERT INTO normal VALUES('one','','');");
    MakeSqlite3(dir.File("two.db"),
                std::string(kSchema) + "INSERT INTO normal VALUES('two','','');");
    CommandDatabase database(dir.File("one.db"));
    EXPECT_EQ(Names(database), std::vector<std::string>{"one"});
    ASSERT_TRUE(database.Open(dir.File("two.db")));
    EXPECT_EQ(Names(database), std::vector<std::string>{"two"});
    // A failed open still closes what was open.
    EXPECT_FALSE(database.Open(dir.File("missing.db")));
    EXPECT_FALSE(database.IsOpen());
    // Closing a database that is not open still succeeds, and does so again on a second call.
    EXPECT_TRUE(database.Close());
    EXPECT_TRUE(database.Close());
}

// The lock lets several threads share one database.
TEST(CommandDatabase, QueriesFromSeveralThreads) {
    TempDir dir;
    std::string sql = kSchema;
    // 200 rows named c0 to c199; thread t asks for c(i*4+t), e.g. t=3, i=49 gives c199, so the
    // four threads ask for disjoint names that together cover every row, and each must find all 50
    // of its own.
    for (int i = 0; i < 200; ++i) {
        sql += "INSERT INTO normal VALUES('c" + std::to_string(i) + "','b','s');";
    }
    MakeSqlite3(dir.File("tvk.db"), sql);
    CommandDatabase database(dir.File("tvk.db"));
    std::vector<std::thread> threads;
    std::vector<int> found(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                QueryResult result(database);
                // Each thread writes only its own found[t] and makes its own QueryResult per
                // query, so the database is the only thing the threads share.
                if (result.Query("SELECT brief FROM normal WHERE script == 'c%d'", i * 4 + t) &&
                    result.Rows() == 1) {
                    ++found[t];
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(found, std::vector<int>(4, 50));
}

}  // namespace
