#include "startup/real_path.h"

#include <windows.h>

#include <vector>

// The system resolves links and junctions for an open handle; its answer carries the
// "\\?\" prefix of long paths, which is taken off again ("\\?\UNC\server" becomes
// "\\server").
wxString RealPath(const wxString& path) {
    const HANDLE file =
        CreateFileW(path.wc_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()), 0);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= buffer.size())
        return path;
    wxString real(buffer.data(), length);
    if (real.StartsWith("\\\\?\\UNC\\"))
        real = "\\\\" + real.substr(8);
    else if (real.StartsWith("\\\\?\\"))
        real = real.substr(4);
    return real;
}
