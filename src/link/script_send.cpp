/*
 * Builds a script's wire form and maps the instrument's verdict back to the editor. PrepareSend
 * adds a final line end and builds the command, and SendReplyTimeoutMs sizes the reply wait from
 * the byte count. ParseSendReply reads the verdict number, and EditorRangeOfSendPosition carries
 * that number, counted on the converted bytes, back to editor offsets.
 */
#include "link/script_send.h"

#include <climits>

#include "text/windows1252.h"

PreparedSend PrepareSend(std::string_view editorText, std::string_view lineEnd) {
    PreparedSend prepared;
    prepared.text.assign(editorText);
    prepared.lineFeedAdded = editorText.empty() || editorText.back() != '\n';
    if (prepared.lineFeedAdded)
        prepared.text += lineEnd;
    prepared.command = BuildSendCommand(prepared.text);
    // The added line end goes out as one byte whatever its length, so one is taken off: editor
    // text "ab" with lineEnd "\r\n" gives 3 script bytes on the wire and scriptBytes 2.
    if (prepared.command.ok)
        prepared.scriptBytes = prepared.command.bytes.size() - kSendCommandStart.size() -
                               kSendCommandEnd.size() - (prepared.lineFeedAdded ? 1 : 0);
    return prepared;
}

SendCommand BuildSendCommand(std::string_view editorText) {
    SendCommand command;
    std::string encoded;
    UnencodableChar bad;
    if (!EncodeWindows1252(editorText, encoded, &bad)) {
        command.badOffset = bad.offset;
        return command;
    }
    command.bytes.reserve(kSendCommandStart.size() + encoded.size() + kSendCommandEnd.size());
    command.bytes += kSendCommandStart;
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        // Only the CR of a CR LF pair is skipped; a lone CR, or one that ends the text, goes out
        // as it is.
        if (c == '\r' && i + 1 < encoded.size() && encoded[i + 1] == '\n')
            continue;
        command.bytes += c == '\t' ? ' ' : c;
    }
    command.bytes += kSendCommandEnd;
    command.ok = true;
    return command;
}

int SendReplyTimeoutMs(size_t scriptBytes) {
    // The result is capped before 2 * scriptBytes + 1000 could overflow an int; 500 bytes give
    // 2000 ms.
    const size_t limit = (static_cast<size_t>(INT_MAX) - 1000) / 2;
    return scriptBytes >= limit ? INT_MAX : static_cast<int>(2 * scriptBytes + 1000);
}

SendReply ParseSendReply(std::string_view reply) {
    SendReply result;
    size_t i = 0;
    while (i < reply.size() && (reply[i] == ' ' || (reply[i] >= '\t' && reply[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < reply.size() && (reply[i] == '+' || reply[i] == '-'))
        negative = reply[i++] == '-';
    // Gathered on the negative side, which holds one number more than the positive.
    int64_t value = 0;
    const size_t digitsStart = i;
    for (; i < reply.size() && reply[i] >= '0' && reply[i] <= '9'; ++i) {
        const int digit = reply[i] - '0';
        // Each step is checked against INT64_MIN before multiplying, and once saturated the value
        // stays there. Example: "+7;x" gathers -7 and yields 7.
        value = value < (INT64_MIN + digit) / 10 ? INT64_MIN : value * 10 - digit;
    }
    result.hasNumber = i > digitsStart;
    // Negating INT64_MIN would overflow, so a saturated positive number becomes INT64_MAX; with no
    // digits the position is 0 and not accepted.
    result.position = negative ? value : value == INT64_MIN ? INT64_MAX : -value;
    result.accepted = result.position < 0;
    const size_t semicolon = reply.find(';');
    if (semicolon != std::string_view::npos)
        result.message.assign(reply.substr(semicolon + 1));
    return result;
}

EditorRange EditorRangeOfSendPosition(std::string_view editorText, int64_t position) {
    if (position < 0)
        return {0, 0};
    int64_t sent = 0;  // bytes the instrument received before the character at `pos`
    size_t pos = 0;
    while (pos < editorText.size()) {
        // Each editor character stands for one received byte. Example: "a\r\nb" with position 1
        // gives {1,3}, the whole CR LF, and position 2 gives {3,4}.
        size_t length = Utf8CharLength(editorText, pos);
        if (editorText[pos] == '\r' && pos + 1 < editorText.size() && editorText[pos + 1] == '\n')
            length = 2;  // went out as one line feed
        if (sent == position)
            return {pos, pos + length};
        ++sent;
        pos += length;
    }
    return {editorText.size(), editorText.size()};
}
