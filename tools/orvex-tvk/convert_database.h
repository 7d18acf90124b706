#pragma once

#include <string>

class CommandDatabase;

// Writes an SQLite 3 copy of `source` at `target`: every table of the schema with all
// its rows, then the indexes declared in SQL; internal tables, views and triggers are
// left out. `target` must not exist yet: it is created here, and removed again when
// the copy fails. False with the reason in `error`; `report` gets one line per table.
bool ConvertDatabase(CommandDatabase& source, const std::string& target, std::string& report,
                     std::string& error);
