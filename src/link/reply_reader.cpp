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
        // Ends as soon as input arrives; after a hang-up the next read fails.
        device.WaitForInput(std::max(pauseMs, 1));
        if (idle)
            idle();
    }
    timer.Stop();
    return reply;
}
