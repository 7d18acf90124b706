/*
 * Opens the command reference database with an engine chosen by the file's content, and runs
 * queries on it while holding the database's mutex. QueryResult formats the SQL with SQLite's
 * printf and runs it through the engine. It then checks the returned table's shape before Cell or
 * ColumnName index into it. ReadCommandNames and LoadCommandList build on QueryResult to fill the
 * process-wide known command list.
 */
#include "reference/command_database.h"

#include <sqlite3.h>

#include <cstdarg>
#include <string_view>

#include "reference/known_commands.h"
#include "reference/sqlite2/legacy_reader.h"
#include "reference/sqlite3_engine.h"
#include "text/file_io.h"

namespace {

// Decides by the file's first bytes which engine reads it. A file of length zero is
// what SQLite 3 takes for an empty database, so it goes there as well.
// The path is UTF-8 (on Windows too: the file functions take it to the wide calls).
std::unique_ptr<DatabaseEngine> OpenEngine(const std::string& path) {
    std::string start, error;
    // Only the first 64 bytes are needed to tell the formats apart; a read failure yields null, so
    // Open returns false.
    if (!ReadFileStart(path, 64, start, error))
        return nullptr;
    if (LooksLikeLegacyDatabase(start))
        return OpenLegacyDatabase(path);
    if (start.empty() || LooksLikeSqlite3Database(start))
        return OpenSqlite3Database(path);
    return nullptr;
}

}  // namespace

CommandDatabase::CommandDatabase(const std::string& path) {
    if (!path.empty())
        Open(path);
}

CommandDatabase::~CommandDatabase() {
    Close();
}

bool CommandDatabase::Open(const std::string& path) {
    // Close takes the same non-recursive mutex, so it must run before the lock below is taken, or
    // the thread would deadlock on itself.
    Close();
    // The file is inspected and opened under the lock, so no query can slip in
    // between and see a half-made engine.
    DatabaseLock locked(*this);
    handle = OpenEngine(path);
    return handle != nullptr;
}

bool CommandDatabase::Close() {
    DatabaseLock locked(*this);
    handle.reset();
    return true;
}

bool CommandDatabase::IsOpen() {
    DatabaseLock locked(*this);
    return locked.Handle() != nullptr;
}

DatabaseLock::DatabaseLock(CommandDatabase& database) : guard(database.lock), database(database) {}

QueryResult::QueryResult(CommandDatabase& database) : database(database) {}

bool QueryResult::Query(const char* format, ...) {
    // Clearing first means that any early return leaves no rows from an earlier query behind.
    table = ResultTable();
    error.clear();

    va_list args;
    va_start(args, format);
    // sqlite3_vmprintf allocates the text and returns null when out of memory; the copy into `sql`
    // lets it be released at once.
    char* formatted = sqlite3_vmprintf(format, args);
    va_end(args);
    if (!formatted) {
        error = "out of memory";
        return false;
    }
    const std::string sql(formatted);
    sqlite3_free(formatted);

    bool ok = false;
    {
        DatabaseLock locked(database);
        DatabaseEngine* engine = locked.Handle();
        if (!engine) {
            error = "no database is open";
            return false;
        }
        ok = engine->Run(sql, table, error);
    }
    // With rows above zero there must be one header row plus the data rows. For example, 2 rows of
    // 3 columns need (2+1)*3 = 9 cells. With zero rows any count passes, and the table is emptied
    // below.
    const bool shapeFits =
        table.rows >= 0 && table.columns >= 0 &&
        table.cells.size() == (table.rows > 0 ? static_cast<size_t>(table.rows + 1) * table.columns
                                              : table.cells.size());
    if (!ok || !shapeFits) {
        table = ResultTable();
        if (error.empty())
            error = "query failed";
        return false;
    }
    // A result without rows is reset so that its column count is 0 as well, keeping "no rows" a
    // single test.
    if (table.rows == 0)
        table = ResultTable();
    error.clear();
    return true;
}

const char* QueryResult::Cell(int row, int column) const {
    if (row < 0 || row >= table.rows || column < 0 || column >= table.columns)
        return nullptr;
    // The row + 1 skips the header row. For example, row 0, column 1 of a 3-column table reads
    // cells[4].
    const auto& cell = table.cells[static_cast<size_t>(row + 1) * table.columns + column];
    return cell ? cell->c_str() : nullptr;
}

const char* QueryResult::ColumnName(int column) const {
    if (table.rows == 0 || column < 0 || column >= table.columns)
        return nullptr;
    const auto& cell = table.cells[static_cast<size_t>(column)];
    return cell ? cell->c_str() : nullptr;
}

bool ReadCommandNames(CommandDatabase& database, std::vector<std::string>& names,
                      std::string* error) {
    QueryResult result(database);
    if (!result.Query("SELECT script FROM normal;")) {
        if (error)
            *error = result.Error();
        return false;
    }
    for (int row = 0; row < result.Rows(); ++row) {
        const char* name = result.Cell(row, 0);
        // NULL and empty names are skipped, so neither reaches the known commands.
        if (name && *name)
            names.emplace_back(name);
    }
    return true;
}

bool LoadCommandList(CommandDatabase& database) {
    std::vector<std::string> names;
    // On failure nothing is added, since names are only added after the whole read succeeds.
    if (!ReadCommandNames(database, names))
        return false;
    for (const auto& name : names)
        AddKnownCommand(name);
    return true;
}
