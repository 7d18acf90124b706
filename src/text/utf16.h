#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

// Names and words are UTF-8 everywhere inside the programs. Windows takes and gives
// them as UTF-16 at its wide-character calls, the only ones that reach every name: the
// narrow calls go through the ANSI code page, which holds a few hundred characters at
// most. These convert at that border; bytes that are no UTF-8, or halves of a pair
// that belong together, become the replacement character instead of vanishing.
std::wstring Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::wstring_view utf16);

#endif
