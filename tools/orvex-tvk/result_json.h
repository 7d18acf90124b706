#pragma once

#include <string>

class QueryResult;

// One query's outcome as one line of JSON: {"ok":true,"rows":R,"columns":C,"cells":[...]}
// with the header row first and null for SQL NULL, or {"ok":false,"error":"..."}.
// Cell bytes pass through unchanged, so UTF-8 text stays UTF-8.
std::string ResultJson(const QueryResult& result, bool ok);

// `text` as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);
