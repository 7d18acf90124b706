#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Scripts are 8-bit text in the Western Windows code page, while the editor control
// holds UTF-8. Every byte has a character here (the five bytes the code page leaves
// unassigned stand for the C1 controls of the same value), so any file decodes and
// encodes back byte for byte.

// The 8-bit bytes as UTF-8.
std::string DecodeWindows1252(std::string_view bytes);

// A character of the UTF-8 text that has no byte in the code page.
struct UnencodableChar {
    size_t offset = 0;       // byte offset in the UTF-8 text
    char32_t codePoint = 0;  // U+FFFD for a malformed sequence
};

// UTF-8 back to the 8-bit bytes. False, with the first offending character in
// `bad`, when the text holds a character the code page cannot store or bytes that are
// not strictly UTF-8 (an overlong form, a surrogate, a value past U+10FFFF, a stray or
// cut-short sequence); `out` is then incomplete.
bool EncodeWindows1252(std::string_view utf8, std::string& out, UnencodableChar* bad = nullptr);

// Whether the bytes are well-formed UTF-8 (no stray, cut-short or overlong sequences,
// no surrogates): a script written elsewhere may hold 8-bit bytes of the code page.
bool IsValidUtf8(std::string_view bytes);

// Text that should be UTF-8 as UTF-8: as it stands when it is, otherwise read as the
// code page's bytes.
std::string Utf8OrWindows1252(std::string_view bytes);

// Number of characters in UTF-8 text, and the byte offset of the n-th character:
// the instrument counts positions in the bytes it received, which are characters here.
size_t Utf8CharCount(std::string_view utf8);
// Length of the character at byte `pos`; a malformed sequence counts as one byte.
size_t Utf8CharLength(std::string_view utf8, size_t pos);
size_t Utf8OffsetOfChar(std::string_view utf8, size_t charIndex);
