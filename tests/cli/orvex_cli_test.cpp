// Runs the built program as a user would, from a shell or a desktop launcher.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

const std::string kProgram = std::filesystem::canonical(ORVEX_PROGRAM_DIR "/orvex").string();

struct Outcome {
    std::string out, err;
    int status = -1;  // exit status, or -1 when the program was stopped by the test
};

// Starts `argv` (argv[0] looked up in PATH as a shell would) in `workDir`. With a
// `stopAfter` text, the program is ended as soon as standard error shows it.
Outcome RunProgram(const std::vector<std::string>& argv, const std::string& workDir,
                   const std::string& path, const std::string& stopAfter = "") {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        setenv("PATH", path.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    Outcome outcome;
    bool stopped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (poll(fds, 2, 200) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<size_t>(n));
        }
        if (!stopAfter.empty() && !stopped) {
            const size_t at = outcome.err.find(stopAfter);
            if (at != std::string::npos && outcome.err.find('\n', at) != std::string::npos) {
                kill(pid, SIGTERM);
                stopped = true;
            }
        }
    }
    if (!stopped && open > 0)
        kill(pid, SIGKILL);
    for (auto& fd : fds)
        if (fd.fd >= 0)
            close(fd.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = !stopped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string ProgramDir() {
    return std::filesystem::path(kProgram).parent_path().string();
}

std::string Line(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    if (at == std::string::npos)
        return {};
    return text.substr(at, text.find('\n', at) - at);
}

}  // namespace

TEST(ProgramCommandLine, HelpPrintsUsageAndEndsWithStatusZero) {
    TempDir dir;
    const Outcome run = RunProgram({kProgram, "-h"}, dir.Path(), "/usr/bin:/bin");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("orvex -  varo script editor", 0), 0u);
    EXPECT_NE(run.out.find("\n-l      : language\n          0: system default, 1: english, 2: "
                           "german\n"),
              std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(ProgramCommandLine, UnknownOptionIsReportedWithTheFirstWord) {
    TempDir dir;
    // Started through PATH, the first word is the bare name.
    const Outcome run =
        RunProgram({"orvex", "-x", "-h", "-q"}, dir.Path(), ProgramDir() + ":/usr/bin:/bin");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "orvex: unknown option -x\n") << "letters after -h are not looked at";
}

// The catalog prefix shows where the program looks for its data files.
TEST(ProgramCommandLine, DataFilesAreFoundBesideTheRealProgram) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (scripts/test provides one)";
    TempDir dir;
    const std::string expected = "catalog path: " + ProgramDir() + "/";
    std::filesystem::create_symlink(kProgram, dir.File("orvex-link"));

    const struct {
        const char* how;
        std::vector<std::string> argv;
        std::string path;
    } starts[] = {
        {"absolute path", {kProgram, "-d"}, "/usr/bin:/bin"},
        {"through PATH", {"orvex", "-d"}, ProgramDir() + ":/usr/bin:/bin"},
        {"relative symbolic link", {"./orvex-link", "-d"}, "/usr/bin:/bin"},
        {"symbolic link in PATH", {"orvex-link", "-d"}, dir.Path() + ":/usr/bin:/bin"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        const Outcome run = RunProgram(start.argv, dir.Path(), start.path, "catalog path: ");
        EXPECT_EQ(Line(run.err, "catalog path: "), expected) << run.err;
    }
}
