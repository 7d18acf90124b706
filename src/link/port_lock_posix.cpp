#include "link/port_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

// The process id a lock file holds; 0 when it holds none that can be read.
pid_t LockHolder(const std::string& path) {
    std::ifstream file(path);
    long pid = 0;
    if (!(file >> pid) || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

bool Alive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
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
        const pid_t pid = LockHolder(path);
        if (pid == getpid()) {
            lockFile = path;  // ours, left by an earlier open of this program
            return true;
        }
        if (pid > 0 && Alive(pid)) {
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
