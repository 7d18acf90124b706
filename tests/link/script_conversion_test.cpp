#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "link/script_receive.h"
#include "link/script_send.h"

namespace {

std::string Wire(const std::string& script) {
    return std::string(kSendCommandStart) + script + std::string(kSendCommandEnd);
}

}  // namespace

TEST(ScriptSend, CommandBytes) {
    const struct {
        const char* editor;
        std::string wire;
    } cases[] = {
        {"\n", Wire("\n")},
        {"a\r\nb\r\n", Wire("a\nb\n")},
        {"x\ty\n", Wire("x y\n")},
        {"lone\rcr\n", Wire("lone\rcr\n")},
        {"say \"hi\"\n", Wire("say \"hi\"\n")},          // quotes go as they are
        {"\xC3\xA4\xE2\x82\xAC\n", Wire("\xE4\x80\n")},  // a-umlaut, euro sign
        {"\xC2\x81\n", Wire("\x81\n")},                  // unassigned byte kept
    };
    for (const auto& c : cases) {
        const SendCommand command = BuildSendCommand(c.editor);
        ASSERT_TRUE(command.ok) << c.editor;
        EXPECT_EQ(command.bytes, c.wire) << c.editor;
    }
}

TEST(ScriptSend, RefusesTextTheCodePageCannotCarry) {
    const struct {
        const char* editor;
        size_t badOffset;
    } cases[] = {
        {"ab\r\n\xCE\xB1\n", 4},   // a character outside the code page (Greek alpha)
        {"\r\xC0\x8A", 1},         // an overlong line feed: no line feed at all
        {"a\xE0\x80\xA2", 1},      // an overlong form of a one-byte character
        {"a\xED\xA0\x80", 1},      // a surrogate
        {"a\xF4\x90\x80\x80", 1},  // past U+10FFFF
        {"ab\xC3", 2},             // cut short
    };
    for (const auto& c : cases) {
        const SendCommand command = BuildSendCommand(c.editor);
        EXPECT_FALSE(command.ok) << c.editor;
        EXPECT_EQ(command.badOffset, c.badOffset) << c.editor;
        EXPECT_TRUE(command.bytes.empty()) << "nothing half-converted";
    }
}

TEST(ScriptSend, PrepareAddsTheLineFeedTheScriptEndsWith) {
    const struct {
        const char* editor;
        bool added;
        size_t scriptBytes;  // on the wire, without the added line feed
    } cases[] = {
        {"", true, 0},
        {"a\tb", true, 3},
        {"a\r\nb\r\n", false, 4},
    };
    for (const auto& c : cases) {
        const PreparedSend send = PrepareSend(c.editor);
        ASSERT_TRUE(send.command.ok) << c.editor;
        EXPECT_EQ(send.lineFeedAdded, c.added) << c.editor;
        EXPECT_EQ(send.text, std::string(c.editor) + (c.added ? "\n" : "")) << c.editor;
        EXPECT_EQ(send.scriptBytes, c.scriptBytes) << c.editor;
        EXPECT_EQ(send.command.bytes, BuildSendCommand(send.text).bytes) << c.editor;
    }
}

TEST(ScriptSend, ReplyParse) {
    const struct {
        const char* reply;
        bool hasNumber;
        bool accepted;
        int64_t position;
        const char* message;
    } cases[] = {
        {"-1;\"ok\"", true, true, -1, "\"ok\""},
        {"12;\"unknown command\"", true, false, 12, "\"unknown command\""},
        {"  +7;a;b", true, false, 7, "a;b"},
        {"!0;\"No response from VARO\"", false, false, 0, "\"No response from VARO\""},
        {"garbage", false, false, 0, ""},
        {"", false, false, 0, ""},
        {"-", false, false, 0, ""},
        {"99999999999999999999999;x", true, false, INT64_MAX, "x"},
        {"9223372036854775807;x", true, false, INT64_MAX, "x"},
        {"-9223372036854775808;x", true, true, INT64_MIN, "x"},
        {"-9223372036854775809;x", true, true, INT64_MIN, "x"},
        {"-99999999999999999999999;x", true, true, INT64_MIN, "x"},
    };
    for (const auto& c : cases) {
        const SendReply reply = ParseSendReply(c.reply);
        EXPECT_EQ(reply.hasNumber, c.hasNumber) << c.reply;
        EXPECT_EQ(reply.accepted, c.accepted) << c.reply;
        EXPECT_EQ(reply.position, c.position) << c.reply;
        EXPECT_EQ(reply.message, c.message) << c.reply;
    }
}

