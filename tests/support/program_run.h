#pragma once

#include <functional>
#include <string>
#include <vector>

// What a program run left behind.
struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

struct ProgramStart {
    std::string workDir;     // empty: the test's own
    std::string path;        // PATH for the program; empty: the test's own
    std::string stopAfter;   // end the program once standard error shows this line
    bool noDisplay = false;  // run without any window system (DISPLAY and WAYLAND_DISPLAY unset)
};

// Runs argv (argv[0] looked up in PATH as a shell would) and collects both output
// streams apart. A program still running after 30 seconds is killed.
ProgramRun RunProgram(const std::vector<std::string>& argv, const ProgramStart& start = {});
// The same, pressing Ctrl-C (sending SIGINT) once as soon as `interruptWhen` returns true;
// it is asked every 50 ms. The program's own exit status is kept.
ProgramRun RunProgram(const std::vector<std::string>& argv, const ProgramStart& start,
                      const std::function<bool()>& interruptWhen);

// The first line of `text` that holds `start`, from there to the line's end; empty when none.
std::string LineStartingWith(const std::string& text, const std::string& start);
