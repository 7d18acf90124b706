#pragma once

#include <cstddef>

#include "link/reply_reader.h"

class IoDevice;

// Every exchange with the instrument starts on a quiet line, so that no answer is ever
// taken for a later command's: what is waiting (the rest of a cancelled receive, a verdict
// that came after its send gave up) is read and dropped, and the caller reports how much.

// The longest the bytes of an earlier exchange may keep coming before the exchange gives
// up on the line: the rest of the longest stored script at 38400 baud passes within it.
inline constexpr int kQuietLimitMs = 10000;

// How long an instrument may still answer after an exchange stopped waiting: the next
// exchange waits this long (or as long again as the one that gave up, when that is
// longer, but never beyond kQuietLimitMs) for the answer before it writes.
inline constexpr int kOwedAnswerMs = 5000;

// The quiet that counts once bytes were dropped: the instrument was talking, and a pause
// of a busy adapter or instrument in the middle of its answer must not pass for the end.
inline constexpr int kQuietAfterDropMs = 100;

struct QuietStart {
    LinkEnd end = LinkEnd::Done;  // Done, Busy (bytes kept coming) or LineLost
    size_t dropped = 0;           // bytes read and dropped
};

// How sure the start must be. A reader that tells its own answer from what comes before
// it (the identification) needs no wait on a line where nothing waits, and none for an
// owed answer, which it drops when it comes; the debt then stays with the device.
enum class QuietCheck { Full, UnlessEmpty };

// Reads and drops what arrives until the line has been quiet for kQuietLineMs (for
// kQuietAfterDropMs once something was dropped). When the
// device owes an answer (IoDevice::OweAnswer), the quiet only counts once that answer
// has come or its time has passed; the debt is settled either way.
QuietStart StartOnQuietLine(IoDevice& device, const LinkIdle& idle = {},
                            QuietCheck check = QuietCheck::Full);

// Notes on `device` that the exchange gave up after waiting `waitedMs` for its answer.
void OweAnswer(IoDevice& device, int waitedMs);
