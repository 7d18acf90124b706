/*
 * Removes temporary folders, restores the working folder, and reads or writes whole files in
 * binary mode.
 */
#include "support/test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::~TempDir() {
    std::error_code ec;
    // Giving the owner full rights on the folder first lets remove_all clear a folder that a test
    // made unreadable or unwritable; errors are ignored.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

ScopedCwd::ScopedCwd(const std::string& dir) : previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir);
}

ScopedCwd::~ScopedCwd() {
    std::error_code ec;
    // The error-code form keeps a vanished previous folder from throwing in the destructor.
    std::filesystem::current_path(previous, ec);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
