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
    // "ab\n", then a character outside the code page (Greek alpha).
    const SendCommand command = BuildSendCommand("ab\r\n\xCE\xB1\n");
    EXPECT_FALSE(command.ok);
    EXPECT_EQ(command.badOffset, 4u);
    EXPECT_TRUE(command.bytes.empty()) << "nothing half-converted";
}

TEST(ScriptSend, ReplyParse) {
    const struct {
        const char* reply;
        bool accepted;
        int64_t position;
        const char* message;
    } cases[] = {
        {"-1;\"ok\"", true, -1, "\"ok\""},
        {"12;\"unknown command\"", false, 12, "\"unknown command\""},
        {"  +7;a;b", false, 7, "a;b"},
        {"!0;\"No response from VARO\"", false, 0, "\"No response from VARO\""},
        {"garbage", false, 0, ""},
        {"", false, 0, ""},
        {"-", false, 0, ""},
        {"99999999999999999999999;x", false, INT64_MAX, "x"},
    };
    for (const auto& c : cases) {
        const SendReply reply = ParseSendReply(c.reply);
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
    const struct {
        const char* answer;
        bool complete;
        const char* editor;
    } cases[] = {
        {"\"a b\"\n", true, "a\tb\n"},    {"\"x\ty\r\nz\"", true, "x\ty\r\nz"},
        {"pre\"\"post", true, "prepost"}, {"\"a\"b\"", false, "ab"},
        {"\"open", false, "open"},        {"\"\xE4\x80\"", true, "\xC3\xA4\xE2\x82\xAC"},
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
    EXPECT_EQ(StoredScriptToEditorText(stored), "a\tb\tc\n");
}

TEST(ScriptTransfer, TimeLimits) {
    EXPECT_EQ(SendReplyTimeoutMs(0), 1000);
    EXPECT_EQ(SendReplyTimeoutMs(100), 1200);
    EXPECT_EQ(ReceiveTimeLimitMs(0), 1000);
    EXPECT_EQ(ReceiveTimeLimitMs(3840), 8680);
    EXPECT_EQ(ReceiveTimeLimitMs(SIZE_MAX), INT_MAX);
    EXPECT_EQ(SendReplyTimeoutMs(SIZE_MAX), INT_MAX);
}
