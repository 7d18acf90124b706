#pragma once

#include <string>
#include <vector>

// One row of a command reference: name, one-line description, syntax.
struct CommandRow {
    const char* script;
    const char* brief;
    const char* syntax;
};

// Writes an SQLite 3 command reference with a `normal` table holding `rows`.
void WriteCommandDatabase(const std::string& path, const std::vector<CommandRow>& rows);
