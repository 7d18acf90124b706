/*
 * Plays a scripted instrument on the controlling side of a pseudo-terminal from a worker thread
 * that either constructor starts. The thread polls every 10 ms, appends what it reads to received
 * and wakes WaitForBytes. It then looks for the front rule's trigger from consumed onward and
 * writes that rule's reply. The mutex guards received, rules and consumed between the thread and
 * the callers. The destructor joins the thread before it removes the link and closes an owned
 * master.
 */
#include "support/pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

PtyPeer::PtyPeer(const std::string& linkPath) : link(linkPath) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    if (symlink(ptsname(master), link.c_str()) != 0)
        throw std::runtime_error("cannot link " + link);
    Start();
}

PtyPeer::PtyPeer(int instrumentFd) : master(instrumentFd), ownsMaster(false) {
    if (master < 0)
        throw std::runtime_error("no instrument side");
    Start();
}

void PtyPeer::Start() {
    // The instrument side passes bytes as they are; the terminal side is set up by the
    // program under test.
    termios raw{};
    tcgetattr(master, &raw);
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);
    // The thread starts last, once master is raw, because Run uses master straight away.
    worker = std::thread([this] { Run(); });
}

PtyPeer::~PtyPeer() {
    stop = true;
    worker.join();
    if (!link.empty())
        unlink(link.c_str());
    if (ownsMaster)
        close(master);
}

void PtyPeer::Answer(const std::string& trigger, const std::string& reply, int delayMs,
                     int bytesPerSecond) {
    std::lock_guard<std::mutex> lock(mutex);
    rules.push_back({trigger, reply, delayMs, bytesPerSecond});
}

std::string PtyPeer::Received() {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

bool PtyPeer::WaitForBytes(size_t bytes, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return received.size() >= bytes; });
}

void PtyPeer::Run() {
    while (!stop) {
        pollfd p{master, POLLIN, 0};
        const int ready = poll(&p, 1, 10);
        if (ready > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            // A paced reader takes a fiftieth of a second's worth at a time.
            const int rate = readRate;
            // Example: at 1000 bytes per second each read asks for 20 bytes and is followed by a
            // 20 ms sleep, about 1000 a second; rates below 50 still read one byte.
            const size_t want =
                rate > 0 ? std::clamp<size_t>(static_cast<size_t>(rate) / 50, 1, sizeof buffer)
                         : sizeof buffer;
            const ssize_t n = read(master, buffer, want);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(mutex);
                received.append(buffer, static_cast<size_t>(n));
                arrived.notify_all();
            }
            if (rate > 0)
                usleep(20000);
        } else if (ready > 0) {
            // Nobody holds the terminal side open: the master reports a hang-up until
            // someone opens it again.
            usleep(10000);
        }
        Rule rule;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (rules.empty())
                continue;
            // Searching from consumed keeps a trigger from being matched by bytes that an earlier
            // answer already used.
            const size_t at = received.find(rules.front().trigger, consumed);
            if (at == std::string::npos)
                continue;
            consumed = at + rules.front().trigger.size();
            rule = rules.front();
            rules.pop_front();
        }
        // The delay and the writes run with the mutex released, so callers can still read
        // received; the thread reads nothing new meanwhile.
        if (rule.delayMs > 0)
            usleep(static_cast<useconds_t>(rule.delayMs) * 1000);
        // A paced answer goes as a UART hands it over: a few bytes at a time (1 to 4), each
        // once the line could have carried it.
        const auto begin = std::chrono::steady_clock::now();
        size_t written = 0;
        // Piece sizes cycle 1, 2, 3, 4, 1 and so on. Each write waits until begin plus the line
        // time for all bytes so far: at 100 bytes per second the first byte is due at 10 ms and
        // the next two at 30 ms.
        for (size_t piece = 1; written < rule.reply.size() && !stop; piece = piece % 4 + 1) {
            const size_t size = rule.bytesPerSecond > 0
                                    ? std::min(piece, rule.reply.size() - written)
                                    : rule.reply.size() - written;
            if (rule.bytesPerSecond > 0)
                std::this_thread::sleep_until(
                    begin + std::chrono::microseconds((written + size) * 1000000ULL /
                                                      static_cast<size_t>(rule.bytesPerSecond)));
            const ssize_t n = write(master, rule.reply.data() + written, size);
            // A failed or empty write tries the same bytes again after 1 ms.
            if (n > 0)
                written += static_cast<size_t>(n);
            else
                usleep(1000);
        }
    }
}
