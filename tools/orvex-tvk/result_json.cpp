/*
 * Turns one QueryResult into a single JSON line, the cells in row order after a header row of
 * column names, with text passed through Utf8OrWindows1252.
 */
#include "result_json.h"

#include <nlohmann/json.hpp>

#include "reference/command_database.h"
#include "text/windows1252.h"

namespace {

// Members in the order they are set, so the line reads "ok" first.
using Json = nlohmann::ordered_json;

// A null pointer is SQL NULL and becomes JSON null, unlike an empty string.
Json Cell(const char* cell) {
    return cell ? Json(Utf8OrWindows1252(cell)) : Json(nullptr);
}

}  // namespace

std::string ResultJson(const QueryResult& result, bool ok) {
    Json out;
    out["ok"] = ok;
    if (!ok) {
        out["error"] = Utf8OrWindows1252(result.Error());
    } else {
        out["rows"] = result.Rows();
        out["columns"] = result.Columns();
        Json cells = Json::array();
        // The header row is added only when there are rows, so a query with no rows gives an empty
        // cells array; two rows of three columns give twelve cells.
        if (result.Rows() > 0) {
            for (int column = 0; column < result.Columns(); ++column)
                cells.push_back(Cell(result.ColumnName(column)));
        }
        for (int row = 0; row < result.Rows(); ++row) {
            for (int column = 0; column < result.Columns(); ++column)
                cells.push_back(Cell(result.Cell(row, column)));
        }
        out["cells"] = std::move(cells);
    }
    return out.dump();
}
