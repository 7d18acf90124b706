#pragma once

#include <string>

class QueryResult;

// One query's outcome as one line of JSON: {"ok":true,"rows":R,"columns":C,"cells":[...]}
// with the header row first and null for SQL NULL, or {"ok":false,"error":"..."}.
// UTF-8 text passes through unchanged; text of an older reference that is no UTF-8 is
// read as the code page, as the editor shows it, so the line is always valid JSON.
std::string ResultJson(const QueryResult& result, bool ok);
