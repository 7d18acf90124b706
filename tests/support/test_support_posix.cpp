/*
 * Makes TempDir with mkdtemp and runs a step as another user in a forked child.
 */
#include "support/other_user.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "support/test_support.h"

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

bool AsOtherUser(const std::function<bool()>& step) {
    if (geteuid() != 0)
        return step();
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is changed before the user, because the child may no longer change it after
        // setuid; a failure of either exits with 2, which reads as false.
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            _exit(2);
        _exit(step() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
