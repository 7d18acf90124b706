/*
 * Finds the offset and kind of the first double quote or NUL in a script.
 */
#include "text/untravelling_byte.h"

std::optional<UntravellingByte> FirstUntravellingByte(std::string_view script) {
    // The explicit length keeps the NUL in the set.
    const size_t at = script.find_first_of(std::string_view("\"\0", 2));
    if (at == std::string_view::npos)
        return std::nullopt;
    return UntravellingByte{at,
                            script[at] == '"' ? UntravellingKind::Quote : UntravellingKind::Nul};
}
