// libFuzzer target: any text as orvex.ini.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParsePortSetting(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
