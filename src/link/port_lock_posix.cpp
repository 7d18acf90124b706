#include "link/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// What a lock file says: the process id of the program that holds the port, or that it
// cannot be read (then it is honoured as it stands: guessing it stale could break another
// program's session on the port).
struct LockContent {
    bool readable = false;
    pid_t pid = 0;
    std::string problem;  // why it cannot be read
};

// Lock files come in two forms: the process id as text (ten characters and a line feed,
// the form this program writes) and as a 4-byte binary integer in the machine's byte
// order.
LockContent ReadLockFile(const std::string& path) {
    LockContent content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        content.problem = std::strerror(errno);
        return content;
    }
    char bytes[64];
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    if (n < 0) {
        content.problem = std::strerror(errno);
        return content;
    }
    const std::string_view text(bytes, static_cast<size_t>(n));
    const size_t start = text.find_first_not_of(" \t");
    const size_t end = text.find_first_not_of("0123456789", start);
    const bool digits = start != std::string_view::npos && end != start &&
                        text.find_first_not_of(" \t\r\n", end) == std::string_view::npos;
    long pid = 0;
    if (digits) {
        pid = std::strtol(std::string(text.substr(start, end - start)).c_str(), nullptr, 10);
    } else if (n == 4) {
        int32_t binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        pid = binary;
    }
    if (pid <= 0 || pid > INT32_MAX) {
        content.problem = "it names no process";
        return content;
    }
    content.readable = true;
    content.pid = static_cast<pid_t>(pid);
    return content;
}

// The process id a lock file holds; 0 when it holds none that can be read.
pid_t LockHolder(const std::string& path) {
    const LockContent content = ReadLockFile(path);
    return content.readable ? content.pid : 0;
}

// A process that has ended but was not yet collected by its parent (a killed program
// whose parent is gone, until init takes it) still answers kill(); its state says it is
// dead.
bool Zombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t name = line.rfind(')');  // the name in parentheses may hold anything
    return name != std::string::npos && line.size() > name + 2 && line[name + 2] == 'Z';
}

bool Alive(pid_t pid) {
    return (kill(pid, 0) == 0 || errno == EPERM) && !Zombie(pid);
}

std::string ProcessName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name.empty())
        name = "another program";
    return name + " (process " + std::to_string(pid) + ")";
}

// Writes our lock file beside the final name and links it into place, so the file is
// either whole or absent, and two programs cannot both make it.
bool MakeLockFile(const std::string& path) {
    const std::string temporary = path + ".orvex" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    const bool written = ::write(fd, text, static_cast<size_t>(length)) == length;
    ::close(fd);
    const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    return linked;
}

}  // namespace

std::string PortLockFolder() {
    const char* folder = std::getenv("ORVEX_LOCK_DIR");
    return folder && *folder ? folder : "/var/lock";
}

std::string PortLockName(const std::string& devicePath) {
    std::string_view rest = devicePath;
    if (rest.substr(0, 5) == "/dev/")
        rest.remove_prefix(5);
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    std::string name = "LCK..";
    for (const char c : rest)
        name += c == '/' ? '_' : c;
    return name;
}

bool TakePortLock(const std::string& devicePath, std::string& lockFile, std::string& holder) {
    lockFile.clear();
    const std::string path = PortLockFolder() + "/" + PortLockName(devicePath);
    // Two tries: a stale file found the first time is removed, then ours is made.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (MakeLockFile(path)) {
            lockFile = path;
            return true;
        }
        if (::access(path.c_str(), F_OK) != 0)
            return true;  // the folder cannot be written: nothing to take or honour
        const LockContent content = ReadLockFile(path);
        if (!content.readable) {
            holder = "the holder of " + path +
                     " (the lock file cannot be read: " + content.problem + ")";
            return false;
        }
        const pid_t pid = content.pid;
        if (pid == getpid()) {
            lockFile = path;  // ours, left by an earlier open of this program
            return true;
        }
        if (Alive(pid)) {
            holder = ProcessName(pid);
            return false;
        }
        ::unlink(path.c_str());
    }
    return true;
}

void ReleasePortLock(const std::string& lockFile) {
    if (!lockFile.empty() && LockHolder(lockFile) == getpid())
        ::unlink(lockFile.c_str());
}
