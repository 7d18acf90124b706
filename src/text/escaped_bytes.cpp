#include "text/escaped_bytes.h"

std::string EscapedBytes(std::string_view bytes, size_t limit) {
    static const char kHex[] = "0123456789ABCDEF";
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
            shown += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    }
    if (bytes.size() > limit)
        shown += "...";
    return shown;
}
