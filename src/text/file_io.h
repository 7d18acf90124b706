#pragma once

#include <string>

// Reads a whole file; false with the system's reason in `error`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Replaces a file's content without ever leaving it half written: the bytes go to a
// temporary file beside it, which then takes the old file's place (and permissions).
// A symbolic link is followed, so the link stays a link, and a file the user may not
// write to is refused. False with the system's reason in `error`; the old file is
// then untouched.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string& error);
