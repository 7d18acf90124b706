#pragma once

// Byte tests for script and settings text. Only ASCII counts: the text is raw 8-bit, and
// the <cctype> tests would follow the locale and are undefined for the negative chars
// that non-ASCII bytes become.

inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A byte that may continue a name of the script language.
inline bool IsNameByte(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
}
