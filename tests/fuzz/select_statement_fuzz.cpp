// libFuzzer target: any text as a query for the legacy reader's statement parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reference/sqlite2/select_statement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SelectStatement statement;
    std::string error;
    ParseSelectStatement(std::string_view(reinterpret_cast<const char*>(data), size), statement,
                         error);
    return 0;
}
