#pragma once

#include <cstddef>
#include <limits>
#include <string>

// Reads a whole regular file of at most `maxBytes` bytes; false with the reason in
// `error`. Anything else (a directory, a named pipe, a device) is refused at once, so
// a read never waits for a writer or runs on without end.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Reads the first `count` bytes of a regular file, or all of it when it is shorter, so
// a file's kind can be told from its start without reading the rest. Refuses what
// ReadWholeFile refuses.
bool ReadFileStart(const std::string& path, std::size_t count, std::string& bytes,
                   std::string& error);

// Makes a new, empty file and keeps an existing one as it is: "not there yet" and "now
// ours" are one step, so a file that appears meanwhile is not overwritten either. False
// with `existed` set when the name was taken, or with the reason in `error`.
bool CreateNewFile(const std::string& path, bool& existed, std::string& error);

// Removes a file; false when there was none or it could not be removed.
bool RemoveFile(const std::string& path);

// Replaces a file's content and keeps the file what it was. A symbolic link is followed,
// so the link stays a link. Where it keeps the file's identity (its folder writable, no
// other hard link, no extended attributes or access lists, owner and group restorable)
// the bytes go to a temporary file beside it, which then takes its place with its
// permissions: the old content stays whole until the new one is complete. Otherwise
// the file is rewritten in place, after its room on disk has been claimed. A file the
// user may not write to, or one that is no regular file, is refused. False with the
// reason in `error`.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string& error);
