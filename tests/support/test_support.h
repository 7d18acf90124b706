#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// A fresh directory under the system's temporary folder, removed with its content.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

  private:
    std::string path;
};

// Runs the current directory change for the lifetime of the object.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();

  private:
    std::string previous;
};

// The user that stands in for "someone else" in tests that run as root.
inline constexpr uid_t kOtherUser = 65534;  // nobody

// Runs `step` with the rights of another user in a child process, so that a folder or
// file the test made can be out of that user's reach even when the tests run as root.
// Without root the test's own user stands in, which the fixtures allow for.
bool AsOtherUser(const std::function<bool()>& step);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
