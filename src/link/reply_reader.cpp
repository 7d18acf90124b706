#include "link/reply_reader.h"

#include <algorithm>
#include <atomic>

#include "link/io_device.h"
#include "link/timeout_timer.h"

std::string ReadReplyLine(IoDevice& device, char terminator, int timeoutMs, const LinkIdle& idle,
                          int pauseMs) {
    std::string reply;
    std::atomic<int> expired{0};
    TimeoutTimer timer(timeoutMs, &expired);
    timer.Start();
    while (!expired) {
        char byte;
        const int n = device.Read(&byte, 1);
        if (n < 0)
            break;
        if (n == 1) {
            if (byte == terminator)
                break;
            reply += byte;
            continue;
        }
        // A hang-up shows here before the read fails; the next read tells.
        device.WaitForInput(std::max(pauseMs, 1));
        if (idle)
            idle();
    }
    timer.Stop();
    return reply;
}
