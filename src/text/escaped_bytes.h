#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes from outside (an instrument's answer) shown in a message: printable ASCII as it
// stands, a backslash doubled, a line feed, carriage return and tab as \n, \r and \t, any
// other byte as \xHH. At most the first `limit` bytes are shown; "..." marks the cut.
std::string EscapedBytes(std::string_view bytes, size_t limit = 40);