// The instrument counts the bytes it received; the editor's line ends and characters are
// wider. The range must cover the character the instrument meant.
TEST(ScriptSend, PositionLandsOnTheMeantCharacter) {
    const std::string typed = "ab\r\ncd\r\n\xC3\xA4x\r\n";  // "ab", "cd", "äx", CR LF ends
    const struct {
        int64_t position;
        size_t start, end;
    } cases[] = {
        {0, 0, 1},                   // a
        {2, 2, 4},                   // the first line end: CR LF, sent as one LF
        {3, 4, 5},                   // c: one character early without the mapping
        {6, 8, 10},                  // the a-umlaut, two bytes in the editor
        {7, 10, 11},                 // x
        {8, 11, 13},   {9, 13, 13},  // past the end: the end of the text
        {500, 13, 13}, {-1, 0, 0},
    };
    for (const auto& c : cases) {
        const EditorRange range = EditorRangeOfSendPosition(typed, c.position);
        EXPECT_EQ(range.start, c.start) << c.position;
        EXPECT_EQ(range.end, c.end) << c.position;
    }
    // The mapping agrees with what was sent: the byte at P is the meant character.
    const std::string sent = BuildSendCommand(typed).bytes.substr(kSendCommandStart.size());
    EXPECT_EQ(sent[3], 'c');
    EXPECT_EQ(typed.substr(EditorRangeOfSendPosition(typed, 3).start, 1), "c");
}

TEST(ScriptReceive, AnswerToEditorText) {
    using namespace std::string_literals;
    const struct {
        std::string answer;
        bool complete;
        std::string editor;
    } cases[] = {
        // The line feed that ends the answer is not the script's; the script's own is kept.
        {"\"a b\"\n", true, "a\tb"},        {"\"a b\n\"\n", true, "a\tb\n"},
        {"\"a b\n\"\r\n", true, "a\tb\n"},  {"\"x\ty\r\nz\"", true, "x\ty\r\nz"},
        {"pre\"\"post", true, "prepost"},   {"\"a\"b\"", false, "ab"},
        {"\"open", false, "open"},          {"\"\xE4\x80\"", true, "\xC3\xA4\xE2\x82\xAC"},
        {"\"a\0b\n\"\n"s, true, "a\0b\n"s},  // a NUL is a character like any other
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCompleteStoredScript(c.answer), c.complete) << c.answer;
        EXPECT_EQ(StoredScriptToEditorText(c.answer), c.editor) << c.answer;
    }
    // A tab survives the round trip; every space comes back as a tab.
    const std::string sent = BuildSendCommand("a\tb c\n").bytes;
    const std::string stored =
        sent.substr(kSendCommandStart.size() - 1,
                    sent.size() - kSendCommandStart.size() - kSendCommandEnd.size() + 2);
    EXPECT_EQ(StoredScriptToEditorText(stored + "\n"), "a\tb\tc\n");
}

TEST(ScriptTransfer, TimeLimits) {
    EXPECT_EQ(SendReplyTimeoutMs(0), 1000);
    EXPECT_EQ(SendReplyTimeoutMs(100), 1200);
    EXPECT_EQ(SendReplyTimeoutMs(SIZE_MAX), INT_MAX);
}
