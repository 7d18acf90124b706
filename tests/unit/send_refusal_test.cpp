#include "text/send_refusal.h"

#include <gtest/gtest.h>

#include <string>

// The mark of a UTF-16 file is named as such, in the file's bytes and in the editor's
// UTF-8 alike; otherwise the first quote or NUL is the place.
TEST(SendRefusal, NamesWhatCannotTravelAndWhere) {
    using namespace std::string_literals;
    const struct {
        std::string script;
        bool refused;
        SendRefusalReason reason;
        size_t offset;
    } cases[] = {
        {"beep(1)\n", false, SendRefusalReason::Quote, 0},
        {"# mode \"fast\"\n", true, SendRefusalReason::Quote, 7},
        {"a\n\0b"s, true, SendRefusalReason::Nul, 2},
        {"\xFF\xFE$\0\n\0"s, true, SendRefusalReason::Utf16, 0},
        {"\xFE\xFF\0$"s, true, SendRefusalReason::Utf16, 0},
        {"\xC3\xBF\xC3\xBE$\0"s, true, SendRefusalReason::Utf16, 0},  // as the editor shows it
        {"\xFF$\0"s, true, SendRefusalReason::Nul, 2},  // one mark byte alone is a letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.script));
        const auto refusal = FindSendRefusal(c.script);
        ASSERT_EQ(refusal.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(refusal->reason, c.reason);
            EXPECT_EQ(refusal->offset, c.offset);
        }
    }
}
