/*
 * Gets the command line's words from the system's wide command line, each converted to UTF-8, and
 * points standard output and error at the parent's console only when they lead nowhere yet.
 */
#include "app/process_start.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>

namespace {

std::string Utf8(const wchar_t* wide) {
    // The first call only measures; the size counts the closing NUL, so 1 means an empty word.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    // Drops the NUL that the conversion wrote into the buffer.
    text.resize(static_cast<size_t>(size - 1));
    return text;
}

// A standard handle that already leads somewhere (a file, a pipe, a console given by
// the caller) stays where it is.
bool Connected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> words;
    words.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        words.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return words;
}

void UseStartingConsole() {
    const bool out = Connected(STD_OUTPUT_HANDLE);
    const bool err = Connected(STD_ERROR_HANDLE);
    // Nothing changes when both streams already lead somewhere or when there is no parent console
    // to attach.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}
