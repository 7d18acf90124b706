/*
 * Reads the /proc/self/exe link to the program's file and keeps what comes before its last slash.
 */
#include "platform/program_directory.h"

#include <limits.h>
#include <unistd.h>

std::string ProgramDirectory() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    const std::string file(path, static_cast<size_t>(n));
    return file.substr(0, file.rfind('/'));
}
