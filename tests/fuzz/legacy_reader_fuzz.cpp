// libFuzzer target: any bytes as a legacy command database, queried the ways the
// program queries it. It must never crash, hang or read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reference/command_database.h"
#include "reference/sqlite2/legacy_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto engine =
        OpenLegacyDatabaseBytes(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!engine)
        return 0;
    ResultTable table;
    engine->Run("SELECT script FROM normal;", table, error);
    engine->Run("SELECT brief, syntax FROM normal WHERE script == 'rng';", table, error);
    engine->Run("SELECT * FROM sqlite_master;", table, error);
    return 0;
}
