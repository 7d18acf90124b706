#include "result_json.h"

#include <cstdio>

#include "reference/command_database.h"

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

namespace {

std::string JsonCell(const char* cell) {
    return cell ? JsonString(cell) : "null";
}

}  // namespace

std::string ResultJson(const QueryResult& result, bool ok) {
    if (!ok)
        return "{\"ok\":false,\"error\":" + JsonString(result.Error()) + "}";
    std::string out = "{\"ok\":true,\"rows\":" + std::to_string(result.Rows()) +
                      ",\"columns\":" + std::to_string(result.Columns()) + ",\"cells\":[";
    bool first = true;
    const auto add = [&](const char* cell) {
        if (!first)
            out += ',';
        first = false;
        out += JsonCell(cell);
    };
    if (result.Rows() > 0) {
        for (int column = 0; column < result.Columns(); ++column)
            add(result.ColumnName(column));
    }
    for (int row = 0; row < result.Rows(); ++row) {
        for (int column = 0; column < result.Columns(); ++column)
            add(result.Cell(row, column));
    }
    return out + "]}";
}
