#include "link/script_receive.h"

#include <algorithm>

#include "link/script_send.h"
#include "text/windows1252.h"

bool IsCompleteStoredScript(std::string_view answer) {
    return std::count(answer.begin(), answer.end(), '"') == 2;
}

std::string StoredScriptToEditorText(std::string_view answer) {
    std::string bytes;
    bytes.reserve(answer.size());
    for (const char c : answer) {
        if (c != '"')
            bytes += c == ' ' ? '\t' : c;
    }
    return DecodeWindows1252(bytes);
}

int ReceiveTimeLimitMs(size_t bytesSoFar) {
    // The allowance the send gives the instrument per byte, here for the bytes so far.
    return SendReplyTimeoutMs(bytesSoFar);
}
