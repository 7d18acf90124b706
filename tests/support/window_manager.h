#pragma once

#include <sys/types.h>

#include <string>

class wxTopLevelWindow;

// Users always have a window manager, and it decides much of where the keyboard goes;
// a bare X server gives it to the window under the pointer instead. The GUI tests that
// check the keyboard therefore also run with ORVEX_TEST_WINDOW_MANAGER naming a window
// manager (metacity): the test program starts it on its display before its first
// window and stops it when it ends.
class TestWindowManager {
  public:
    TestWindowManager() = default;
    ~TestWindowManager();
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    // Starts the manager the environment names, and returns once it manages windows.
    // True when none is asked for; false, with the reason in `error`, when the one asked
    // for did not come up.
    bool StartFromEnvironment(std::string& error);

  private:
    pid_t pid = -1;
};

// True while a window manager manages the test display's windows.
bool WindowManagerRunning();

// A window manager places and activates a new window in its own time, and keys sent
// before that go nowhere: waits (a few seconds at most) until it has activated `window`.
// Without a window manager there is nothing to wait for.
void WaitUntilActive(wxTopLevelWindow* window);
