/*
 * Opens an SQLite 2 file held in memory and answers single-table SELECT statements on it. Opening
 * checks the header through LegacyBtreeFile, then walks the schema table's tree once and turns
 * each row into a LegacyTable; any damaged page or record makes the open fail. Each query is
 * parsed into a SelectStatement, and its table, output columns and optional equality test are
 * resolved to Sources. The table's tree is then walked again, with every record decoded into
 * fields that the Sources read from. A damaged row anywhere clears the partial result and reports
 * the file as malformed.
 */
#include "reference/sqlite2/legacy_reader.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "reference/sqlite2/legacy_btree.h"
#include "reference/sqlite2/legacy_record.h"
#include "reference/sqlite2/legacy_schema.h"
#include "reference/sqlite2/legacy_sql_lexer.h"
#include "reference/sqlite2/select_statement.h"
#include "text/file_io.h"

namespace {

// The one message given for any damaged tree or record, whether during open or during a query.
constexpr const char* kCorrupt = "database disk image is malformed";

using Value = std::optional<std::string_view>;

// Where one result column or compared operand takes its value from.
struct Source {
    int column = -1;  // a table column, or -1 for a constant
    std::optional<std::string> constant;
    // True for numeric columns and number literals; ValuesEqual compares as numbers only when both
    // sides have it.
    bool numeric = false;
};

// The library's test for text that reads as a number: a sign, digits with at most
// one point, an optional exponent, nothing else.
bool LooksNumeric(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    // Digits before and after the point both count, so ".5" and "1." pass, but "." and "-" alone
    // fail.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // An exponent marker needs at least one digit after its optional sign, so "1e" and "1e+"
        // fail.
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
    }
    // Any byte left over fails the test, so "12abc" and " 12" are not numbers.
    return i == text.size();
}

// SQL equality as the library decided it: NULL equals nothing; if either side is
// text the bytes are compared, otherwise values that read as numbers compare as
// numbers.
bool ValuesEqual(const Value& a, bool aNumeric, const Value& b, bool bNumeric) {
    // A NULL on either side never matches, even NULL against NULL.
    if (!a || !b)
        return false;
    if (*a == *b)
        return true;
    // A numeric column holding "10.0" against the literal 10 goes on to the numeric test, but the
    // same column against the string '10' fails here.
    if (!aNumeric || !bNumeric)
        return false;
    // Both texts must pass LooksNumeric before strtod runs, so "10.0" and "1e1" equal 10, while
    // "10abc" only ever matches identical bytes.
    return LooksNumeric(*a) && LooksNumeric(*b) &&
           std::strtod(std::string(*a).c_str(), nullptr) ==
               std::strtod(std::string(*b).c_str(), nullptr);
}

