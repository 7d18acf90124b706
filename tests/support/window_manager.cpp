#include "support/window_manager.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/toplevel.h>

#include "support/gui_support.h"
#include "support/test_support.h"
// After the toolkit: Xlib's macros clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The window that owns the manager selection of the default screen (ICCCM): a window
// manager takes it once it is ready to manage the screen's windows.
Window ManagerSelectionOwner(Display* display) {
    char name[32];
    snprintf(name, sizeof name, "WM_S%d", DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name, False));
}

// A manager that follows the desktop conventions names its check window on the root
// window once it has set the screen up.
bool ManagerAnnounced(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    const bool announced = result == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return announced;
}

bool ExitedWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace

bool TestWindowManager::StartFromEnvironment(std::string& error) {
    const char* program = std::getenv("ORVEX_TEST_WINDOW_MANAGER");
    if (!program || !*program)
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "no X display to start the window manager on";
        return false;
    }
    const Window before = ManagerSelectionOwner(display);
    pid = fork();
    if (pid == 0) {
        // Takes over from a manager a crashed run may have left behind.
        execlp(program, program, "--replace", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    bool ready = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
        const Window owner = ManagerSelectionOwner(display);
        if (owner != None && owner != before && ManagerAnnounced(display)) {
            ready = true;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    if (!ready)
        error = std::string("the window manager ") + program +
                (pid < 0 ? " ended at once (is it installed?)" : " did not come up in 20 s");
    return ready;
}

TestWindowManager::~TestWindowManager() {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!ExitedWithin(pid, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool WindowManagerRunning() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool running = ManagerSelectionOwner(display) != None;
    XCloseDisplay(display);
    return running;
}

void WaitUntilActive(wxTopLevelWindow* window) {
    static const bool managed = WindowManagerRunning();
    for (int i = 0; managed && i < 200 && !window->IsActive(); ++i)
        PumpEvents();
}
