#pragma once

#include <cstddef>
#include <string_view>

// Where an offset of a UTF-8 text lies, as the editor shows it: lines end at LF, at
// CR LF and at a lone CR; the column counts characters (a tab is one). Both start at 1.
struct LineColumn {
    int line = 1;
    int column = 1;
};
LineColumn LineColumnOfOffset(std::string_view text, size_t offset);
