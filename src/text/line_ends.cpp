/*
 * Works on raw bytes only, so the editor's UTF-8 and a file's 8-bit bytes are handled alike.
 */
#include "text/line_ends.h"

std::string CrLfToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the CR of a pair is skipped, so "a\r\r\n" becomes "a\r\n".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

std::optional<LineEnd> FirstLineEnd(std::string_view text) {
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return std::nullopt;
    return lf > 0 && text[lf - 1] == '\r' ? LineEnd::CrLf : LineEnd::Lf;
}
