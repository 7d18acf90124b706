/*
 * Builds a small SQLite command reference for tests. WriteCommandDatabase creates the tables and
 * passes each table's rows as lists of texts to InsertRows, which binds them to one prepared
 * insert, then steps and resets it per row. Failures go through gtest; an ASSERT inside either
 * function only returns from that function, leaving the rest of the file unwritten.
 */
#include "support/command_db_maker.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Inserts rows of texts (null for SQL NULL) with a prepared statement.
void InsertRows(sqlite3* db, const char* sql, const std::vector<std::vector<const char*>>& rows) {
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &insert, nullptr), SQLITE_OK) << sql;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            // SQLite numbers statement parameters from 1.
            const int place = static_cast<int>(i + 1);
            if (row[i])
                sqlite3_bind_text(insert, place, row[i], -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(insert, place);
        }
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Reset lets the same statement run again for the next row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

}  // namespace

void WriteCommandDatabase(const std::string& path, const std::vector<CommandRow>& rows,
                          const std::vector<TranslatedRow>& translations) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it is missing; a file that already has a normal table
    // makes the CREATE below fail.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE normal (script TEXT, brief TEXT, syntax TEXT);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::vector<const char*>> cells;
    for (const auto& row : rows)
        cells.push_back({row.script, row.brief, row.syntax});
    InsertRows(db, "INSERT INTO normal VALUES (?, ?, ?);", cells);
    // The translation table is made only when there are translations, giving the layout of an
    // older reference otherwise.
    if (!translations.empty()) {
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE translation (script TEXT, language TEXT, brief TEXT, "
                               "syntax TEXT);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The cell list is reused for the second table.
        cells.clear();
        for (const auto& row : translations)
            cells.push_back({row.script, row.language, row.brief, row.syntax});
        InsertRows(db, "INSERT INTO translation VALUES (?, ?, ?, ?);", cells);
    }
    sqlite3_close(db);
}
