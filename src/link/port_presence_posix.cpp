#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "link/port_names.h"
#include "link/port_presence.h"

bool PortPresent(const std::string& name) {
    const std::string path = PortDevicePath(name);
    struct stat st;
    // stat follows the links: a by-id link or a port folder link left dangling by a pulled
    // adapter is not a port.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::string FollowedDevicePath(const std::string& path) {
    // Link by link rather than by realpath, which the test bed of mocked devices breaks on
    // nodes that lead outside it. Device links never pass through linked folders.
    std::string followed = path;
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(followed.c_str(), target, sizeof(target) - 1);
        if (length <= 0)
            break;
        const std::string next(target, static_cast<size_t>(length));
        followed = next.front() == '/'
                       ? next
                       : std::filesystem::path(followed).parent_path().string() + "/" + next;
    }
    return std::filesystem::path(followed).lexically_normal().string();
}

std::string PortDeviceKey(const std::string& name) {
    const std::string path = PortDevicePath(name);
    return path.empty() ? path : FollowedDevicePath(path);
}
