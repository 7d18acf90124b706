/*
 * Turns a received answer into editor text by undoing the send's tab-to-space step; the
 * completeness test only counts quotes.
 */
#include "link/script_receive.h"

#include <algorithm>

#include "text/windows1252.h"

bool IsCompleteStoredScript(std::string_view answer) {
    return std::count(answer.begin(), answer.end(), '"') == 2;
}

std::string StoredScriptToEditorText(std::string_view answer) {
    const size_t closing = answer.rfind('"');
    // Example: `"ab"\r\n` loses its final CR LF; any other tail after the closing quote stays in
    // the text.
    if (closing != std::string_view::npos && closing > 0 && answer.size() > closing + 1) {
        const std::string_view after = answer.substr(closing + 1);
        if (after == "\n" || after == "\r\n")
            answer = answer.substr(0, closing + 1);
    }
    std::string bytes;
    bytes.reserve(answer.size());
    for (const char c : answer) {
        if (c != '"')
            bytes += c == ' ' ? '\t' : c;
    }
    return DecodeWindows1252(bytes);
}
