#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "reference/command_database.h"

// True when `firstBytes` begin with the header of an SQLite 2 database file.
bool LooksLikeLegacyDatabase(std::string_view firstBytes);

// Reads an SQLite 2 database file into memory and answers the SELECT statements of
// SelectStatement on it; it never writes. Null when the file cannot be read or its
// schema is damaged.
std::unique_ptr<DatabaseEngine> OpenLegacyDatabase(const std::string& path);

// The same over bytes already in memory, with SQLite's wording of the failure.
std::unique_ptr<DatabaseEngine> OpenLegacyDatabaseBytes(std::string bytes, std::string& error);
