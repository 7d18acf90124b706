#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/line_ends.h"
#include "text/script_file.h"
#include "text/windows1252.h"

using namespace std::string_literals;

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = DecodeWindows1252(all);
    std::string back;
    ASSERT_TRUE(EncodeWindows1252(utf8, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(Utf8CharCount(utf8), all.size());
}

TEST(Windows1252, KnownCharacters) {
    EXPECT_EQ(DecodeWindows1252("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(DecodeWindows1252("\xE4"), "\xC3\xA4");      // a umlaut
    EXPECT_EQ(DecodeWindows1252("\x81"), "\xC2\x81");      // unassigned: the C1 control
    std::string out;
    ASSERT_TRUE(
        EncodeWindows1252("\xE2\x80\x9C"
                          "x"
                          "\xE2\x80\x9D",
                          out));  // curly quotes
    EXPECT_EQ(out, "\x93x\x94");
}

TEST(Windows1252, RefusesWhatEightBitsCannotHold) {
    const struct {
        std::string text;
        size_t offset;
        char32_t codePoint;
    } cases[] = {
        {"ab\xCE\xA9"
         "c",
         2, 0x03A9},                              // Greek capital omega
        {"\xE2\x82\xAC\xE2\x86\x92", 3, 0x2192},  // the euro fits, the arrow does not
        {"ok\xF0\x9F\x98\x80", 2, 0x1F600},       // outside the basic plane
        {"x\xC3", 1, 0xFFFD},                     // cut sequence
        {"\xFF", 0, 0xFFFD},                      // no UTF-8 at all
    };
    for (const auto& c : cases) {
        std::string out;
        UnencodableChar bad;
        EXPECT_FALSE(EncodeWindows1252(c.text, out, &bad));
        EXPECT_EQ(bad.offset, c.offset);
        EXPECT_EQ(bad.codePoint, c.codePoint);
    }
}

TEST(Windows1252, CharacterPositions) {
    const std::string utf8 = DecodeWindows1252(
        "a\xE4"
        "b\x80"
        "c");
    EXPECT_EQ(Utf8CharCount(utf8), 5u);
    EXPECT_EQ(Utf8OffsetOfChar(utf8, 0), 0u);
    EXPECT_EQ(Utf8OffsetOfChar(utf8, 2), 3u);  // after the two-byte umlaut
    EXPECT_EQ(Utf8OffsetOfChar(utf8, 4), 7u);  // after the three-byte euro sign
    EXPECT_EQ(Utf8OffsetOfChar(utf8, 99), utf8.size());
}

// A script written elsewhere may hold the code page's bytes rather than UTF-8.
TEST(Windows1252, TextThatIsNoUtf8IsReadAsTheCodePage) {
    const struct {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"plain", true},
        {"\xC3\xA4 and \xE2\x82\xAC", true},  // two- and three-byte characters
        {"\xEF\xBF\xBD", true},               // U+FFFD written out
        {"10 \xB5"
         "A",
         false},  // a lone code-page byte
        {"cut \xC3", false},
        {"\xC0\xAF", false},      // an overlong "/"
        {"\xED\xA0\x80", false},  // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(Utf8OrWindows1252(c.bytes), c.utf8 ? c.bytes : DecodeWindows1252(c.bytes));
    }
}

TEST(ScriptFile, ReadingRules) {
    const struct {
        std::string file, text;
    } cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"},  // line ends stay as they are
        {"a\nb\r\nc\r", "a\nb\r\nc\r"},
        {"abc\0def"s, "abc\0def"s},  // NUL bytes and what follows them stay
        {"\0"s, "\0"s},
        {"x\xE4\r\n", "x\xC3\xA4\r\n"},  // 8-bit text becomes the editor's UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptTextFromFile(c.file), c.text);
}

// A file with NUL bytes opens whole and saves back as it was.
TEST(ScriptFile, NulBytesRoundTrip) {
    const std::string file("volt 1\r\n\0\0\xE4mp 2\r\n\0", 17);
    std::string bytes;
    ASSERT_TRUE(ScriptFileFromText(ScriptTextFromFile(file), 0, bytes, nullptr));
    EXPECT_EQ(bytes, file);
}

TEST(ScriptFile, Utf16MarkIsRecognisedOnlyAtTheStart) {
    const struct {
        std::string file;
        bool utf16;
    } cases[] = {
        {"\xFF\xFE$\0a\0"s, true},  // little-endian
        {"\xFE\xFF\0$\0a"s, true},  // big-endian
        {"\xFF\xFE", true},
        {"\xFF", false},
        {"\xFF\xFF$\0", false},
        {"x\xFF\xFE", false},
        {"\xEF\xBB\xBFvolt 1\n", false},  // the UTF-8 mark is three letters of the code page
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartsWithUtf16Mark(ScriptTextFromFile(c.file)), c.utf16)
            << testing::PrintToString(c.file);
}

// The line end typed into a script is that of its first line.
TEST(ScriptFile, FirstLineEnd) {
    const struct {
        const char* text;
        std::optional<LineEnd> end;
    } cases[] = {
        {"a\r\nb\n", LineEnd::CrLf}, {"a\nb\r\n", LineEnd::Lf},
        {"\r\n", LineEnd::CrLf},     {"\n", LineEnd::Lf},
        {"a\rb\r\n", LineEnd::CrLf}, {"a\r\rb\n", LineEnd::Lf},  // lone CRs end no line here
        {"a\rb\r", std::nullopt},    {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstLineEnd(c.text), c.end) << c.text;
}

TEST(ScriptFile, WritingRulesByLineEndMode) {
    std::string bytes;
    ASSERT_TRUE(ScriptFileFromText("a\nb\r\nc\r", 0, bytes, nullptr));
    EXPECT_EQ(bytes, "a\nb\r\nc\r");  // "DOS/Windows": both kinds as they are
    ASSERT_TRUE(ScriptFileFromText("a\nb\r\nc\r", 2, bytes, nullptr));
    EXPECT_EQ(bytes, "a\nb\nc\r");  // "Unix": CR LF becomes LF
    ASSERT_TRUE(ScriptFileFromText("\xC3\xA4\r\n", 2, bytes, nullptr));
    EXPECT_EQ(bytes, "\xE4\n");
}

TEST(ScriptFile, RefusedCharacterIsLocatedByLine) {
    std::string bytes;
    ScriptEncodeFailure failure;
    ASSERT_FALSE(ScriptFileFromText("one\r\ntwo\rthree\n\xCE\xA9", 0, bytes, &failure));
    EXPECT_EQ(failure.line, 4);  // CR LF, lone CR and LF each end a line
    EXPECT_EQ(failure.character.codePoint, 0x03A9u);
}
