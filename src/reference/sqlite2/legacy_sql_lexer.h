#pragma once

#include <string>
#include <string_view>
#include <vector>

// The SQL tokens our SQLite 2 reader understands: enough for the statements in a
// legacy file's schema and for the queries the program runs on it.
enum class SqlTokenKind {
    End,        // after the last token
    Word,       // a bare name or keyword
    Quoted,     // "text": a name if one fits, else a string, as SQLite decides
    Bracketed,  // [name] or `name`: always a name
    String,     // 'text'
    Number,
    Symbol,  // punctuation and operators
};

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::End;
    std::string value;     // quotes removed and doubled quotes undone
    std::string_view raw;  // as written, for error messages
};

// Splits `sql` into tokens ending with an End token; comments and blanks are
// dropped. False for an unterminated quote, with `bad` pointing at it.
bool TokenizeSql(std::string_view sql, std::vector<SqlToken>& tokens, std::string_view& bad);

// Case-insensitive comparison of ASCII letters, as SQLite compares names.
bool SqlNamesEqual(std::string_view a, std::string_view b);

// True for a Word token spelling `keyword` in any letter case.
bool IsKeyword(const SqlToken& token, std::string_view keyword);
