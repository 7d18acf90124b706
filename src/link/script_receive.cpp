#include "link/script_receive.h"

#include <algorithm>
#include <climits>

#include "text/windows1252.h"

bool IsCompleteStoredScript(std::string_view answer) {
    return std::count(answer.begin(), answer.end(), '"') == 2;
}

std::string StoredScriptToEditorText(std::string_view answer) {
    std::string bytes;
    bytes.reserve(answer.size());
    for (const char c : answer) {
        if (c != '"')
            bytes += c == ' ' ? '\t' : c;
    }
    return DecodeWindows1252(bytes);
}

int ReceiveTimeLimitMs(size_t bytesSoFar) {
    const size_t limit = (static_cast<size_t>(INT_MAX) - 1000) / 2;
    return bytesSoFar >= limit ? INT_MAX : static_cast<int>(1000 + 2 * bytesSoFar);
}
