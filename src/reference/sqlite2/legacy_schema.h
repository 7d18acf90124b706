#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LegacyColumn {
    std::string name;
    // Declared without CHAR, CLOB, TEXT or BLOB in its type: such columns compare as
    // numbers with each other.
    bool numeric = true;
};

// What a query needs to know of one table of an SQLite 2 file.
struct LegacyTable {
    std::string name;
    uint32_t rootPage = 0;
    std::vector<LegacyColumn> columns;
    // The INTEGER PRIMARY KEY column, if any: the file keeps NULL in its place and
    // its value is the row id.
    int rowidColumn = -1;
    // False when the stored definition could not be read; the table is then known by
    // name but cannot be queried.
    bool readable = false;
};

// Reads the column list of a CREATE TABLE statement into `table` (its name and root
// page are left alone). False when the text is no CREATE TABLE we can follow.
bool ParseCreateTable(std::string_view sql, LegacyTable& table);

// The schema table itself, which every file has at a fixed page.
LegacyTable SchemaTableDefinition();

// The schema table's rows are type, name, table name, root page, SQL. Rows that are
// not tables (indexes, views) are skipped.
void AddSchemaRow(const std::vector<std::string>& fields, std::vector<LegacyTable>& tables);

// The table of that name in any letter case, or null.
const LegacyTable* FindLegacyTable(const std::vector<LegacyTable>& tables, std::string_view name);
