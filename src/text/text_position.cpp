/*
 * Walks the text from its start to find the line and column of an offset.
 */
#include "text/text_position.h"

#include "text/windows1252.h"

LineColumn LineColumnOfOffset(std::string_view text, size_t offset) {
    LineColumn at;
    size_t i = 0;
    while (i < offset && i < text.size()) {
        const char c = text[i];
        // In a CR LF the CR steps one byte without moving the column, and the LF that follows then
        // starts the new line.
        const bool crLf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (c == '\n' || (c == '\r' && !crLf)) {
            ++at.line;
            at.column = 1;
            ++i;
            continue;
        }
        if (!crLf)
            ++at.column;
        i += crLf ? 1 : Utf8CharLength(text, i);
    }
    return at;
}
