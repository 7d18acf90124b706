#pragma once

#include <string>
#include <vector>

// One row of a command reference: name, one-line description, syntax.
struct CommandRow {
    const char* script;
    const char* brief;
    const char* syntax;
};

// One command's description and syntax in another language.
struct TranslatedRow {
    const char* script;
    const char* language;
    const char* brief;
    const char* syntax;
};

// Writes an SQLite 3 command reference with a `normal` table holding `rows`, and a
// `translation` table holding `translations` when there are any (an older reference has
// no such table).
void WriteCommandDatabase(const std::string& path, const std::vector<CommandRow>& rows,
                          const std::vector<TranslatedRow>& translations = {});
