/*
 * Rebuilds the arguments from the wide command line, split by CommandLineToArgvW and converted to
 * UTF-8 word by word.
 */
#include "platform/program_arguments.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include "text/utf16.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If splitting fails, the narrow argv is used as given.
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> words;
    words.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        words.push_back(Utf8FromUtf16(wide[i]));
    LocalFree(wide);
    return words;
}
