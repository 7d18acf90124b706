#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One query's answer in the shape the callers index into: the column names first
// (one header row), then the cells row by row. A cell without a value is SQL NULL.
// A query that returns no rows has no header either, so "no rows" is one test: rows == 0.
struct ResultTable {
    int rows = 0;
    int columns = 0;
    std::vector<std::optional<std::string>> cells;
};

// A database file format the wrapper can read. Implementations need not be thread
// safe: the wrapper serialises every call under its lock.
class DatabaseEngine {
  public:
    virtual ~DatabaseEngine() = default;
    // Runs one finished SQL text. On success fills `table` (which arrives empty);
    // on failure leaves it empty and describes the cause in `error`.
    virtual bool Run(const std::string& sql, ResultTable& table, std::string& error) = 0;
};

// The command reference database. The engine is picked from the file's first bytes:
// SQLite 3 files go to the SQLite library, SQLite 2 files to our own reader. The file
// is never written to and never created.
class CommandDatabase {
  public:
    // Opens `path` unless it is empty.
    explicit CommandDatabase(const std::string& path = std::string());
    ~CommandDatabase();
    CommandDatabase(const CommandDatabase&) = delete;
    CommandDatabase& operator=(const CommandDatabase&) = delete;

    // Closes any open database first. False (and nothing open) when the file is
    // missing, unreadable or not a database of a known format.
    bool Open(const std::string& path);
    // Always true; closing nothing is fine.
    bool Close();
    bool IsOpen();

  private:
    friend class DatabaseLock;
    std::mutex lock;
    std::unique_ptr<DatabaseEngine> handle;
};

// Holds the database's mutex for its lifetime; the only way to reach the engine.
class DatabaseLock {
  public:
    explicit DatabaseLock(CommandDatabase& database);
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Null while no database is open.
    DatabaseEngine* Handle() const { return database.handle.get(); }

  private:
    std::lock_guard<std::mutex> guard;
    CommandDatabase& database;
};

// The result table of one query on a CommandDatabase.
class QueryResult {
  public:
    explicit QueryResult(CommandDatabase& database);

    // `format` is formatted with SQLite's printf (%q, %Q, %w, %s, %d ...) and the
    // finished SQL runs on the database. True when the database reports success.
    // A previous result of this object is released first.
    bool Query(const char* format, ...);

    // Counts of the last successful query; 0 after a failure.
    int Rows() const { return table.rows; }
    int Columns() const { return table.columns; }
    // The cell's text, or null for SQL NULL and for a place outside the table.
    const char* Cell(int row, int column) const;
    // The name of a result column, or null outside the table.
    const char* ColumnName(int column) const;
    // Why the last query failed; empty after a success.
    const std::string& Error() const { return error; }

  private:
    CommandDatabase& database;
    ResultTable table;
    std::string error;
};

// Reads the names of table `normal`, column `script`, in stored order, leaving out
// NULL and empty names. False when no database is open or the query fails; `error`
// (if given) then says why.
bool ReadCommandNames(CommandDatabase& database, std::vector<std::string>& names,
                      std::string* error = nullptr);

// Adds every name of ReadCommandNames to the known commands. Meant to run once.
bool LoadCommandList(CommandDatabase& database);
