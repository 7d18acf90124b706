/*
 * Checks ParseIdentityReply and CheckFirmware against a table of raw identification replies, and
 * FormatFirmwareVersion against a few versions. ExpectAll holds the whole table so that it can run
 * once under the default locale and again under a German one, where the C library's decimal point
 * is a comma; both runs must give the same verdicts.
 */
#include "link/instrument_identity.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

struct Verdict {
    bool parses;
    FirmwareVerdict verdict;
    // Compared only when set; nullptr skips the comparison for the other verdicts.
    const char* needed;  // for TooOld
};

void ExpectReply(const std::string& reply, const Verdict& expected) {
    InstrumentIdentity identity;
    // A marker: a failed parse must not have written any field over it.
    identity.model = "untouched";
    const bool parsed = ParseIdentityReply(reply, identity);
    EXPECT_EQ(parsed, expected.parses) << reply;
    if (!parsed) {
        EXPECT_EQ(identity.model, "untouched") << "a failed parse leaves the record";
        return;
    }
    const FirmwareCheck check = CheckFirmware(identity);
    EXPECT_EQ(check.verdict, expected.verdict) << reply;
    if (expected.needed) {
        EXPECT_STREQ(check.neededVersion, expected.needed) << reply;
    }
}

void ExpectAll() {
    using V = FirmwareVerdict;
    // A maker field may come before the model, and the model is matched exactly. A trailing CR or
    // space, a serial that is not a number or is too long, and a version that is missing or not
    // finite all fail the parse.
    const struct {
        const char* reply;
        Verdict expected;
    } cases[] = {
        {"X,VARO19,123,3.088", {true, V::Accepted, nullptr}},
        {"VARO19,123,3.088", {true, V::Accepted, nullptr}},
        {"VARO19,123,3.087", {true, V::TooOld, "3.088"}},
        {"VARO19,123,3.0870", {true, V::TooOld, "3.088"}},
        {"VARO47,5, 2.069", {true, V::TooOld, "2.070"}},
        {"VARO47,5,2.070", {true, V::Accepted, nullptr}},
        {"VARO53,7,1.0", {true, V::Accepted, nullptr}},
        {"Maker,Sub,VARO53,7,0", {true, V::Accepted, nullptr}},
        {"VARO99,7,9.9", {true, V::OtherModel, nullptr}},
        {"varo19,7,9.9", {true, V::OtherModel, nullptr}},     // case matters
        {"X, VARO19,7,9.9", {true, V::OtherModel, nullptr}},  // so do spaces
        {"VARO19,+123,+3.1", {true, V::Accepted, nullptr}},
        {"VARO19,123,3.088\r", {false, V::OtherModel, nullptr}},
        // A comma as decimal separator splits the version: model "123", serial 3, version 88,
        // which is no model of ours, so it is never accepted.
        {"VARO19,123,3,088", {true, V::OtherModel, nullptr}},
        {"VARO19,123,3.088 ", {false, V::OtherModel, nullptr}},
        {"VARO19,12x,3.088", {false, V::OtherModel, nullptr}},
        {"VARO19,99999999999,3.088", {false, V::OtherModel, nullptr}},
        {"VARO19,123,", {false, V::OtherModel, nullptr}},
        {"VARO19,123,inf", {false, V::OtherModel, nullptr}},
        {"VARO19,123,+-3", {false, V::OtherModel, nullptr}},
        {"123,3.088", {false, V::OtherModel, nullptr}},
        {"3.088", {false, V::OtherModel, nullptr}},
        {"!0;\"No response from VARO\"", {false, V::OtherModel, nullptr}},
        {"", {false, V::OtherModel, nullptr}},
    };
    for (const auto& c : cases)
        ExpectReply(c.reply, c.expected);

    // The fields of an accepted reply, read after a leading maker field.
    InstrumentIdentity identity;
    ASSERT_TRUE(ParseIdentityReply("X,VARO19,123,3.088", identity));
    EXPECT_EQ(identity.model, "VARO19");
    EXPECT_EQ(identity.serialNumber, 123);
    EXPECT_DOUBLE_EQ(identity.firmwareVersion, 3.088);
}

}  // namespace

TEST(InstrumentIdentity, RepliesAndFirmwareTable) {
    ExpectAll();
}

static void ExpectVersionsWithAPoint() {
    const struct {
        double version;
        const char* text;
    } cases[] = {{3.088, "3.088"}, {2.075, "2.075"}, {1.0, "1"}, {10.5, "10.5"}, {0.001, "0.001"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatFirmwareVersion(c.version), c.text);
}

// A German desktop writes 3,088: the parse must not follow the process's numeric locale.
TEST(InstrumentIdentity, SameResultsUnderAGermanLocale) {
    // Kept as a copy, because the string setlocale returns may change with the next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The POSIX name, then the Windows one.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "German"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
    // Proves the switch took effect, so the table really runs under a comma decimal point.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectAll();
    ExpectVersionsWithAPoint();
    // The calls must leave the process locale as they found it.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the parse left the locale alone";
    // Restores the locale so later tests in the process read numbers as before.
    std::setlocale(LC_NUMERIC, previous.c_str());
}
