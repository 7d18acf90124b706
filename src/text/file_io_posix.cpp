#include "text/file_io.h"
#include "text/regular_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

// Marks a text for the message catalog; the window that shows the reason translates it.
constexpr const char* N_(const char* text) {
    return text;
}

const char* const kNotRegular = N_("not a regular file");

// The process's file creation mask, read once before any thread can run: setting the
// mask to read it back would race with threads that create files meanwhile.
mode_t ReadCreationMask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
const mode_t kCreationMask = ReadCreationMask();

// True for a call that returned 0; otherwise keeps the call's error in `err`.
bool Succeeded(int result, int& err) {
    if (result == 0)
        return true;
    err = errno;
    return false;
}

// Makes the written bytes durable and closes the file, whether or not all went well.
bool SyncAndClose(int fd, bool ok, int& err) {
    ok = ok && Succeeded(fsync(fd), err);
    const int closed = close(fd);
    return ok && Succeeded(closed, err);
}

bool WriteAll(int fd, const std::string& bytes, int& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a path finally names, so that saving through a link writes the target.
// A link to a file that is not there yet names it too: saving makes the file where the
// link points instead of putting a plain file in the link's place.
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    // As many links as the system itself follows; a loop ends here still a link, and
    // saving through it then fails with the system's reason.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (char* real = realpath(current.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            return current;
        target.resize(static_cast<size_t>(length));
        const size_t slash = current.rfind('/');
        if (target[0] != '/' && slash != std::string::npos)
            target.insert(0, current, 0, slash + 1);
        current = std::move(target);
    }
    return current;
}

// Access lists live among the extended attributes; a new file would have none of them.
bool HasExtendedAttributes(const std::string& path) {
    return listxattr(path.c_str(), nullptr, 0) > 0;
}

enum class Outcome { Done, Failed, KeepsNoIdentity };

// Writes the bytes to a temporary file beside `target` and renames it over `target`.
// With `old` the temporary file takes the old file's owner, group and mode first; when
// the owner or group cannot be given to it, or no file can be made in the folder,
// nothing has been changed and the caller may write in place.
Outcome ReplaceByRename(const std::string& target, const struct stat* old, const std::string& bytes,
                        int& err) {
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        err = errno;
        return old ? Outcome::KeepsNoIdentity : Outcome::Failed;
    }
    struct stat made;
    if (old && fstat(fd, &made) == 0 &&
        (made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
        fchown(fd, old->st_uid, old->st_gid) != 0) {
        err = errno;
        close(fd);
        unlink(temp.c_str());
        return Outcome::KeepsNoIdentity;
    }
    // The mode comes after the owner: a change of owner clears the set-id bits.
    const mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~kCreationMask);
    bool ok = WriteAll(fd, bytes, err) && Succeeded(fchmod(fd, mode), err);
    ok = SyncAndClose(fd, ok, err) && Succeeded(rename(temp.c_str(), target.c_str()), err);
    if (!ok)
        unlink(temp.c_str());
    return ok ? Outcome::Done : Outcome::Failed;
}

// Rewrites the file itself, keeping its inode with everything attached to it. The
// room for the new content is claimed first, so a full disk is found before the old
// content is touched.
bool RewriteInPlace(const std::string& target, const std::string& bytes, int& err) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = true;
    if (!bytes.empty()) {
        const int claim = posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (claim == ENOSPC || claim == EFBIG || claim == EDQUOT) {
            err = claim;
            ok = false;
        }
    }
    ok = ok && WriteAll(fd, bytes, err) &&
         Succeeded(ftruncate(fd, static_cast<off_t>(bytes.size())), err);
    return SyncAndClose(fd, ok, err);
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error,
                     std::size_t maxBytes, AtTheLimit atTheLimit) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        error = Reason(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? Reason(EISDIR) : kNotRegular;
        close(fd);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = Reason(errno);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        // The size is checked as the bytes come, not from fstat: a file may grow.
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
            if (atTheLimit == AtTheLimit::Stop) {
                bytes.append(buffer, maxBytes - bytes.size());
                break;
            }
            error = Reason(EFBIG);
            close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

bool CreateNewFile(const std::string& path, bool& existed, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    existed = fd < 0 && errno == EEXIST;
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    close(fd);
    return true;
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string target = ResolveLinks(path);
    struct stat old;
    if (stat(target.c_str(), &old) != 0) {
        int err = errno;
        if (err != ENOENT) {
            error = Reason(err);
            return false;
        }
        if (ReplaceByRename(target, nullptr, bytes, err) == Outcome::Done)
            return true;
        error = Reason(err);
        return false;
    }
    if (S_ISDIR(old.st_mode)) {
        error = Reason(EISDIR);
        return false;
    }
    if (!S_ISREG(old.st_mode)) {
        error = kNotRegular;
        return false;
    }
    // A file the user may not write to stays as it is, as it would if it were
    // overwritten in place; replacing it would get round its protection.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = Reason(errno);
        return false;
    }
    int err = 0;
    if (old.st_nlink == 1 && !HasExtendedAttributes(target)) {
        switch (ReplaceByRename(target, &old, bytes, err)) {
            case Outcome::Done:
                return true;
            case Outcome::Failed:
                error = Reason(err);
                return false;
            case Outcome::KeepsNoIdentity:
                break;
        }
    }
    if (RewriteInPlace(target, bytes, err))
        return true;
    error = Reason(err);
    return false;
}
