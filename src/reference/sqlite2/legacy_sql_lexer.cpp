/*
 * Splits SQL text into tokens for the schema and query parsers. TokenizeSql walks the text once,
 * skipping blanks and comments. It picks each token's kind from its first byte: a quote, a name
 * start, a digit or a point before a digit, or otherwise a symbol of one or two bytes. Each token
 * keeps its unquoted value and a view of its raw text in `sql`, so those views are valid only
 * while that text is.
 */
#include "reference/sqlite2/legacy_sql_lexer.h"

namespace {

// Bytes 0x80 and above count as letters, so multibyte UTF-8 names read as one Word.
bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
    // '$' may appear inside a name but cannot start one.
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$';
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads a quoted token whose quote is doubled to stand for itself; `close` is the
// closing character. Returns the length consumed, or 0 when it never closes.
size_t ReadQuoted(std::string_view sql, size_t at, char close, std::string& value) {
    size_t i = at + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // A doubled closing quote stands for one quote, e.g. 'it''s' reads as it's with length
            // 7; ] cannot be doubled, so a bracketed name ends at its first ].
            if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            return i + 1 - at;
        }
        value += sql[i++];
    }
    return 0;
}

size_t ReadNumber(std::string_view sql, size_t at) {
    size_t i = at;
    while (i < sql.size() && IsDigit(sql[i]))
        ++i;
    if (i < sql.size() && sql[i] == '.') {
        ++i;
        while (i < sql.size() && IsDigit(sql[i]))
            ++i;
    }
    // An e is taken as an exponent only when a digit follows its optional sign; in "1e" the number
    // is just "1" and "e" becomes a Word.
    if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
        size_t j = i + 1;
        if (j < sql.size() && (sql[j] == '+' || sql[j] == '-'))
            ++j;
        if (j < sql.size() && IsDigit(sql[j])) {
            i = j;
            while (i < sql.size() && IsDigit(sql[i]))
                ++i;
        }
    }
    return i - at;
}

size_t SymbolLength(std::string_view sql, size_t at) {
    // Two-byte operators are matched first; any other byte is a one-byte symbol, including bytes
    // SQL does not use.
    static const char* const kPairs[] = {"==", "!=", "<>", "<=", ">=", "||", "<<", ">>"};
    for (const char* pair : kPairs) {
        if (sql.substr(at, 2) == pair)
            return 2;
    }
    return 1;
}

}  // namespace

bool TokenizeSql(std::string_view sql, std::vector<SqlToken>& tokens, std::string_view& bad) {
    tokens.clear();
    size_t i = 0;
    while (i < sql.size()) {
        const unsigned char c = sql[i];
        // Blanks are the space and the ASCII controls from tab through carriage return.
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++i;
            continue;
        }
        if (sql.substr(i, 2) == "--") {
            const size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
            continue;
        }
        if (sql.substr(i, 2) == "/*") {
            // An unclosed comment runs to the end of the text rather than failing.
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
            continue;
        }
        SqlToken token;
        size_t length = 0;
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : static_cast<char>(c);
            length = ReadQuoted(sql, i, close, token.value);
            if (length == 0) {
                bad = sql.substr(i);
                return false;
            }
            token.kind = c == '\''  ? SqlTokenKind::String
                         : c == '"' ? SqlTokenKind::Quoted
                                    : SqlTokenKind::Bracketed;
        } else if (IsNameStart(c)) {
            length = 1;
            while (i + length < sql.size() && IsNameChar(sql[i + length]))
                ++length;
            token.kind = SqlTokenKind::Word;
            token.value = std::string(sql.substr(i, length));
        } else if (IsDigit(c) || (c == '.' && i + 1 < sql.size() && IsDigit(sql[i + 1]))) {
            length = ReadNumber(sql, i);
            token.kind = SqlTokenKind::Number;
            token.value = std::string(sql.substr(i, length));
        } else {
            length = SymbolLength(sql, i);
            token.kind = SqlTokenKind::Symbol;
            token.value = std::string(sql.substr(i, length));
        }
        token.raw = sql.substr(i, length);
        tokens.push_back(std::move(token));
        i += length;
    }
    // The End token's raw view sits at the very end of `sql`, so pointer spans that end on it stay
    // inside the text.
    SqlToken end;
    end.raw = sql.substr(sql.size());
    tokens.push_back(std::move(end));
    return true;
}

bool SqlNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; every other byte must match exactly.
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool IsKeyword(const SqlToken& token, std::string_view keyword) {
    return token.kind == SqlTokenKind::Word && SqlNamesEqual(token.value, keyword);
}
