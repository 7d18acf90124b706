#include "reference/sqlite3_engine.h"

#include <sqlite3.h>

namespace {

constexpr std::string_view kHeader("SQLite format 3\0", 16);

class Sqlite3Engine : public DatabaseEngine {
  public:
    explicit Sqlite3Engine(sqlite3* db) : db(db) {}
    ~Sqlite3Engine() override { sqlite3_close_v2(db); }
    Sqlite3Engine(const Sqlite3Engine&) = delete;
    Sqlite3Engine& operator=(const Sqlite3Engine&) = delete;

    // Runs every statement of the text in turn and gathers their rows into one table,
    // the shape every caller of the database reads.
    bool Run(const std::string& sql, ResultTable& table, std::string& error) override {
        const char* next = sql.c_str();
        while (*next) {
            sqlite3_stmt* statement = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(db, next, -1, &statement, &tail) != SQLITE_OK) {
                return Fail(table, error, sqlite3_errmsg(db));
            }
            next = tail;
            if (!statement)
                continue;  // blank text or a lone comment
            const bool ok = Collect(statement, table, error);
            sqlite3_finalize(statement);
            if (!ok)
                return false;
        }
        return true;
    }

  private:
    bool Collect(sqlite3_stmt* statement, ResultTable& table, std::string& error) {
        const int columns = sqlite3_column_count(statement);
        for (;;) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE)
                return true;
            if (rc != SQLITE_ROW)
                return Fail(table, error, sqlite3_errmsg(db));
            if (table.rows == 0) {
                table.columns = columns;
                for (int c = 0; c < columns; ++c) {
                    const char* name = sqlite3_column_name(statement, c);
                    table.cells.emplace_back(std::string(name ? name : ""));
                }
            } else if (table.columns != columns) {
                return Fail(table, error, "queries with different numbers of columns");
            }
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    table.cells.emplace_back(std::nullopt);
                    continue;
                }
                const auto* text = sqlite3_column_text(statement, c);
                const int size = sqlite3_column_bytes(statement, c);
                if (!text)
                    return Fail(table, error, sqlite3_errmsg(db));
                table.cells.emplace_back(std::string(reinterpret_cast<const char*>(text), size));
            }
            ++table.rows;
        }
    }

    static bool Fail(ResultTable& table, std::string& error, const char* message) {
        table = ResultTable();
        error = message ? message : "unknown error";
        return false;
    }

    sqlite3* db;
};

}  // namespace

bool LooksLikeSqlite3Database(std::string_view firstBytes) {
    return firstBytes.substr(0, kHeader.size()) == kHeader;
}

std::unique_ptr<DatabaseEngine> OpenSqlite3Database(const std::string& path) {
    sqlite3* db = nullptr;
    // Read-only, and without SQLITE_OPEN_CREATE: the program's directory may be read
    // only, and a missing reference must stay missing rather than become an empty file.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // SQLite reads the file lazily; asking for the schema now turns a damaged file
    // into a failed open instead of a failure at the first lookup.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::make_unique<Sqlite3Engine>(db);
}
