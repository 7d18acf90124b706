#include "text/escaped_bytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(EscapedBytes, ShowsWhatCameWithoutControlsOrCutCharacters) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        size_t limit;
        std::string shown;
    } cases[] = {
        {"VARO19,1,3.0", 40, "VARO19,1,3.0"},
        {"a\\b", 40, "a\\\\b"},
        {"\r\n\t", 40, "\\r\\n\\t"},
        {"\x01\xFE\x7F\0"s, 40, "\\x01\\xFE\\x7F\\x00"},
        {"abcdef", 4, "abcd..."},
        {"", 40, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedBytes(c.bytes, c.limit), c.shown) << c.shown;
}
