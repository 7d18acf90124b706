#pragma once

#include <string>
#include <string_view>
#include <vector>

// One side of a comparison or one item of a column list.
struct SqlOperand {
    enum class Kind {
        Name,        // a bare or bracketed name: must name a column
        NameOrText,  // a double-quoted word: a column if one has that name, else text
        Text,        // a single-quoted string
        Number,
        Null,
    };
    Kind kind = Kind::Null;
    std::string value;
    std::string written;  // as it stands in the statement
};

// The one query shape the command reference needs:
//   SELECT * | item[, item...] FROM table [WHERE operand (= | ==) operand] [;]
struct SelectStatement {
    bool allColumns = false;
    std::vector<SqlOperand> items;
    std::string table;
    bool hasCondition = false;
    SqlOperand left;
    SqlOperand right;
};

// False for any other text, with `error` worded as SQLite words it.
bool ParseSelectStatement(std::string_view sql, SelectStatement& statement, std::string& error);
