#include "support/command_db_maker.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

void WriteCommandDatabase(const std::string& path, const std::vector<CommandRow>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE normal (script TEXT, brief TEXT, syntax TEXT);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO normal VALUES (?, ?, ?);", -1, &insert, nullptr),
              SQLITE_OK);
    for (const auto& row : rows) {
        const char* cells[3] = {row.script, row.brief, row.syntax};
        for (int i = 0; i < 3; ++i) {
            if (cells[i])
                sqlite3_bind_text(insert, i + 1, cells[i], -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(insert, i + 1);
        }
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
