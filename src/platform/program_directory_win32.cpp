/*
 * Reads the program's own file name as UTF-16, doubling the buffer while the name fills it, then
 * converts it to UTF-8 and cuts at the last separator.
 */
#include "platform/program_directory.h"

#include <windows.h>

#include <vector>

std::string ProgramDirectory() {
    // Long paths may exceed MAX_PATH: grow until the name fits.
    std::vector<wchar_t> path(MAX_PATH);
    DWORD n = 0;
    while ((n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
               path.size() &&
           path.size() < 32768)
        path.resize(path.size() * 2);
    // A result equal to the buffer size means the name was cut short. Growing stops at 33,280
    // characters, which is 260 doubled seven times.
    if (n == 0 || n == path.size())
        return ".";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(n), nullptr, 0,
                                          nullptr, nullptr);
    std::string file(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(n), file.data(), bytes, nullptr,
                        nullptr);
    const size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? "." : file.substr(0, slash);
}
