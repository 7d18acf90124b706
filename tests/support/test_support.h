#pragma once

#include <string>

class wxWindow;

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

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Lets the toolkit handle every pending event (paint, size, idle) a few times over.
void PumpEvents();

// Saves what `window` shows on screen as a PNG in the build directory, for people to
// look at; returns the path written, or empty when the capture failed.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
