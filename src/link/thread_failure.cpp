/*
 * Keeps the last serial failure of each thread in a thread_local record of plain flags and bytes.
 * KeepThreadFailure copies a DeviceFailure into it, and ThreadFailure builds a fresh one from it.
 */
#include "link/thread_failure.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr size_t kTextBytes = 1023;

struct FailureRecord {
    bool failed;
    bool hungUp;
    bool accessDenied;
    bool inUse;
    size_t length;
    char text[kTextBytes];
};
static_assert(std::is_trivially_destructible<FailureRecord>::value,
              "a thread's failure must need no destructor when the thread ends");

thread_local FailureRecord record;

bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

void KeepThreadFailure(const DeviceFailure& failure) {
    record.failed = failure.failed;
    record.hungUp = failure.hungUp;
    record.accessDenied = failure.accessDenied;
    record.inUse = failure.inUse;
    // Only text over 1,023 bytes is cut. If the byte just past the cut continues a UTF-8
    // character, the cut steps back to that character's lead byte. For example, a two-byte
    // character at bytes 1,022 and 1,023 leaves 1,022 bytes.
    size_t length = std::min(failure.text.size(), kTextBytes);
    if (length < failure.text.size())
        while (length > 0 && ContinuesCharacter(failure.text[length]))
            --length;
    std::memcpy(record.text, failure.text.data(), length);
    record.length = length;
}

// Before any KeepThreadFailure on this thread, the record is zero-initialized, so this returns no
// flags and empty text.
DeviceFailure ThreadFailure() {
    DeviceFailure failure;
    failure.failed = record.failed;
    failure.hungUp = record.hungUp;
    failure.accessDenied = record.accessDenied;
    failure.inUse = record.inUse;
    failure.text.assign(record.text, record.length);
    return failure;
}
