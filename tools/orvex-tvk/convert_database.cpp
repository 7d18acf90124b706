/*
 * Copies a command database into a new SQLite 3 file. The source's schema is read from
 * sqlite_master through QueryResult; each table is recreated from its stored SQL and its rows are
 * copied, and the indexes are made after all rows, all inside one transaction on the Target
 * connection. ConvertDatabase creates the file first, so an existing file is never overwritten,
 * and deletes the file and its journal when the copy fails.
 */
#include "convert_database.h"

#include <sqlite3.h>

#include <optional>
#include <vector>

#include "reference/command_database.h"
#include "text/file_io.h"

namespace {

struct SchemaEntry {
    std::string type;
    std::string name;
    std::string sql;
};

// Compares the first seven characters without regard to case.
bool IsInternal(const std::string& name) {
    return sqlite3_strnicmp(name.c_str(), "sqlite_", 7) == 0;
}

bool ReadSchema(CommandDatabase& source, std::vector<SchemaEntry>& tables,
                std::vector<SchemaEntry>& indexes, std::string& error) {
    // Views and triggers are listed too, but their types are neither "table" nor "index", so they
    // are dropped below.
    QueryResult result(source);
    if (!result.Query("SELECT type, name, sql FROM sqlite_master")) {
        error = "cannot read the schema: " + result.Error();
        return false;
    }
    for (int row = 0; row < result.Rows(); ++row) {
        const char* type = result.Cell(row, 0);
        const char* name = result.Cell(row, 1);
        const char* sql = result.Cell(row, 2);
        // Indexes the database made for itself have no SQL; the new file makes its own.
        if (!type || !name || !sql || IsInternal(name))
            continue;
        const SchemaEntry entry{type, name, sql};
        if (entry.type == "table")
            tables.push_back(entry);
        if (entry.type == "index")
            indexes.push_back(entry);
    }
    return true;
}

class Target {
  public:
    // sqlite3_close accepts a null handle; closing while the copy's transaction is still open
    // discards that transaction, which is how a failed Copy leaves no half-written data.
    ~Target() { sqlite3_close(db); }

    bool Open(const std::string& path, std::string& error) {
        // No create flag: the file must already exist, which ConvertDatabase ensures by creating
        // it first.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error = "cannot open " + path + ": " + sqlite3_errmsg(db);
            return false;
        }
        return true;
    }

    bool Exec(const std::string& sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        // The message from sqlite3_exec is preferred over the connection's last error;
        // sqlite3_free accepts null.
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }

    // Every cell is bound as text or NULL, so the target column's type affinity decides how a
    // value is stored; VALUES is positional, so the columns from SELECT * must be in the table's
    // declared order.
    bool CopyRows(const SchemaEntry& table, const QueryResult& rows, std::string& error) {
        if (rows.Rows() == 0)
            return true;
        // Quoted doubles inner double quotes, so a table named a"b becomes "a""b".
        std::string sql = "INSERT INTO \"" + Quoted(table.name) + "\" VALUES(";
        for (int column = 0; column < rows.Columns(); ++column)
            sql += column ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        bool ok = true;
        for (int row = 0; ok && row < rows.Rows(); ++row) {
            // Reset before each row; new binds replace the previous row's values, and the loop
            // stops at the first failed step.
            sqlite3_reset(insert);
            for (int column = 0; column < rows.Columns(); ++column) {
                const char* cell = rows.Cell(row, column);
                if (cell) {
                    sqlite3_bind_text(insert, column + 1, cell, -1, SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_null(insert, column + 1);
                }
            }
            ok = sqlite3_step(insert) == SQLITE_DONE;
        }
        if (!ok)
            error = sqlite3_errmsg(db);
        sqlite3_finalize(insert);
        return ok;
    }

  private:
    static std::string Quoted(const std::string& name) {
        std::string out;
        for (char c : name)
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out;
    }

    sqlite3* db = nullptr;
};

bool Copy(CommandDatabase& source, const std::string& target, std::string& report,
          std::string& error) {
    std::vector<SchemaEntry> tables;
    std::vector<SchemaEntry> indexes;
    if (!ReadSchema(source, tables, indexes, error))
        return false;
    Target out;
    if (!out.Open(target, error) || !out.Exec("BEGIN", error))
        return false;
    for (const auto& table : tables) {
        QueryResult rows(source);
        if (!rows.Query("SELECT * FROM \"%w\"", table.name.c_str())) {
            error = "cannot read table " + table.name + ": " + rows.Error();
            return false;
        }
        // The table is created from the source's own SQL before its rows are copied into it.
        if (!out.Exec(table.sql, error) || !out.CopyRows(table, rows, error)) {
            error = "cannot copy table " + table.name + ": " + error;
            return false;
        }
        // One report line per table, e.g. "normal: 120 rows".
        report += table.name + ": " + std::to_string(rows.Rows()) + " rows\n";
    }
    // Indexes come after all rows, so a unique index fails here rather than during the inserts if
    // the rows break it.
    for (const auto& index : indexes) {
        if (!out.Exec(index.sql, error)) {
            error = "cannot make index " + index.name + ": " + error;
            return false;
        }
    }
    return out.Exec("COMMIT", error);
}

}  // namespace

bool ConvertDatabase(CommandDatabase& source, const std::string& target, std::string& report,
                     std::string& error) {
    bool existed = false;
    std::string reason;
    if (!CreateNewFile(target, existed, reason)) {
        error = existed ? target + " already exists; it is not overwritten"
                        : "cannot create " + target + ": " + reason;
        return false;
    }
    if (Copy(source, target, report, error))
        return true;
    // The journal is removed as well, since an open transaction may have left one beside the
    // target.
    RemoveFile(target);
    RemoveFile(target + "-journal");
    return false;
}
