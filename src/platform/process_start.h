#pragma once

// Lets "-h" and the messages about wrong options reach the console the program was
// started from. A Windows program with windows gets no console of its own, so it
// borrows its parent's when it has one and its output is not redirected already;
// elsewhere standard output is always there and this does nothing.
void UseStartingConsole();
