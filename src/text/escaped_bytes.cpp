/*
 * Makes bytes fit to show in two ways, both writing through AppendHex. EscapedBytes cuts the text
 * at a limit and escapes everything outside printable ASCII. EscapedControls keeps valid UTF-8
 * characters and escapes controls and invalid sequences.
 */
#include "text/escaped_bytes.h"

#include "text/windows1252.h"

namespace {
const char kHex[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned char c) {
    // The high nibble, then the low one: 0x1B becomes "\x1B".
    out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
}
}  // namespace

std::string EscapedBytes(std::string_view bytes, size_t limit) {
    std::string shown;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\')
            shown += "\\\\";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else
            AppendHex(shown, c);
    }
    // The "..." appears only when bytes were really cut; a text of exactly `limit` bytes gets
    // none.
    if (bytes.size() > limit)
        shown += "...";
    return shown;
}

std::string EscapedControls(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // C0 controls and DEL are single bytes, so they are escaped before any character length is
        // worked out.
        if (c < 0x20 || c == 0x7F) {
            AppendHex(shown, c);
            ++i;
            continue;
        }
        const size_t length = Utf8CharLength(text, i);
        const std::string_view character = text.substr(i, length);
        // The C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F, so a second byte below
        // A0 marks them.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // ASCII bytes pass as they are. A bad multibyte sequence is escaped byte by byte, so a
        // lone 0xE9 becomes "\xE9".
        if (c >= 0x80 && (c1 || !IsValidUtf8(character))) {
            for (const char byte : character)
                AppendHex(shown, static_cast<unsigned char>(byte));
        } else {
            shown += character;
        }
        i += length;
    }
    return shown;
}
