#pragma once

#include <cstddef>
#include <string>

// What a read does when the file holds more than it may take.
enum class AtTheLimit { Refuse, Stop };

// The one read of a regular file under ReadWholeFile and ReadFileStart; each platform
// has its own. Anything else (a folder, a pipe, a device) is refused at once.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error,
                     std::size_t maxBytes, AtTheLimit atTheLimit);
