#pragma once

#include <cstddef>
#include <limits>
#include <string>

// Reads a whole regular file of at most `maxBytes` bytes; false with the reason in
// `error`. Anything else (a directory, a named pipe, a device) is refused at once, so
// a read never waits for a writer or runs on without end.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Replaces a file's content and keeps the file what it was. A symbolic link is followed,
// so the link stays a link. Where it keeps the file's identity (its folder writable, no
// other hard link, no extended attributes or access lists, owner and group restorable)
// the bytes go to a temporary file beside it, which then takes its place with its
// permissions: the old content stays whole until the new one is complete. Otherwise
// the file is rewritten in place, after its room on disk has been claimed. A file the
// user may not write to, or one that is no regular file, is refused. False with the
// reason in `error`.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string& error);
