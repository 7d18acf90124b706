#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Bytes a script can never carry to the instrument. A script travels inside the
// instrument's `calc:form "..."`, and the script language has no text values: a double
// quote would end the form early and the rest of the file would run as instrument
// commands; a NUL ends the text on the instrument's side. Both are single bytes in the
// editor's UTF-8 and in the file's 8-bit code page, so the same offset serves either.
enum class UntravellingKind { Quote, Nul };

struct UntravellingByte {
    size_t offset = 0;
    UntravellingKind kind = UntravellingKind::Quote;
};

// The first such byte in `script`, or none.
std::optional<UntravellingByte> FirstUntravellingByte(std::string_view script);
