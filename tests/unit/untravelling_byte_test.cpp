/*
 * Checks that FirstUntravellingByte reports the byte offset and kind of the first double quote or
 * NUL in a script, and nothing when neither occurs.
 */
#include "text/untravelling_byte.h"

#include <gtest/gtest.h>

#include <string>

TEST(UntravellingByteTest, FindsTheFirstQuoteOrNul) {
    using namespace std::string_literals;
    struct Case {
        std::string script;
        bool found;
        size_t offset;
        UntravellingKind kind;
    };
    // The s suffix keeps embedded NULs inside the std::string, which a plain literal would cut off
    // there; offsets count bytes, so a quote after two bytes sits at 2.
    const Case cases[] = {
        {"", false, 0, UntravellingKind::Quote},
        {"urms(1)\n# no quote here\n", false, 0, UntravellingKind::Quote},
        {"# mode \"fast\"\n*idn?\n", true, 7, UntravellingKind::Quote},
        {"a=1\n\0\"\n"s, true, 4, UntravellingKind::Nul},
        {"\xC3\xA4\"\n", true, 2, UntravellingKind::Quote},    // after a two-byte letter
        {"\xFF\xFE$\0\n\0"s, true, 3, UntravellingKind::Nul},  // UTF-16 as 8-bit bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.script));
        const auto found = FirstUntravellingByte(c.script);
        // ASSERT ends the test on a mismatch, so an empty result is never dereferenced below.
        ASSERT_EQ(found.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(found->offset, c.offset);
            EXPECT_EQ(found->kind, c.kind);
        }
    }
}
