/*
 * Writes the command reference database without ever leaving a half-written file at the target
 * path. A temporary file is made beside the target with mkstemp, given the permissions a new file
 * would normally get, filled with the tables normal and translation in one transaction, closed,
 * and then renamed over the target. TemporaryFile deletes the temporary file and its journal on
 * every early return; Release is called only once the rename has succeeded, so on failure any
 * earlier file at the target stays as it was.
 */
#include "command_database_writer.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Removes the temporary file unless the build got as far as renaming it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path(std::move(path)) {}
    // The journal is removed too, since a failed transaction may have left one.
    ~TemporaryFile() {
        if (!path.empty()) {
            std::remove(path.c_str());
            std::remove((path + "-journal").c_str());
        }
    }
    void Release() { path.clear(); }

  private:
    std::string path;
};

// Always false, so callers can return its result directly.
bool Fail(sqlite3* db, const char* what, std::string* error) {
    *error = std::string(what) + ": " + sqlite3_errmsg(db);
    return false;
}

// Runs `sql` (an insert with numbered parameters) once per row of texts.
bool InsertRows(sqlite3* db, const char* sql, const std::vector<std::vector<std::string>>& rows,
                std::string* error) {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) != SQLITE_OK)
        return Fail(db, "cannot prepare the insert", error);
    bool ok = true;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            sqlite3_bind_text(insert, static_cast<int>(i + 1), row[i].c_str(), -1,
                              SQLITE_TRANSIENT);
        // row[0] is the command name in both tables, so the error names the command whose row
        // failed; the loop stops at the first failure.
        if (sqlite3_step(insert) != SQLITE_DONE) {
            ok = Fail(db, ("cannot insert '" + row[0] + "'").c_str(), error);
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok;
}

bool FillDatabase(sqlite3* db, const std::vector<CommandEntry>& commands, std::string* error) {
    // The table `normal` is what every version of the editor reads; the descriptions in
    // other languages stand apart, so a reader that knows nothing of them is not disturbed.
    if (sqlite3_exec(db,
                     "BEGIN;"
                     "CREATE TABLE normal (script TEXT, brief TEXT, syntax TEXT);"
                     "CREATE TABLE translation (script TEXT, language TEXT, brief TEXT, "
                     "syntax TEXT, PRIMARY KEY (script, language));",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail(db, "cannot create the tables", error);
    }
    std::vector<std::vector<std::string>> rows, translated;
    for (const CommandEntry& entry : commands) {
        rows.push_back({entry.name, entry.brief, entry.SyntaxText()});
        for (const CommandTranslation& translation : entry.translations) {
            translated.push_back(
                {entry.name, translation.language, translation.brief, translation.SyntaxText()});
        }
    }
    if (!InsertRows(db, "INSERT INTO normal (script, brief, syntax) VALUES (?1, ?2, ?3);", rows,
                    error) ||
        !InsertRows(db,
                    "INSERT INTO translation (script, language, brief, syntax) "
                    "VALUES (?1, ?2, ?3, ?4);",
                    translated, error)) {
        return false;
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail(db, "cannot commit", error);
    }
    return true;
}

}  // namespace

bool WriteCommandDatabase(const std::vector<CommandEntry>& commands, const std::string& path,
                          std::string* error) {
    // mkstemp replaces the six X characters in place, which is why the string's own buffer is
    // passed.
    std::string temporaryPath = path + ".XXXXXX";
    const int fd = mkstemp(&temporaryPath[0]);
    if (fd < 0) {
        *error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // Only the file's existence is needed; SQLite opens it again by path and treats the empty file
    // as an empty database.
    close(fd);
    TemporaryFile guard(temporaryPath);

    // mkstemp makes the file private; the database is meant to be read by every user.
    const mode_t mask = umask(0);
    umask(mask);
    if (chmod(temporaryPath.c_str(), 0666 & ~mask) != 0) {
        *error = "cannot set the permissions of " + temporaryPath + ": " + std::strerror(errno);
        return false;
    }

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporaryPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error =
            "cannot open " + temporaryPath + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    const bool filled = FillDatabase(db, commands, error);
    // A close failure is reported only when filling succeeded, so an earlier fill error is not
    // overwritten.
    if (sqlite3_close(db) != SQLITE_OK && filled) {
        *error = "cannot close " + temporaryPath;
        return false;
    }
    if (!filled)
        return false;

    // The temporary file lies in the target's directory, so the rename stays on one file system
    // and replaces any existing target in one step.
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        *error = "cannot rename " + temporaryPath + " to " + path + ": " + std::strerror(errno);
        return false;
    }
    // After the rename the temporary name no longer exists, and the guard must not delete anything
    // under that name.
    guard.Release();
    return true;
}
