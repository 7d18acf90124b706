/*
 * Maps between Windows-1252 bytes and UTF-8. Decoding turns each byte into one code point, using
 * the table for 0x80..0x9F, and writes it as UTF-8. Encoding reads each character with ReadUtf8
 * and looks up its byte in reverse, stopping at the first character that has none. The validity,
 * counting and offset helpers share ReadUtf8, so each of them treats a malformed byte as one
 * character.
 */
#include "text/windows1252.h"

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// Writes at most three bytes: its only caller passes code points from one byte or from the 16-bit
// table, all below U+10000.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one UTF-8 character at `pos`; returns its length (at least 1) and the code point.
// Anything but the shortest form of a scalar value (a stray or cut-short sequence, an
// overlong form, a surrogate, a value past U+10FFFF) is one byte of U+FFFD, so it can never
// pass for another character: "\xC0\x8A" is not a line feed.
size_t ReadUtf8(std::string_view s, size_t pos, char32_t& cp) {
    // Indexed by sequence length: the least code point that each length may carry.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const unsigned char lead = s[pos];
    size_t len;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    // A sequence cut off by the end of the text counts as one bad byte.
    if (pos + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (size_t i = 1; i < len; ++i) {
        const unsigned char next = s[pos + i];
        // Only the lead byte is consumed, so the byte found here starts the next read.
        if ((next & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Example: E0 80 80 builds 0, which is below 0x800 for three bytes, so it becomes U+FFFD.
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
        return 1;
    }
    return len;
}

int ByteFor(char32_t cp) {
    // The U+FFFD that ReadUtf8 gives for a malformed byte is in neither range nor the table, so
    // encoding stops there.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

}  // namespace

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    // Bytes 0x80 and up grow to two or three UTF-8 bytes each.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char b : bytes)
        AppendUtf8(out, CodePointOf(b));
    return out;
}

bool EncodeWindows1252(std::string_view utf8, std::string& out, UnencodableChar* bad) {
    out.clear();
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp;
        const size_t len = ReadUtf8(utf8, pos, cp);
        const int byte = ByteFor(cp);
        if (byte < 0) {
            if (bad)
                *bad = {pos, cp};
            return false;
        }
        out += static_cast<char>(byte);
        pos += len;
    }
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        char32_t cp;
        const size_t len = ReadUtf8(bytes, pos, cp);
        // A well-formed U+FFFD takes three bytes, so only a length of 1 marks a bad byte.
        if (cp == 0xFFFD && len == 1)
            return false;
        pos += len;
    }
    return true;
}

size_t Utf8CharLength(std::string_view utf8, size_t pos) {
    char32_t cp;
    return ReadUtf8(utf8, pos, cp);
}

std::string Utf8OrWindows1252(std::string_view bytes) {
    // Otherwise each byte still becomes a character, so none is lost.
    return IsValidUtf8(bytes) ? std::string(bytes) : DecodeWindows1252(bytes);
}

size_t Utf8CharCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t pos = 0; pos < utf8.size(); ++count) {
        char32_t cp;
        pos += ReadUtf8(utf8, pos, cp);
    }
    return count;
}

size_t Utf8OffsetOfChar(std::string_view utf8, size_t charIndex) {
    size_t pos = 0;
    // An index past the end gives the size of the text.
    for (size_t i = 0; i < charIndex && pos < utf8.size(); ++i) {
        char32_t cp;
        pos += ReadUtf8(utf8, pos, cp);
    }
    return pos;
}
