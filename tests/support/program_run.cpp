/*
 * Runs a program in a forked child with its standard output and standard error on two pipes, and
 * reads both in the parent with poll until they close or 30 seconds pass. RunProgram sets up the
 * pipes and the child's environment. Collect gathers the output and reports whether the test
 * itself ended the program. The exit status is kept only when it did not.
 */
#include "support/program_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// Reads both pipes until they close; with `stopAfter` the program is ended as soon as
// a whole line holding it has arrived on standard error.
bool Collect(pid_t pid, int outFd, int errFd, const std::string& stopAfter,
             std::function<bool()> interruptWhen, ProgramRun& run) {
    // Polling is shorter when an interrupt condition must be checked, so SIGINT follows the
    // condition within about 50 ms.
    const int pollMs = interruptWhen ? 50 : 200;
    bool stopped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (interruptWhen && interruptWhen()) {
            kill(pid, SIGINT);
            // Clearing the condition sends SIGINT only once; the run does not count as stopped, so
            // the program's own exit status is kept.
            interruptWhen = nullptr;
        }
        if (poll(fds, 2, pollMs) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 or an error closes that pipe, and the loop ends once both are closed.
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? run.out : run.err).append(buffer, static_cast<size_t>(n));
        }
        if (!stopAfter.empty() && !stopped) {
            const size_t at = run.err.find(stopAfter);
            // The match counts only once a newline follows it, so a half-arrived line does not end
            // the program; all of err is searched again each round.
            if (at != std::string::npos && run.err.find('\n', at) != std::string::npos) {
                kill(pid, SIGTERM);
                stopped = true;
            }
        }
    }
    // Pipes still open at this point mean the deadline passed with the program still writing or
    // running, so it is killed.
    if (!stopped && open > 0) {
        kill(pid, SIGKILL);
        stopped = true;
    }
    for (auto& fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    return stopped;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const ProgramStart& start) {
    return RunProgram(argv, start, nullptr);
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const ProgramStart& start,
                      const std::function<bool()>& interruptWhen) {
    ProgramRun run;
    int outPipe[2], errPipe[2];
    if (argv.empty() || pipe(outPipe) != 0)
        return run;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        if (!start.workDir.empty() && chdir(start.workDir.c_str()) != 0)
            _exit(126);
        if (!start.path.empty())
            setenv("PATH", start.path.c_str(), 1);
        if (start.noDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    const bool stopped = Collect(pid, outPipe[0], errPipe[0], start.stopAfter, interruptWhen, run);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program the test ended, or one that died of a signal, yields -1; exec and chdir failures
    // show up as 127 and 126.
    run.status = !stopped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string LineStartingWith(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    if (at == std::string::npos)
        return {};
    // When no newline follows, find returns npos and substr takes the rest of the text.
    return text.substr(at, text.find('\n', at) - at);
}
