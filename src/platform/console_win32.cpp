#include "platform/console.h"

#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "text/utf16.h"

namespace {

std::atomic<bool>* interruptFlag = nullptr;

BOOL WINAPI OnControl(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE;
    // The second Ctrl-C finds the flag raised and lets the system end the program.
    if (!interruptFlag || interruptFlag->exchange(true))
        return FALSE;
    WriteText(stderr,
              "\norvex-link: interrupted: receives stop, sends are finished first "
              "(Ctrl-C again to quit at once)\n");
    return TRUE;
}

}  // namespace

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void CatchInterrupt(std::atomic<bool>* flag) {
    interruptFlag = flag;
    SetConsoleCtrlHandler(OnControl, TRUE);
}

void WriteText(std::FILE* stream, std::string_view text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (text.empty() || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    const std::wstring wide = Utf16FromUtf8(text);
    std::fflush(stream);  // what the stream holds comes first
    // In pieces: older consoles refuse long writes. A piece never ends between the two
    // halves of a character beyond the 16-bit range.
    const wchar_t* next = wide.data();
    size_t left = wide.size();
    while (left > 0) {
        DWORD piece = static_cast<DWORD>(std::min<size_t>(left, 8192));
        if (piece < left && IS_HIGH_SURROGATE(next[piece - 1]))
            --piece;
        DWORD written = 0;
        if (!WriteConsoleW(handle, next, piece, &written, nullptr) || written == 0)
            return;
        next += written;
        left -= written;
    }
}
