/*
 * Turns the schema table's rows into the LegacyTable entries that queries use. Each table row's
 * CREATE TABLE text is tokenized and split into items at top-level commas. Column items yield a
 * name and a type text that decides numeric comparison; table constraints only feed the choice of
 * primary key. The first primary key whose type is INTEGER becomes the row id column. A row whose
 * root page or definition cannot be used still adds the table by name, marked unreadable.
 */
#include "reference/sqlite2/legacy_schema.h"

#include <algorithm>
#include <cctype>

#include "reference/sqlite2/legacy_btree.h"
#include "reference/sqlite2/legacy_sql_lexer.h"

namespace {

using Tokens = std::vector<SqlToken>;

// String tokens count as names here too, so 'users' can name a table or a column.
bool IsNameToken(const SqlToken& token) {
    return token.kind == SqlTokenKind::Word || token.kind == SqlTokenKind::Quoted ||
           token.kind == SqlTokenKind::Bracketed || token.kind == SqlTokenKind::String;
}

bool IsSymbol(const SqlToken& token, std::string_view symbol) {
    return token.kind == SqlTokenKind::Symbol && token.value == symbol;
}

// Words that end a column's type and begin its constraints; NOT and NULL are included so that "x
// INT NOT NULL" yields the type INT.
bool StartsConstraint(const SqlToken& token) {
    for (const char* word : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT",
                             "COLLATE", "REFERENCES"}) {
        if (IsKeyword(token, word))
            return true;
    }
    return false;
}

// Items starting with these words are table constraints, not columns.
bool StartsTableConstraint(const SqlToken& token) {
    for (const char* word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}) {
        if (IsKeyword(token, word))
            return true;
    }
    return false;
}

// Index of the first PRIMARY KEY in [begin, end), or end.
size_t FindPrimaryKey(const Tokens& tokens, size_t begin, size_t end) {
    for (size_t i = begin; i + 1 < end; ++i) {
        if (IsKeyword(tokens[i], "PRIMARY") && IsKeyword(tokens[i + 1], "KEY"))
            return i;
    }
    return end;
}

// The library kept a column's type as written with all blanks removed.
std::string TypeText(const Tokens& tokens, size_t begin, size_t end) {
    // The span runs in the original SQL from the first token's raw start to the last token's end,
    // so blanks between tokens fall inside it and are then dropped: "VARCHAR ( 10 )" gives
    // "VARCHAR(10)".
    std::string type;
    if (begin >= end)
        return type;
    const char* first = tokens[begin].raw.data();
    const char* last = tokens[end - 1].raw.data() + tokens[end - 1].raw.size();
    for (const char* c = first; c != last; ++c) {
        if (!std::isspace(static_cast<unsigned char>(*c)))
            type += *c;
    }
    return type;
}

// A substring test after upper-casing: "varchar(10)" holds CHAR and is text, while "INT", "REAL"
// and an empty type are numeric.
bool IsTextType(std::string type) {
    for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* word : {"BLOB", "CHAR", "CLOB", "TEXT"}) {
        if (type.find(word) != std::string::npos)
            return true;
    }
    return false;
}

// One column as written, kept until the whole list is read, because a table-level PRIMARY KEY
// later in the list can pick the row id column.
struct Definition {
    LegacyColumn column;
    std::string type;
    bool primaryKey = false;
};

}  // namespace

