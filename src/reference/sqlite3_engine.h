#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "reference/command_database.h"

// True when `firstBytes` begin with the SQLite 3 file header.
bool LooksLikeSqlite3Database(std::string_view firstBytes);

// Opens an SQLite 3 database read-only; a missing file is not created. Null when the
// file cannot be opened or SQLite cannot read its schema.
std::unique_ptr<DatabaseEngine> OpenSqlite3Database(const std::string& path);
