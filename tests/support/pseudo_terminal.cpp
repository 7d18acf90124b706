/*
 * Opens a raw pseudo-terminal pair, keeps both ends, and reads and writes the controlling end for
 * the test; ScopedEnv sets one environment variable and restores or removes it afterwards. Each
 * read polls only for the time left before a single deadline fixed at the call, so timeoutMs
 * bounds the whole wait, not each read.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

using Deadline = std::chrono::steady_clock::time_point;

Deadline After(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

bool Readable(int fd, Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    pollfd p{fd, POLLIN, 0};
    // A deadline already passed gives false without polling; otherwise poll waits for the
    // milliseconds left.
    return left > 0 && poll(&p, 1, static_cast<int>(left)) > 0;
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    char name[128];
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return;
    }
    path = name;
    // FD_CLOEXEC keeps both ends from being inherited by programs the test executes.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
    if (master >= 0)
        close(master);
    if (slave >= 0)
        close(slave);
}

void PseudoTerminal::LinkAs(const std::string& linkPath) const {
    // An old link or file at linkPath is removed first so that symlink can succeed.
    unlink(linkPath.c_str());
    ASSERT_EQ(symlink(path.c_str(), linkPath.c_str()), 0) << linkPath;
}

std::string PseudoTerminal::ReceiveUntil(std::string_view end, int timeoutMs) const {
    std::string got;
    const Deadline deadline = After(timeoutMs);
    // Reads one byte at a time so that nothing past `end` is taken from the terminal; it stops
    // early on timeout or a failed read.
    while (got.size() < end.size() || got.compare(got.size() - end.size(), end.size(), end) != 0) {
        if (!Readable(master, deadline))
            break;
        char c;
        if (read(master, &c, 1) != 1)
            break;
        got += c;
    }
    return got;
}

std::string PseudoTerminal::Receive(size_t count, int timeoutMs) const {
    std::string got;
    const Deadline deadline = After(timeoutMs);
    while (got.size() < count) {
        if (!Readable(master, deadline))
            break;
        char buffer[4096];
        // Never asks for more than is still missing, so bytes beyond `count` stay for the next
        // call.
        const ssize_t n = read(master, buffer, std::min(sizeof buffer, count - got.size()));
        if (n <= 0)
            break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

void PseudoTerminal::Send(std::string_view bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
        // When write takes nothing, it waits up to 3 seconds for room and fails the test if none
        // comes.
        if (n <= 0) {
            pollfd p{master, POLLOUT, 0};
            if (poll(&p, 1, 3000) <= 0) {
                ADD_FAILURE() << "the program stopped reading";
                return;
            }
            continue;
        }
        done += static_cast<size_t>(n);
    }
}

void PseudoTerminal::HangUp() {
    if (master >= 0)
        close(master);
    master = -1;
}

ScopedEnv::ScopedEnv(const char* name_, const std::string& value) : name(name_) {
    if (const char* old = std::getenv(name_)) {
        previous = old;
        hadValue = true;
    }
    setenv(name_, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (hadValue)
        setenv(name.c_str(), previous.c_str(), 1);
    else
        unsetenv(name.c_str());
}
