/*
 * Tests a reader of SQLite 2 database files, used through CommandDatabase and QueryResult. Fixture
 * databases are queried and compared with results recorded in matching .expected.json files. The
 * same fixtures are cut short or have bits flipped, to check that damage yields either the
 * library's error or unchanged answers. LegacyImage, Record and SampleImage build small images by
 * hand, in either byte order, with interior pages and overflow chains; deliberately broken links
 * in them must be reported as corruption. ParseCreateTable is checked directly for column names,
 * the row id column and the numeric flag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference/command_database.h"
#include "reference/sqlite2/legacy_reader.h"
#include "reference/sqlite2/legacy_schema.h"
#include "support/test_support.h"
#include "unit/json_reader.h"

namespace {

namespace fs = std::filesystem;

// The fixture directory comes from a build-defined macro; every fixture test skips itself when the
// directory is absent.
const std::string kFixtures = std::string(ORVEX_FIXTURES_DIR) + "/legacy-db";
// The error text expected wherever a file or tree is damaged.
constexpr const char* kCorrupt = "database disk image is malformed";

bool HaveFixtures() {
    return fs::is_directory(kFixtures);
}

// The fixture files with their expected results, in name order.
std::vector<std::pair<std::string, JsonValue>> LoadExpectations() {
    std::vector<std::pair<std::string, JsonValue>> files;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string name = entry.path().filename().string();
        // Picks files ending in .expected.json; the length test skips a file named only by that
        // 14-character suffix and keeps the compare inside the name.
        if (name.size() > 14 && name.compare(name.size() - 14, 14, ".expected.json") == 0) {
            paths.push_back(entry.path());
        }
    }
    // directory_iterator gives no set order, so sorting keeps the fixture order, and with it the
    // failure output, the same on each run.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        JsonValue expected;
        size_t errorAt = 0;
        EXPECT_TRUE(ParseJson(ReadFileBytes(path.string()), expected, &errorAt))
            << path << " at byte " << errorAt;
        // Each expectation names its database file relative to the fixture directory; an
        // expectation without one is reported and dropped.
        const JsonValue* database = expected.Find("database");
        EXPECT_NE(database, nullptr) << path;
        if (database)
            files.emplace_back(kFixtures + "/" + database->text, std::move(expected));
    }
    return files;
}

// Compares what the database gave for one query with the library's recorded answer.
void ExpectResult(const QueryResult& result, bool ok, const JsonValue& expected) {
    const JsonValue* expectedOk = expected.Find("ok");
    ASSERT_NE(expectedOk, nullptr);
    ASSERT_EQ(ok, expectedOk->boolean) << result.Error();
    if (!ok) {
        // A failed query passes only if its message matches the recorded one word for word.
        EXPECT_EQ(result.Error(), expected.Find("error")->text);
        return;
    }
    ASSERT_EQ(result.Rows(), static_cast<int>(expected.Find("rows")->number));
    ASSERT_EQ(result.Columns(), static_cast<int>(expected.Find("columns")->number));
    const auto& cells = expected.Find("cells")->items;
    // Recorded cells hold a header row of column names followed by the rows, row-major, so 2 rows
    // of 3 columns give 9 entries; a result with no rows records no header at all.
    ASSERT_EQ(cells.size(), result.Rows() == 0 ? 0u : size_t(result.Rows() + 1) * result.Columns());
    for (int column = 0; column < result.Columns(); ++column) {
        EXPECT_STREQ(result.ColumnName(column), cells[column].text.c_str());
    }
    for (int row = 0; row < result.Rows(); ++row) {
        for (int column = 0; column < result.Columns(); ++column) {
            const JsonValue& want = cells[size_t(row + 1) * result.Columns() + column];
            const char* got = result.Cell(row, column);
            // A JSON null means the library gave a NULL pointer for the cell, which must not be
            // confused with an empty string.
            if (want.IsNull()) {
                EXPECT_EQ(got, nullptr) << "row " << row << " column " << column;
            } else {
                ASSERT_NE(got, nullptr) << "row " << row << " column " << column;
                EXPECT_EQ(std::string(got), want.text) << "row " << row << " column " << column;
            }
        }
    }
}

// What a query gave, for comparing a damaged copy with the intact file.
struct Answer {
    bool ok = false;
    // Row-major cells without column names; nullopt marks a NULL cell so that it differs from
    // empty text.
    std::vector<std::optional<std::string>> cells;
    bool operator==(const Answer& other) const { return ok == other.ok && cells == other.cells; }
};

Answer Ask(CommandDatabase& database, const std::string& sql) {
    QueryResult result(database);
    Answer answer;
    // The SQL is passed as the argument of a %s format, so a percent sign inside a query is not
    // read as a format directive.
    answer.ok = result.Query("%s", sql.c_str());
    if (!answer.ok) {
        // A failed query must still explain itself with some message.
        EXPECT_FALSE(result.Error().empty()) << sql;
        return answer;
    }
    for (int row = 0; row < result.Rows(); ++row) {
        for (int column = 0; column < result.Columns(); ++column) {
            const char* cell = result.Cell(row, column);
            answer.cells.push_back(cell ? std::optional<std::string>(cell) : std::nullopt);
        }
    }
    return answer;
}

// Only the SQL texts are taken, so the damage test can rerun the fixture's queries and compare
// against the intact file instead of the recorded results.
std::vector<std::string> QueriesOf(const JsonValue& expected) {
    std::vector<std::string> queries;
    for (const auto& query : expected.Find("queries")->items) {
        queries.push_back(query.Find("sql")->text);
    }
    return queries;
}

TEST(LegacyDatabase, GivesTheRecordedResultsOfEveryFixtureQuery) {
    if (!HaveFixtures())
        GTEST_SKIP() << "no legacy database fixtures at " << kFixtures;
    const auto files = LoadExpectations();
    ASSERT_FALSE(files.empty());
    for (const auto& [path, expected] : files) {
        SCOPED_TRACE(path);
        CommandDatabase database;
        ASSERT_TRUE(database.Open(path));
        for (const auto& query : expected.Find("queries")->items) {
            const std::string& sql = query.Find("sql")->text;
            SCOPED_TRACE(sql);
            QueryResult result(database);
            const bool ok = result.Query("%s", sql.c_str());
            ExpectResult(result, ok, *query.Find("result"));
        }
    }
}

// The statement forms the reader accepts, checked on the fixture with awkward names.
TEST(LegacyDatabase, AcceptsTheSelectFormsOfTheProgram) {
    if (!HaveFixtures())
        GTEST_SKIP() << "no legacy database fixtures at " << kFixtures;
    CommandDatabase database(kFixtures + "/basic.db");
    ASSERT_TRUE(database.IsOpen());
    struct Case {
        const char* sql;
        std::vector<std::optional<std::string>> cells;  // without the header row
    };
    // The cases cover keyword and table-name case, = and ==, a trailing semicolon, both quote
    // styles with a doubled quote, leading blanks, several columns, NULL against empty text,
    // comparison with NULL matching nothing, raw UTF-8 bytes and the sqlite_master schema table.
    const std::vector<Case> cases = {
        {"select brief from NORMAL where script = 'rng'", {"Sets the range"}},
        {"SELECT brief FROM normal WHERE script == 'quo\"te';", {"Has a double quote"}},
        {"SELECT brief FROM normal WHERE script == \"quo\"\"te\" ;", {"Has a double quote"}},
        {"SELECT brief FROM normal WHERE script == 'is it'", {"Has a blank"}},
        {"  SELECT Brief,SCRIPT FROM normal WHERE script=='dup'",
         {"First copy", "dup", "Second copy", "dup"}},
        {"SELECT script, syntax FROM normal WHERE script == 'nullsyn'", {"nullsyn", std::nullopt}},
        {"SELECT * FROM normal WHERE script == 'nosyn'", {"nosyn", "Empty syntax", ""}},
        {"SELECT brief FROM normal WHERE script == NULL", {}},
        {"SELECT brief FROM normal WHERE script == 'umlaut'",
         {"Gr\xC3\xBC\xC3\x9F"
          "e in UTF-8 bytes"}},
        {"SELECT name FROM sqlite_master WHERE type == 'table'", {"normal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const Answer answer = Ask(database, c.sql);
        ASSERT_TRUE(answer.ok);
        EXPECT_EQ(answer.cells, c.cells);
    }
    // A double-quoted word that names a column is that column, as in SQLite: every
    // name but the NULL one equals itself.
    const Answer all = Ask(database, "SELECT script FROM normal WHERE \"script\" == script");
    ASSERT_TRUE(all.ok);
    EXPECT_EQ(all.cells.size(), 17u);

    // The error texts are the library's exact wording. An unterminated string only has to fail
    // with some message, and a write is refused as on a read-only database.
    QueryResult result(database);
    EXPECT_FALSE(result.Query("SELECT brief FROM normal WHERE script == == 'x'"));
    EXPECT_EQ(result.Error(), "near \"==\": syntax error");
    EXPECT_FALSE(result.Query("SELECT nope FROM normal"));
    EXPECT_EQ(result.Error(), "no such column: nope");
    EXPECT_FALSE(result.Query("SELECT script FROM normal WHERE script == 'open"));
    EXPECT_FALSE(result.Error().empty());
    EXPECT_FALSE(result.Query("DELETE FROM normal"));
    EXPECT_EQ(result.Error(), "attempt to write a readonly database");
}

// The row id column of an INTEGER PRIMARY KEY is not stored in the record.
TEST(LegacyDatabase, IntegerPrimaryKeyReadsAsTheRowId) {
    if (!HaveFixtures())
        GTEST_SKIP() << "no legacy database fixtures at " << kFixtures;
    CommandDatabase database(kFixtures + "/extra-cols.db");
    QueryResult result(database);
    // The id is not in the stored record, so reading 7 back in column 0 shows that the value is
    // filled in from the row id.
    ASSERT_TRUE(result.Query("SELECT * FROM normal WHERE id == 7"));
    ASSERT_EQ(result.Rows(), 1);
    ASSERT_EQ(result.Columns(), 5);
    // Columns come back in the order of the stored CREATE TABLE, with the row id column in its own
    // place rather than first or last.
    const std::vector<std::string> names = {"id", "syntax", "remark", "script", "brief"};
    const std::vector<std::string> cells = {"7", "volt(<PC>)", "r1", "volt",
                                            "Voltage of a channel"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(result.ColumnName(c), names[c]);
        EXPECT_EQ(result.Cell(0, c), cells[c]);
    }
}

// The column order and the row id column come from the stored CREATE TABLE text.
TEST(LegacyDatabase, ReadsColumnListsOfCreateTable) {
    struct Case {
        const char* sql;
        std::vector<std::string> names;
        int rowidColumn;
        std::vector<bool> numeric;
    };
    // rowidColumn is the index of a column typed INTEGER and made primary key, inline or by a
    // table constraint, else -1; int primary key does not count. Columns typed int or integer, or
    // with no type, are numeric; text, varchar, clob and blob are not. A comma inside a DEFAULT
    // string or a CHECK's parentheses does not split a column, and a CONSTRAINT clause adds none.
    const Case cases[] = {
        {"CREATE TABLE t(id INTEGER, name text, PRIMARY KEY(id))",
         {"id", "name"},
         0,
         {true, false}},
        {"create table t(\"my col\" text, [b] varchar(10) NOT NULL DEFAULT 'x,y', c)",
         {"my col", "b", "c"},
         -1,
         {false, false, true}},
        {"CREATE TABLE t(id int primary key, x clob)", {"id", "x"}, -1, {true, false}},
        {"CREATE TABLE t(a text, id integer primary key)", {"a", "id"}, 1, {false, true}},
        {"CREATE TABLE t(x CHECK(x > (1)), y BLOB, CONSTRAINT u UNIQUE(x, y))",
         {"x", "y"},
         -1,
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        LegacyTable table;
        ASSERT_TRUE(ParseCreateTable(c.sql, table));
        std::vector<std::string> names;
        std::vector<bool> numeric;
        for (const auto& column : table.columns) {
            names.push_back(column.name);
            numeric.push_back(column.numeric);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(table.rowidColumn, c.rowidColumn);
        EXPECT_EQ(numeric, c.numeric);
    }
    // Refused: not a table, an unclosed list, an empty list and a list cut off after its last
    // column.
    for (const char* bad :
         {"CREATE INDEX i ON t(a)", "CREATE TABLE t(", "CREATE TABLE t()", "CREATE TABLE t(a, b"}) {
        LegacyTable table;
        EXPECT_FALSE(ParseCreateTable(bad, table)) << bad;
    }
}

// Damaged copies: a cut-off file either reports damage or, where only unused pages
// were lost, gives exactly the intact answers; flipped bytes may give anything but
// must end every query without crashing, hanging or reading outside the file (run
// under valgrind or an address-sanitised build to see the last).
TEST(LegacyDatabase, DamagedCopiesFailCleanly) {
    if (!HaveFixtures())
        GTEST_SKIP() << "no legacy database fixtures at " << kFixtures;
    TempDir dir;
    // A fixed seed makes the flipped bytes, and any failure they expose, the same on each run.
    std::mt19937 random(20240521);
    for (const auto& [path, expected] : LoadExpectations()) {
        SCOPED_TRACE(path);
        const std::string original = ReadFileBytes(path);
        const auto queries = QueriesOf(expected);
        std::vector<Answer> intact;
        {
            // This database goes out of scope at the end of the block, before any damaged copy is
            // written and opened.
            CommandDatabase database(path);
            for (const auto& sql : queries)
                intact.push_back(Ask(database, sql));
        }
        const std::string copy = dir.File("damaged.db");

        // About twenty cut points, at least 512 bytes apart: a 40960-byte fixture is cut at 0,
        // 2048, 4096 and so on, and size 0 gives an empty file.
        const size_t step = std::max<size_t>(512, original.size() / 20);
        for (size_t size = 0; size < original.size(); size += step) {
            SCOPED_TRACE("cut to " + std::to_string(size));
            WriteFileBytes(copy, original.substr(0, size));
            CommandDatabase database;
            // A copy too short to open is acceptable; only a copy that opens is queried.
            if (!database.Open(copy))
                continue;
            for (size_t q = 0; q < queries.size(); ++q) {
                const Answer answer = Ask(database, queries[q]);
                if (answer.ok) {
                    // A cut-off copy that still answers must give exactly the intact answer, never
                    // a partial or altered one.
                    EXPECT_TRUE(answer == intact[q]) << queries[q];
                }
            }
        }

        const size_t pages = original.size() / 1024;
        for (int trial = 0; trial < 40; ++trial) {
            std::string damaged = original;
            // Hit page headers and cell headers more often than text.
            for (int flips = 0; flips < 1 + trial % 4; ++flips) {
                // Pages are counted from 0 here, as byte offset page*1024, so page 0 with the file
                // header is never hit and damage lands in the tree pages.
                const size_t page = 1 + random() % (pages - 1);
                // Odd trials flip within the first 64 bytes of a page, where the page and cell
                // headers lie; even trials flip anywhere in the page. Trials flip 1 to 4 bits in
                // turn.
                const size_t offset = trial % 2 ? random() % 64 : random() % 1024;
                damaged[page * 1024 + offset] ^= static_cast<char>(1 << (random() % 8));
            }
            WriteFileBytes(copy, damaged);
            CommandDatabase database;
            if (!database.Open(copy))
                continue;
            // The answers are ignored here; each query only has to return.
            for (const auto& sql : queries)
                Ask(database, sql);
        }
    }
}

// A small SQLite 2 image written by hand in either byte order, for shapes the fixtures
// do not have.
class LegacyImage {
  public:
    // Page 1 starts with the header text, including its terminating zero byte, and a 32-bit value
    // at offset 48 in the image's byte order; RefusesFilesItCannotRead shows that another value
    // there makes the file unreadable.
    explicit LegacyImage(bool bigEndian) : bigEndian(bigEndian), bytes(1024, '\0') {
        const char header[] = "** This file contains an SQLite 2.1 database **";
        std::copy(header, header + sizeof header, bytes.begin());
        Put32(1, 48, 0xdae37528);
    }

    // Pages are 1024 bytes and numbered from 1, so the first page added after the header page is
    // page 2.
    uint32_t AddPage() {
        bytes.append(1024, '\0');
        return static_cast<uint32_t>(bytes.size() / 1024);
    }

    // Little-endian puts the low byte first, big-endian last; the offset is within the given page.
    void Put16(uint32_t page, size_t offset, uint16_t value) {
        const size_t at = (page - 1) * 1024 + offset;
        bytes[at + (bigEndian ? 1 : 0)] = static_cast<char>(value & 0xff);
        bytes[at + (bigEndian ? 0 : 1)] = static_cast<char>(value >> 8);
    }

    void Put32(uint32_t page, size_t offset, uint32_t value) {
        for (int b = 0; b < 4; ++b) {
            const size_t at = (page - 1) * 1024 + offset + (bigEndian ? 3 - b : b);
            bytes[at] = static_cast<char>((value >> (8 * b)) & 0xff);
        }
    }

    // leftChild is the child page before this cell on an interior page and 0 on a leaf; rowid
    // becomes the cell's key.
    struct Cell {
        uint32_t leftChild = 0;
        int32_t rowid = 0;
        std::string record;
    };

    // Lays the cells out on `page` in the given order; payloads too big for the page
    // go on overflow pages. Returns each cell's offset.
    std::vector<size_t> Fill(uint32_t page, const std::vector<Cell>& cells, uint32_t rightChild) {
        std::vector<size_t> offsets;
        // Cells follow an 8-byte page header: bytes 0-3 hold the right child, and bytes 4-5 hold
        // the first cell's offset, or 0 when the page is empty.
        size_t at = 8;
        Put32(page, 0, rightChild);
        Put16(page, 4, cells.empty() ? 0 : 8);
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            std::string payload(4, '\0');
            // The key is the row id with its top bit flipped, written high byte first whatever the
            // image order, so keys sort as unsigned bytes: row id 1 becomes 80 00 00 01.
            const uint32_t key = static_cast<uint32_t>(cell.rowid) ^ 0x80000000u;
            for (int b = 0; b < 4; ++b)
                payload[b] = static_cast<char>(key >> (24 - 8 * b));
            payload += cell.record;
            const size_t local = std::min<size_t>(payload.size(), 236);
            // Up to 236 payload bytes stay in the cell, rounded up to a multiple of 4, so a
            // 30-byte payload needs 12+32=44 bytes. A longer payload keeps 236 local bytes plus a
            // 4-byte first overflow page number, 240 in all.
            const size_t size = 12 + (payload.size() > 236 ? 240 : (local + 3) / 4 * 4);
            // Cell header: bytes 0-3 hold the left child, 4-5 the key size 4, 6-7 the next cell's
            // offset, 9 the record size's high byte and 10-11 its low 16 bits, so sizes up to 24
            // bits fit.
            Put32(page, at, cell.leftChild);
            Put16(page, at + 4, 4);
            Put16(page, at + 10, static_cast<uint16_t>(cell.record.size() & 0xffff));
            bytes[(page - 1) * 1024 + at + 9] = static_cast<char>(cell.record.size() >> 16);
            std::copy(payload.begin(), payload.begin() + local,
                      bytes.begin() + (page - 1) * 1024 + at + 12);
            const size_t cellAt = at;
            offsets.push_back(cellAt);
            at += size;
            // The next-cell link can only be written once the following offset is known; the last
            // cell's link is 0, which ends the chain.
            Put16(page, cellAt + 6, i + 1 < cells.size() ? static_cast<uint16_t>(at) : 0);
            if (payload.size() > 236) {
                uint32_t previous = 0;
                // Each overflow page gives its first 4 bytes to the next page number and the other
                // 1020 to payload. The first page's number goes right after the 236 local bytes,
                // at cell offset 248; later ones go into the previous page, and the last page
                // keeps 0.
                for (size_t done = 236; done < payload.size(); done += 1020) {
                    const uint32_t overflow = AddPage();
                    if (previous == 0) {
                        Put32(page, cellAt + 248, overflow);
                    } else {
                        Put32(previous, 0, overflow);
                    }
                    const size_t take = std::min<size_t>(1020, payload.size() - done);
                    std::copy(payload.begin() + done, payload.begin() + done + take,
                              bytes.begin() + (overflow - 1) * 1024 + 4);
                    previous = overflow;
                }
            }
        }
        return offsets;
    }

    std::string Bytes() const { return bytes; }
    // Raw lets a test damage bytes in place after the pages are laid out, while Bytes hands back a
    // copy for writing to a file.
    std::string& Raw() { return bytes; }

  private:
    bool bigEndian;
    std::string bytes;
};

// Builds a record: a table of field offsets, one more than the number of fields, then each field's
// text with a trailing zero byte. A NULL field takes no bytes, so its offset equals the next one,
// while an empty string still takes its zero byte. Offsets are little-endian in either image
// order. Example: a1, first, NULL gives data 9, count 4, width 1, offsets 4, 7, 13, 13, and 13
// bytes in all.
std::string Record(const std::vector<std::optional<std::string>>& fields) {
    size_t data = 0;
    for (const auto& field : fields)
        data += field ? field->size() + 1 : 0;
    const size_t count = fields.size() + 1;
    // Offsets widen to 2 or 3 bytes once they would no longer fit; the 70000-byte row needs 3.
    const size_t width = data + count < 256 ? 1 : data + 2 * count < 65536 ? 2 : 3;
    std::string record;
    size_t offset = width * count;
    const auto putOffset = [&](size_t value) {
        for (size_t b = 0; b < width; ++b)
            record += static_cast<char>((value >> (8 * b)) & 0xff);
    };
    for (const auto& field : fields) {
        putOffset(offset);
        offset += field ? field->size() + 1 : 0;
    }
    putOffset(offset);
    for (const auto& field : fields) {
        if (field)
            record += *field + '\0';
    }
    return record;
}

// A schema page (2) naming table `normal` at page 3, and the table as an interior
// root over two leaves, with one row too long for a 16-bit size.
struct SampleImage {
    LegacyImage image;
    std::vector<size_t> rootCells;

    // Pages: 2 is the schema, 3 the root, 4 and 5 the left and right leaves, and the long row's
    // overflow pages run from 6 on; the damage cases rely on these numbers.
    explicit SampleImage(bool bigEndian) : image(bigEndian) {
        const uint32_t schema = image.AddPage();
        const uint32_t root = image.AddPage();
        const uint32_t left = image.AddPage();
        const uint32_t right = image.AddPage();
        // The schema record's fields are type, name, table name, the root page as text and the
        // CREATE TABLE statement.
        image.Fill(schema,
                   {{0, 1,
                     Record({"table", "normal", "normal", "3",
                             "CREATE TABLE normal(script text, brief text, syntax text)"})}},
                   0);
        image.Fill(
            left,
            {{0, 1, Record({"a1", "first", std::nullopt})}, {0, 2, Record({"a2", "second", ""})}},
            0);
        image.Fill(right, {{0, 9, Record({"it's", "last", "z()"})}}, 0);
        // The root holds one cell, row 5, with the left leaf as its left child and the right leaf
        // as its right child, so an in-order walk gives rows 1, 2, 5, 9.
        rootCells = image.Fill(
            root, {{left, 5, Record({"m5", "middle", std::string(70000, 'x') + "<br>end"})}},
            right);
    }
};

// Scripts in row-id order, which is the order a full scan must give.
std::vector<std::optional<std::string>> SampleNames() {
    return {"a1", "a2", "m5", "it's"};
}

TEST(LegacyDatabase, ReadsBothByteOrders) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        SampleImage sample(bigEndian);
        TempDir dir;
        WriteFileBytes(dir.File("tvk.db"), sample.image.Bytes());
        CommandDatabase database(dir.File("tvk.db"));
        ASSERT_TRUE(database.IsOpen());
        EXPECT_EQ(Ask(database, "SELECT script FROM normal").cells, SampleNames());
        const Answer middle = Ask(database, "SELECT syntax FROM normal WHERE script == 'm5'");
        ASSERT_EQ(middle.cells.size(), 1u);
        // The value is rebuilt from the cell's local bytes and the whole overflow chain.
        EXPECT_EQ(middle.cells[0], std::string(70000, 'x') + "<br>end");
        EXPECT_EQ(Ask(database, "SELECT syntax, brief FROM normal WHERE script == 'a1'").cells,
                  (std::vector<std::optional<std::string>>{std::nullopt, "first"}));
        // The doubled quote in 'it''s' stands for a single quote.
        EXPECT_EQ(Ask(database, "SELECT brief FROM normal WHERE script == 'it''s'").cells,
                  (std::vector<std::optional<std::string>>{"last"}));
    }
}

// Each damage must end the query with the library's corruption message.
TEST(LegacyDatabase, ReportsDamagedTreesInsteadOfLooping) {
    struct Damage {
        const char* what;
        void (*apply)(SampleImage&);
    };
    // Page numbers follow SampleImage. The cell chain loop makes the left leaf's first cell link
    // to itself. In the last case, byte 4*1024 starts page 5: +8 reaches its cell, +12 its payload
    // and +4 skips the key, landing on the record's first offset. That offset becomes 240, far
    // past the 18-byte record.
    const Damage damages[] = {
        {"right child points back at the root", [](SampleImage& s) { s.image.Put32(3, 0, 3); }},
        {"left child points at page 1", [](SampleImage& s) { s.image.Put32(3, 8, 1); }},
        {"child beyond the file", [](SampleImage& s) { s.image.Put32(3, 0, 999999); }},
        {"cell chain loops", [](SampleImage& s) { s.image.Put16(4, 8 + 6, 8); }},
        {"cell offset past the page", [](SampleImage& s) { s.image.Put16(4, 4, 1020); }},
        {"overflow chain loops",
         [](SampleImage& s) {
             // The first overflow page of the long row is page 6; point its successor
             // back at it.
             s.image.Put32(7, 0, 6);
         }},
        {"overflow page beyond the file",
         [](SampleImage& s) { s.image.Put32(3, s.rootCells[0] + 248, 123456); }},
        {"key of the wrong size", [](SampleImage& s) { s.image.Put16(5, 8 + 4, 3); }},
        {"record offsets past its end",
         [](SampleImage& s) { s.image.Raw()[4 * 1024 + 8 + 12 + 4] = char(0xf0); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        SampleImage sample(false);
        damage.apply(sample);
        TempDir dir;
        WriteFileBytes(dir.File("tvk.db"), sample.image.Bytes());
        CommandDatabase database(dir.File("tvk.db"));
        ASSERT_TRUE(database.IsOpen());
        QueryResult result(database);
        EXPECT_FALSE(result.Query("SELECT script FROM normal"));
        EXPECT_EQ(result.Error(), kCorrupt);
        // No partial rows may survive a failed walk.
        EXPECT_EQ(result.Rows(), 0);
    }
}

TEST(LegacyDatabase, RefusesFilesItCannotRead) {
    std::string error;
    // A file holding only the header text, shorter than a page, is refused; the error text for it
    // is not checked.
    EXPECT_EQ(OpenLegacyDatabaseBytes("** This file contains an SQLite 2.1 database **", error),
              nullptr);
    LegacyImage wrongMark(false);
    // A different value at offset 48 makes the file read as not a database.
    wrongMark.Put32(1, 48, 0x12345678);
    wrongMark.AddPage();
    EXPECT_EQ(OpenLegacyDatabaseBytes(wrongMark.Bytes(), error), nullptr);
    EXPECT_EQ(error, "file is encrypted or is not a database");
    // The schema page is missing: the library could not open such a file either.
    LegacyImage headerOnly(false);
    EXPECT_EQ(OpenLegacyDatabaseBytes(headerOnly.Bytes(), error), nullptr);
    EXPECT_EQ(error, kCorrupt);
}

}  // namespace