// Index of the first column whose name matches in any letter case, or -1.
int FindColumn(const LegacyTable& table, const std::string& name) {
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (SqlNamesEqual(table.columns[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

// A bare name becomes a column, and a double-quoted name falls back to a text constant when no
// column has it. Strings and numbers become constants, and NULL leaves both column and constant
// unset so its value is NULL. Returns false, with SQLite's wording, only for an unknown bare or
// bracketed name.
bool Resolve(const LegacyTable& table, const SqlOperand& operand, Source& source,
             std::string& error) {
    using Kind = SqlOperand::Kind;
    switch (operand.kind) {
        case Kind::Name:
        case Kind::NameOrText:
            source.column = FindColumn(table, operand.value);
            if (source.column >= 0) {
                source.numeric = table.columns[source.column].numeric;
                return true;
            }
            if (operand.kind == Kind::Name) {
                error = "no such column: " + operand.value;
                return false;
            }
            source.constant = operand.value;
            return true;
        case Kind::Text:
            source.constant = operand.value;
            return true;
        case Kind::Number:
            source.constant = operand.value;
            source.numeric = true;
            return true;
        case Kind::Null:
            return true;
    }
    return true;
}

// Decides by the first token only. Any statement that starts with one of these words gets the
// read-only message; text that does not tokenize keeps the parser's error.
bool IsWriteStatement(const std::string& sql) {
    std::vector<SqlToken> tokens;
    std::string_view bad;
    if (!TokenizeSql(sql, tokens, bad))
        return false;
    for (const char* word :
         {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "VACUUM"}) {
        // The End token that TokenizeSql always appends keeps front() valid even for empty text.
        if (IsKeyword(tokens.front(), word))
            return true;
    }
    return false;
}

// Holds the open file and the schema read at open time; each Run walks the queried table's tree
// anew.
class LegacyEngine : public DatabaseEngine {
  public:
    LegacyEngine(std::unique_ptr<LegacyBtreeFile> file, std::vector<LegacyTable> tables)
        : file(std::move(file)), tables(std::move(tables)) {}

    bool Run(const std::string& sql, ResultTable& table, std::string& error) override {
        SelectStatement statement;
        if (!ParseSelectStatement(sql, statement, error)) {
            if (IsWriteStatement(sql))
                error = "attempt to write a readonly database";
            return false;
        }
        const LegacyTable* source = FindTable(statement.table);
        if (!source) {
            error = "no such table: " + statement.table;
            return false;
        }
        // Tables whose CREATE TABLE text could not be followed are known by name but answer only
        // with the schema error.
        if (!source->readable) {
            error = "malformed database schema - " + source->name;
            return false;
        }

        // outputs and names run in parallel: one Source and one heading per result column.
        std::vector<Source> outputs;
        std::vector<std::string> names;
        if (statement.allColumns) {
            for (size_t i = 0; i < source->columns.size(); ++i) {
                Source output;
                output.column = static_cast<int>(i);
                outputs.push_back(output);
                names.push_back(source->columns[i].name);
            }
        } else {
            for (const auto& item : statement.items) {
                Source output;
                if (!Resolve(*source, item, output, error))
                    return false;
                outputs.push_back(output);
                // A constant column is headed by its text as written, e.g. - 5 or 'x' with the
                // quotes.
                names.push_back(output.column >= 0 ? source->columns[output.column].name
                                                   : item.written);
            }
        }
        // Both sides are resolved before any row is read, so an unknown column fails even on an
        // empty table.
        Source left, right;
        if (statement.hasCondition && (!Resolve(*source, statement.left, left, error) ||
                                       !Resolve(*source, statement.right, right, error))) {
            return false;
        }

        // fields and rowidText are refilled for each row and read by valueOf; the views in fields
        // point into the record passed to visit and are used only during that call.
        std::vector<Value> fields;
        std::string rowidText;
        bool recordsFit = true;
        const auto valueOf = [&](const Source& from) -> Value {
            if (from.column < 0)
                return from.constant ? Value(*from.constant) : std::nullopt;
            // The INTEGER PRIMARY KEY column is stored as NULL in the record, so its value comes
            // from the row id instead.
            if (from.column == source->rowidColumn)
                return rowidText;
            const size_t index = static_cast<size_t>(from.column);
            // A record with fewer fields than the table has columns gives NULL for the missing
            // ones.
            return index < fields.size() ? fields[index] : std::nullopt;
        };
        const auto visit = [&](int32_t rowid, std::string_view record) {
            // Once one record fails to decode, the rest of the walk is ignored and the result is
            // thrown away below.
            if (!recordsFit)
                return;
            if (!DecodeLegacyRecord(record, fields)) {
                recordsFit = false;
                return;
            }
            if (source->rowidColumn >= 0)
                rowidText = std::to_string(rowid);
            if (statement.hasCondition &&
                !ValuesEqual(valueOf(left), left.numeric, valueOf(right), right.numeric)) {
                return;
            }
            // Column names become the first cells only when the first matching row arrives. rows
            // therefore counts data rows, and a query matching nothing leaves the table without
            // headings.
            if (table.rows == 0) {
                table.columns = static_cast<int>(names.size());
                for (const auto& name : names)
                    table.cells.emplace_back(name);
            }
            for (const auto& output : outputs) {
                const Value value = valueOf(output);
                table.cells.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
            }
            ++table.rows;
        };
        // Rows arrive in the tree's key order, which becomes the order of the result.
        const bool treeFits = file->ScanTable(source->rootPage, visit);
        if (!treeFits || !recordsFit) {
            // Rows already appended are discarded, so a failed query returns no partial result.
            table = ResultTable();
            error = kCorrupt;
            return false;
        }
        return true;
    }

  private:
    // The schema table answers to its own name before the user tables are searched, so a schema
    // row that also names sqlite_master is never reached by that name.
    const LegacyTable* FindTable(const std::string& name) const {
        if (SqlNamesEqual(name, "sqlite_master"))
            return &schemaTable;
        return FindLegacyTable(tables, name);
    }

    std::unique_ptr<LegacyBtreeFile> file;
    std::vector<LegacyTable> tables;
    // Built once per engine, with the fixed root page and five text columns.
    LegacyTable schemaTable = SchemaTableDefinition();
};

}  // namespace

bool LooksLikeLegacyDatabase(std::string_view firstBytes) {
    return HasLegacyHeader(firstBytes);
}

std::unique_ptr<DatabaseEngine> OpenLegacyDatabaseBytes(std::string bytes, std::string& error) {
    auto file = LegacyBtreeFile::FromBytes(std::move(bytes), error);
    if (!file)
        return nullptr;
    // The library read the whole schema when it opened a file, so a file whose schema
    // cannot be read does not open here either.
    std::vector<LegacyTable> tables;
    // fields is reused across rows. texts copies each row out as owned strings for AddSchemaRow,
    // with NULL fields becoming empty text.
    std::vector<Value> fields;
    std::vector<std::string> texts;
    bool recordsFit = true;
    const bool treeFits =
        file->ScanTable(LegacyBtreeFile::kSchemaRoot, [&](int32_t, std::string_view record) {
            if (!DecodeLegacyRecord(record, fields)) {
                recordsFit = false;
                return;
            }
            texts.clear();
            for (const auto& field : fields)
                texts.emplace_back(field.value_or(std::string_view()));
            // Rows that are not tables, and repeated names, are dropped inside AddSchemaRow.
            AddSchemaRow(texts, tables);
        });
    // Any damage in the schema tree fails the open, even if some tables were already read.
    if (!treeFits || !recordsFit) {
        error = kCorrupt;
        return nullptr;
    }
    return std::make_unique<LegacyEngine>(std::move(file), std::move(tables));
}

std::unique_ptr<DatabaseEngine> OpenLegacyDatabase(const std::string& path) {
    std::string bytes, error;
    // The reason a read fails is not passed on; callers get only null.
    if (!ReadWholeFile(path, bytes, error))
        return nullptr;
    // The wording of a failure from the bytes is dropped here as well.
    return OpenLegacyDatabaseBytes(std::move(bytes), error);
}
