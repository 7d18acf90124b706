#pragma once

#include <atomic>
#include <cstdio>
#include <string_view>

// The few things the command-line tools need of the console, one implementation per system.

// True when standard error is a terminal (a person watches), false when it goes to a file
// or a pipe (a build log).
bool StandardErrorIsTerminal();

// From now on the first Ctrl-C raises `flag` and says on standard error what happens
// next; a second one ends the program at once, as Ctrl-C usually does. `flag` must live
// until the program ends.
void CatchInterrupt(std::atomic<bool>* flag);

// Writes `text` (UTF-8) to `stream` (standard output or error). A Windows console window
// gets the letters it stands for, whatever code page the console uses (which would show
// each letter beyond ASCII, in a file name for one, as two or three others); a file, a
// pipe or a terminal here gets the bytes as they are.
void WriteText(std::FILE* stream, std::string_view text);
