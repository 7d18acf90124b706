/*
 * Starts varo-sim as a child with its standard error on a pipe, and reads that pipe into log until
 * a ready line comes, the child exits, or 10 seconds pass. Without a link path it makes its own
 * port folder, points ORVEX_PORT_DIR at it and uses com1 there. The destructor ends the child and
 * puts back the folder and the variable.
 */
#include "support/varo_sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Appends what the pipe holds, waiting up to `timeoutMs` for the first bytes.
void Drain(int fd, std::string& log, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (fd < 0 || poll(&p, 1, timeoutMs) <= 0)
        return;
    char buffer[1024];
    // Each call does at most one read of 1024 bytes, so callers loop for more.
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0)
        log.append(buffer, static_cast<size_t>(n));
}

}  // namespace

VaroSimProcess::VaroSimProcess(const std::string& linkPath,
                               const std::vector<std::string>& arguments)
    : port(linkPath) {
    if (port.empty()) {
        std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/orvex-sim-XXXXXX";
        if (!mkdtemp(folder.data()))
            return;
        ownFolder = folder;
        if (const char* dir = std::getenv("ORVEX_PORT_DIR")) {
            hadPortDir = true;
            previousPortDir = dir;
        }
        setenv("ORVEX_PORT_DIR", ownFolder.c_str(), 1);
        port = "com1";
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> argv = {ORVEX_PROGRAM_DIR "/varo-sim", "--link",
                                     ownFolder.empty() ? port : ownFolder + "/" + port};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    errFd = pipeFds[0];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready && std::chrono::steady_clock::now() < deadline) {
        Drain(errFd, log, 100);
        // The whole log is searched on each round, so a ready line split across reads is still
        // found.
        ready = log.find("ready\n") != std::string::npos;
        int status;
        // A child that exits before it is ready is reaped here; pid becomes -1, so the destructor
        // sends it no signal.
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            break;
        }
    }
}

const std::string& VaroSimProcess::Log() {
    Drain(errFd, log, 0);
    return log;
}

int VaroSimProcess::WaitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            // A child that was ended by a signal gives -1, the same as a timeout.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        Drain(errFd, log, 20);
    }
    return -1;
}

VaroSimProcess::~VaroSimProcess() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (errFd >= 0)
        close(errFd);
    if (!ownFolder.empty()) {
        // The com1 link is removed first, because rmdir removes only an empty folder.
        unlink((ownFolder + "/" + port).c_str());
        rmdir(ownFolder.c_str());
        if (hadPortDir)
            setenv("ORVEX_PORT_DIR", previousPortDir.c_str(), 1);
        else
            unsetenv("ORVEX_PORT_DIR");
    }
}
