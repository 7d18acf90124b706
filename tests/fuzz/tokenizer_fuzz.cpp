// libFuzzer target: any bytes through both scanners; every byte must land in exactly
// one token.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/tokenizer.h"
#include "reference/known_commands.h"

namespace {
template <typename Scanner>
void ScanAll(Scanner next, const std::string& text) {
    const char* cursor = text.c_str();
    int tokenClass = 0, length = 0;
    size_t covered = 0;
    while (next(cursor, tokenClass, length)) {
        if (length < 1)
            std::abort();
        covered += static_cast<size_t>(length);
    }
    if (covered != text.size())
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (AddKnownCommand("urms"), AddKnownCommand("beep"), true);
    (void)once;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // the scanners stop at the first NUL
    ScanAll(NextScriptToken, text);
    ScanAll(NextOutputToken, text);
    return 0;
}
