/*
 * Both escapers are checked against tables of input and expected text. EscapedBytes shows raw
 * bytes with a doubled backslash, \r \n \t, and \xHH for other bytes, and ends with "..." past a
 * limit. EscapedControls keeps UTF-8 letters and writes every control byte and every invalid byte
 * as \xHH.
 */
#include "text/escaped_bytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(EscapedBytes, ShowsWhatCameWithoutControlsOrCutCharacters) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        // Bytes kept before the ellipsis: "abcdef" with 4 gives "abcd...".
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
    // The trailing message names the expected text, because these cases carry no trace of their
    // own.
    for (const auto& c : cases)
        EXPECT_EQ(EscapedBytes(c.bytes, c.limit), c.shown) << c.shown;
}

TEST(EscapedControls, KeepsLettersAndEscapesWhatWouldSteerATerminal) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"com\xC3\xA4", "com\xC3\xA4"},  // a letter in UTF-8 stays
        {"a\x1b[2Jb\r\n", "a\\x1B[2Jb\\x0D\\x0A"},
        {"x\x7F\0"s, "x\\x7F\\x00"},
        {"c1\xC2\x9B", "c1\\xC2\\x9B"},  // the C1 control introducer in UTF-8
        {"bad\xFF", "bad\\xFF"},         // no UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedControls(c.text), c.shown) << c.shown;
}
