#include "platform/console.h"

#include <io.h>
#include <stdio.h>
#include <windows.h>

namespace {

std::atomic<bool>* interruptFlag = nullptr;

BOOL WINAPI OnControl(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE;
    // The second Ctrl-C finds the flag raised and lets the system end the program.
    if (!interruptFlag || interruptFlag->exchange(true))
        return FALSE;
    fputs(
        "\norvex-link: interrupted: receives stop, sends are finished first "
        "(Ctrl-C again to quit at once)\n",
        stderr);
    return TRUE;
}

}  // namespace

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void CatchInterrupt(std::atomic<bool>* flag) {
    interruptFlag = flag;
    SetConsoleCtrlHandler(OnControl, TRUE);
}
