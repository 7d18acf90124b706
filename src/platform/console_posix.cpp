#include "platform/console.h"

#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<bool>* interruptFlag = nullptr;

const char kNotice[] =
    "\norvex-link: interrupted: receives stop, sends are finished first "
    "(Ctrl-C again to quit at once)\n";

void OnInterrupt(int) {
    if (interruptFlag)
        interruptFlag->store(true);
    // write() is one of the few calls a signal handler may make.
    const ssize_t ignored = write(STDERR_FILENO, kNotice, sizeof kNotice - 1);
    (void)ignored;
}

}  // namespace

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void CatchInterrupt(std::atomic<bool>* flag) {
    interruptFlag = flag;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The handler gives way to the default after its first call: a second Ctrl-C ends
    // the program. Interrupted waits are restarted; the jobs look at the flag themselves.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

void WriteText(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}
