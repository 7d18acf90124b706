#pragma once

#include <string>
#include <vector>

#include "command_source.h"

// Writes the commands as the table `normal` (script, brief, syntax) of a fresh SQLite 3
// database at `path`, and their texts in other languages as the table `translation`
// (script, language, brief, syntax; one row per command and language). The database is built under
// a temporary name beside `path` and renamed over it at the end, so a reader never sees a
// half-written file and a failed build leaves the previous database in place. On failure returns
// false and says why in `error`.
bool WriteCommandDatabase(const std::vector<CommandEntry>& commands, const std::string& path,
                          std::string* error);