bool ParseCreateTable(std::string_view sql, LegacyTable& table) {
    Tokens tokens;
    std::string_view bad;
    if (!TokenizeSql(sql, tokens, bad))
        return false;
    size_t at = 0;
    if (!IsKeyword(tokens[at++], "CREATE"))
        return false;
    if (IsKeyword(tokens[at], "TEMP") || IsKeyword(tokens[at], "TEMPORARY"))
        ++at;
    if (!IsKeyword(tokens[at++], "TABLE"))
        return false;
    if (!IsNameToken(tokens[at++]))
        return false;
    if (!IsSymbol(tokens[at++], "("))
        return false;

    std::vector<Definition> definitions;
    std::string primaryKeyOf;  // a table-level PRIMARY KEY over exactly one column
    bool primaryKeySeen = false;
    bool closed = false;
    while (!closed) {
        // One item runs to the next comma or the closing parenthesis at depth zero.
        const size_t begin = at;
        // depth counts parentheses opened inside the item, so the comma in DECIMAL(10,2) does not
        // split it.
        int depth = 0;
        for (;; ++at) {
            const SqlToken& token = tokens[at];
            if (token.kind == SqlTokenKind::End)
                return false;
            if (IsSymbol(token, "("))
                ++depth;
            // Only a closing parenthesis at depth zero ends the list; deeper ones just lower the
            // depth.
            if (IsSymbol(token, ")") && depth-- == 0) {
                closed = true;
                break;
            }
            if (IsSymbol(token, ",") && depth == 0)
                break;
        }
        const size_t end = at++;
        // An empty item, as in "(a,,b)" or "()", fails the whole statement.
        if (begin == end)
            return false;
        const SqlToken& first = tokens[begin];
        if (StartsTableConstraint(first)) {
            const size_t key = FindPrimaryKey(tokens, begin, end);
            // Only the first PRIMARY KEY in the statement counts, whether column or table level.
            if (key != end && !primaryKeySeen) {
                primaryKeySeen = true;
                // PRIMARY KEY ( name )
                if (key + 5 <= end && IsSymbol(tokens[key + 2], "(") &&
                    IsNameToken(tokens[key + 3]) && IsSymbol(tokens[key + 4], ")")) {
                    // Only the single-column form is kept; PRIMARY KEY(a, b) still counts as seen,
                    // so no column becomes the row id.
                    primaryKeyOf = tokens[key + 3].value;
                }
            }
            continue;
        }
        if (!IsNameToken(first))
            return false;
        Definition definition;
        definition.column.name = first.value;
        size_t typeEnd = begin + 1;
        // The type is the run of Word tokens after the name up to a constraint keyword, e.g.
        // "UNSIGNED BIG INT".
        while (typeEnd < end && tokens[typeEnd].kind == SqlTokenKind::Word &&
               !StartsConstraint(tokens[typeEnd])) {
            ++typeEnd;
        }
        // A parenthesis right after a type word belongs to the type and is taken through its
        // matching close, e.g. "NUMERIC(10, 2)".
        if (typeEnd < end && typeEnd > begin + 1 && IsSymbol(tokens[typeEnd], "(")) {
            int nesting = 0;
            do {
                if (IsSymbol(tokens[typeEnd], "("))
                    ++nesting;
                if (IsSymbol(tokens[typeEnd], ")"))
                    --nesting;
                ++typeEnd;
            } while (typeEnd < end && nesting > 0);
        }
        definition.type = TypeText(tokens, begin + 1, typeEnd);
        definition.column.numeric = !IsTextType(definition.type);
        // A column-level PRIMARY KEY anywhere after the type marks this column, provided none came
        // earlier.
        if (FindPrimaryKey(tokens, typeEnd, end) != end && !primaryKeySeen) {
            primaryKeySeen = true;
            definition.primaryKey = true;
        }
        definitions.push_back(std::move(definition));
    }
    if (definitions.empty())
        return false;

    // table is changed only after the whole list has parsed.
    table.columns.clear();
    table.rowidColumn = -1;
    for (size_t i = 0; i < definitions.size(); ++i) {
        const Definition& definition = definitions[i];
        const bool isKey =
            definition.primaryKey ||
            (!primaryKeyOf.empty() && SqlNamesEqual(primaryKeyOf, definition.column.name));
        // The row id column must be a key whose type is exactly INTEGER in any letter case; "INT
        // PRIMARY KEY" or "INTEGER(5)" stays an ordinary column.
        if (isKey && table.rowidColumn < 0 && SqlNamesEqual(definition.type, "INTEGER")) {
            table.rowidColumn = static_cast<int>(i);
        }
        table.columns.push_back(definition.column);
    }
    return true;
}

LegacyTable SchemaTableDefinition() {
    LegacyTable table;
    table.name = "sqlite_master";
    table.rootPage = LegacyBtreeFile::kSchemaRoot;
    for (const char* name : {"type", "name", "tbl_name", "rootpage", "sql"}) {
        // All five schema columns are text, so conditions on them compare bytes.
        table.columns.push_back(LegacyColumn{name, false});
    }
    table.readable = true;
    return table;
}

void AddSchemaRow(const std::vector<std::string>& fields, std::vector<LegacyTable>& tables) {
    if (fields.size() < 5 || fields[0] != "table")
        return;
    // The first row for a name wins; later rows with the same name in any letter case are skipped.
    if (FindLegacyTable(tables, fields[1]))
        return;
    LegacyTable table;
    table.name = fields[1];
    const std::string& root = fields[3];
    uint64_t page = 0;
    // At most ten digits keeps stoull in range; 9999999999 fits, and the bound below then rejects
    // it as above UINT32_MAX.
    const bool digitsOnly =
        !root.empty() && root.size() <= 10 &&
        std::all_of(root.begin(), root.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digitsOnly)
        page = std::stoull(root);
    // A root page below 2, or text that is not a plain number, leaves the table unreadable with
    // root page 0.
    if (page >= 2 && page <= UINT32_MAX) {
        table.rootPage = static_cast<uint32_t>(page);
        table.readable = ParseCreateTable(fields[4], table);
    }
    tables.push_back(std::move(table));
}

const LegacyTable* FindLegacyTable(const std::vector<LegacyTable>& tables, std::string_view name) {
    for (const auto& table : tables) {
        if (SqlNamesEqual(table.name, name))
            return &table;
    }
    return nullptr;
}
