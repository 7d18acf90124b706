// Reading and saving files on Windows. Paths arrive as UTF-8 and go to the system's
// wide-character calls, so any file name the user can type is reached.

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "text/file_io.h"
#include "text/regular_file_read.h"
#include "text/utf16.h"

namespace {

// Marks a text for the message catalog; the window that shows the reason translates it.
constexpr const char* N_(const char* text) {
    return text;
}

const char* const kNotRegular = N_("not a regular file");

// The system's errors as the C library words them, so a reason reads the same on every
// platform; an error with no such counterpart in the system's own words.
std::string Reason(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return std::strerror(ENOENT);
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return std::strerror(EACCES);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::strerror(EBUSY);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::strerror(ENOSPC);
        case ERROR_FILE_TOO_LARGE:
            return std::strerror(EFBIG);
        default:
            break;
    }
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

// Closes the handle when it goes out of scope.
class File {
  public:
    explicit File(HANDLE handle) : handle(handle) {}
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }
    // False when closing failed (the last written bytes may be lost then).
    bool Close() {
        if (handle == INVALID_HANDLE_VALUE)
            return true;
        const bool closed = CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle;
};

// A directory opens too (so that it can be refused as one); devices and pipes are
// told apart by their type.
HANDLE OpenToRead(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Why the open file is no regular file, or empty when it is one.
std::string NotARegularFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info))
        return kNotRegular;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::strerror(EISDIR);
    return {};
}

bool WriteAll(HANDLE file, const std::string& bytes, DWORD& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) {
            err = GetLastError();
            return false;
        }
        if (written == 0) {
            err = ERROR_DISK_FULL;
            return false;
        }
        done += written;
    }
    return true;
}

// Writes the bytes to a new file beside `target` and puts it in the target's place.
// ReplaceFileW keeps what the old file carried (access list, creation time; the
// attributes are passed on here), and the old content stays whole until the new one
// is complete. False with
// `noRoomBeside` set when no file could be made in the folder: nothing has changed.
bool ReplaceByRename(const std::wstring& target, DWORD oldAttributes, const std::string& bytes,
                     DWORD& err, bool& noRoomBeside) {
    const bool exists = oldAttributes != INVALID_FILE_ATTRIBUTES;
    noRoomBeside = false;
    std::wstring temp;
    HANDLE made = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && made == INVALID_HANDLE_VALUE; ++attempt) {
        temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(GetTickCount() + attempt) + L".tmp";
        made = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            err = GetLastError();
            noRoomBeside = exists;
            return false;
        }
    }
    File file(made);
    if (!file.IsOpen()) {
        err = ERROR_FILE_EXISTS;
        return false;
    }
    bool ok = WriteAll(file.Get(), bytes, err);
    if (ok && !FlushFileBuffers(file.Get())) {
        err = GetLastError();
        ok = false;
    }
    if (!file.Close() && ok) {
        err = GetLastError();
        ok = false;
    }
    // The new file takes the old one's attributes itself: not every system's
    // ReplaceFileW passes them on.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (ok && exists && (oldAttributes & kKept) &&
        !SetFileAttributesW(temp.c_str(), oldAttributes & kKept)) {
        err = GetLastError();
        ok = false;
    }
    if (ok) {
        ok = exists ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                    : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!ok)
            err = GetLastError();
    }
    if (!ok)
        DeleteFileW(temp.c_str());
    return ok;
}

// Rewrites the file itself. The room for the new content is claimed first, so a full
// disk is found before the old content is touched.
bool RewriteInPlace(const std::wstring& target, const std::string& bytes, DWORD& err) {
    File file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        err = GetLastError();
        return false;
    }
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(bytes.size());
    LARGE_INTEGER start{};
    LARGE_INTEGER current;
    bool ok = GetFileSizeEx(file.Get(), &current);
    if (ok && size.QuadPart > current.QuadPart)
        ok = SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get());
    ok = ok && SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN);
    if (!ok)
        err = GetLastError();
    ok = ok && WriteAll(file.Get(), bytes, err);
    if (ok && !(SetFilePointerEx(file.Get(), size, nullptr, FILE_BEGIN) &&
                SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get()))) {
        err = GetLastError();
        ok = false;
    }
    if (!file.Close() && ok) {
        err = GetLastError();
        ok = false;
    }
    return ok;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error,
                     std::size_t maxBytes, AtTheLimit atTheLimit) {
    File file(OpenToRead(Utf16FromUtf8(path)));
    if (!file.IsOpen()) {
        error = Reason(GetLastError());
        return false;
    }
    if (const std::string refusal = NotARegularFile(file.Get()); !refusal.empty()) {
        error = refusal;
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &n, nullptr)) {
            error = Reason(GetLastError());
            return false;
        }
        if (n == 0)
            break;
        // The size is checked as the bytes come: a file may grow while it is read.
        if (n > maxBytes - bytes.size()) {
            if (atTheLimit == AtTheLimit::Stop) {
                bytes.append(buffer, maxBytes - bytes.size());
                break;
            }
            error = std::strerror(EFBIG);
            return false;
        }
        bytes.append(buffer, n);
    }
    return true;
}

bool CreateNewFile(const std::string& path, bool& existed, std::string& error) {
    File file(CreateFileW(Utf16FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD err = GetLastError();
    existed = !file.IsOpen() && (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS);
    if (!file.IsOpen()) {
        error = Reason(err);
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    return DeleteFileW(Utf16FromUtf8(path).c_str());
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string& error) {
    const std::wstring target = Utf16FromUtf8(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
        error = Reason(GetLastError());
        return false;
    }
    if (exists) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            error = std::strerror(EISDIR);
            return false;
        }
        File probe(OpenToRead(target));
        if (!probe.IsOpen()) {
            error = Reason(GetLastError());
            return false;
        }
        if (const std::string refusal = NotARegularFile(probe.Get()); !refusal.empty()) {
            error = refusal;
            return false;
        }
        // A read-only file stays as it is; replacing it would get round its protection.
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            error = std::strerror(EACCES);
            return false;
        }
    }
    DWORD err = 0;
    bool noRoomBeside = false;
    if (ReplaceByRename(target, attributes, bytes, err, noRoomBeside))
        return true;
    if (noRoomBeside && RewriteInPlace(target, bytes, err))
        return true;
    error = Reason(err);
    return false;
}
