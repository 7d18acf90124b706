#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits one SQLite 2 row record into its fields. The record starts with one offset
// per field plus one for the end, each 1, 2 or 3 bytes wide (least significant byte
// first) by the size of the whole record; a field of length zero is SQL NULL, and
// every other field is text with its terminating NUL. False for a record whose
// offsets do not fit it.
// The fields are views into `record`.
bool DecodeLegacyRecord(std::string_view record,
                        std::vector<std::optional<std::string_view>>& fields);
