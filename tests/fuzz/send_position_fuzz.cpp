// libFuzzer target: the mapping of an instrument's error position back to the editor, on
// any editor text. Every position the instrument can name must land on the character
// whose byte it received there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/script_send.h"
#include "text/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view editor(reinterpret_cast<const char*>(data), size);
    const SendCommand command = BuildSendCommand(editor);
    if (!command.ok)
        return 0;
    const std::string_view sent(
        command.bytes.data() + kSendCommandStart.size(),
        command.bytes.size() - kSendCommandStart.size() - kSendCommandEnd.size());
    size_t previousEnd = 0;
    for (size_t p = 0; p < sent.size(); ++p) {
        const EditorRange range = EditorRangeOfSendPosition(editor, static_cast<int64_t>(p));
        if (range.start != previousEnd || range.end <= range.start || range.end > editor.size())
            std::abort();
        std::string byte;
        EncodeWindows1252(editor.substr(range.start, range.end - range.start), byte);
        const char expected = byte == "\r\n" ? '\n' : byte == "\t" ? ' ' : byte[0];
        if (byte.size() > 2 || sent[p] != expected)
            std::abort();
        previousEnd = range.end;
        if (p > 4096)
            break;
    }
    return 0;
}
