/*
 * Both reads go through ReadRegularFile. ReadWholeFile fails once maxBytes is passed, while
 * ReadFileStart keeps the first `count` bytes.
 */
#include "text/file_io.h"

#include "text/regular_file_read.h"

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t maxBytes) {
    return ReadRegularFile(path, bytes, error, maxBytes, AtTheLimit::Refuse);
}

bool ReadFileStart(const std::string& path, std::size_t count, std::string& bytes,
                   std::string& error) {
    return ReadRegularFile(path, bytes, error, count, AtTheLimit::Stop);
}
