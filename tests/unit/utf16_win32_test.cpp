#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

// Names cross to the system and back unchanged, letters beyond the 16-bit range (two
// UTF-16 units) included; what is no UTF-8 becomes visible instead of vanishing.
TEST(Utf16, NamesCrossToTheSystemAndBack) {
    const struct {
        std::string utf8;
        std::wstring utf16;
    } kCases[] = {
        {"", L""},
        {"plain.scp", L"plain.scp"},
        {"Pr\xc3\xbc"
         "fung \xce\xb1 \xe6\xb8\xac.scp",
         L"Pr\u00fcfung \u03b1 \u6e2c.scp"},
        {"\xf0\x9f\x94\x8c plug", L"\U0001F50C plug"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    }
    EXPECT_EQ(Utf16FromUtf8("a\xff"
                            "b"),
              L"a\ufffd"
              L"b");
}
