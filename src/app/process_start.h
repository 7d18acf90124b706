#pragma once

#include <string>
#include <vector>

// The command line's words as UTF-8. On POSIX systems they are the words as given; on
// Windows they are read from the system's wide-character command line, because the
// narrow one loses every character outside the ANSI code page (a script named in
// Greek would not open).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Lets "-h" and the messages about wrong options reach the console the program was
// started from. A Windows program with windows gets no console of its own, so it
// borrows its parent's when it has one and its output is not redirected already;
// elsewhere standard output is always there and this does nothing.
void UseStartingConsole();
