#pragma once

#include <atomic>

// The few things orvex-link needs of the console, one implementation per system.

// True when standard error is a terminal (a person watches), false when it goes to a file
// or a pipe (a build log).
bool StandardErrorIsTerminal();

// From now on the first Ctrl-C raises `flag` and says on standard error what happens
// next; a second one ends the program at once, as Ctrl-C usually does. `flag` must live
// until the program ends.
void CatchInterrupt(std::atomic<bool>* flag);
