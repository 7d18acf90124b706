#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes from outside (an instrument's answer) shown in a message: printable ASCII as it
// stands, a backslash doubled, a line feed, carriage return and tab as \n, \r and \t, any
// other byte as \xHH. At most the first `limit` bytes are shown; "..." marks the cut.
std::string EscapedBytes(std::string_view bytes, size_t limit = 40);

// Text from the command line or the system (a port name) for a terminal: as it stands,
// but with every control character (C0, DEL, the C1 controls in UTF-8) and every byte that
// is no UTF-8 shown as \xHH, so no name can move the cursor or change the terminal's state.
std::string EscapedControls(std::string_view text);
