#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Sending a script: the editor's UTF-8 text goes to the instrument as 8-bit code-page
// bytes, wrapped as
//   calc:form "<script>"\n*tst? 5;*tst? 4;gtl\n
// The instrument answers one line: "<number>;<text>". A negative number accepts the
// script; any other is the byte position of an error in the script it received.

inline constexpr std::string_view kSendCommandStart = "calc:form \"";
inline constexpr std::string_view kSendCommandEnd = "\"\n*tst? 5;*tst? 4;gtl\n";

struct SendCommand {
    bool ok = false;
    std::string bytes;  // the whole command as it goes on the wire (when ok)
    // When not ok: the editor position (UTF-8 byte offset) of the first character the
    // code page has no byte for, so nothing half-converted is ever sent.
    size_t badOffset = 0;
};

// The script as the instrument receives it: every tab becomes a space, every CR LF a
// single LF (a lone CR stays), and the text is encoded in the code page. Double quotes
// are not escaped. The caller makes sure the editor text ends with a line feed first.
SendCommand BuildSendCommand(std::string_view editorText);

// A send as the editor's text asks for it: the script always goes out ending with a line
// feed, so its closing quote stands on a line of its own. A text that does not end so gets
// `lineEnd` added, the editor's own ("\r\n" in a CR LF script), which goes out as one line
// feed like every other.
struct PreparedSend {
    SendCommand command;
    std::string text;            // the editor text as sent, the line end added
    bool lineFeedAdded = false;  // the editor must get the line end too
    // Bytes of the script on the wire, not counting the added line feed: the instrument's
    // time to check it is reckoned from these.
    size_t scriptBytes = 0;
};
PreparedSend PrepareSend(std::string_view editorText, std::string_view lineEnd = "\n");

// How long the instrument may take to answer a script of `scriptBytes` bytes: 2 ms per
// byte plus one second.
int SendReplyTimeoutMs(size_t scriptBytes);

struct SendReply {
    bool hasNumber = false;  // the reply began with a number, as an instrument's does
    bool accepted = false;   // the number was negative
    int64_t position = 0;    // the number; 0 when the reply does not start with one
    std::string message;     // everything after the first ';' (empty when there is none)
};

// Leading white space and a sign are allowed before the number; a number beyond 64 bits
// saturates to INT64_MIN or INT64_MAX.
SendReply ParseSendReply(std::string_view reply);

// Editor range (UTF-8 byte offsets, end exclusive) of the character the instrument means
// by `position`, a byte offset in the script it received. The instrument counts the bytes
// after CR LF became LF, one byte per character, so the position is carried back through
// those conversions: a line end that was CR LF selects both bytes, a non-ASCII character
// all of its UTF-8 bytes. A position at or beyond the end gives the empty range at the
// end of the text; a negative one the empty range at 0.
struct EditorRange {
    size_t start = 0;
    size_t end = 0;
};
EditorRange EditorRangeOfSendPosition(std::string_view editorText, int64_t position);
