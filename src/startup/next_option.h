#pragma once

// A small getopt: returns the next option letter of argv, '?' for a letter the
// option string does not allow (after telling standard error), or -1 when the
// options end. A letter followed by ':' in `options` takes an argument, left in
// `optionArgument` (null when the argument list ends first).
int NextOption(int argc, char* const argv[], const char* options);

extern int optionIndex;
extern const char* nextOptionChar;
extern const char* optionArgument;

// Starts the scan again from the first argument (the state is process-wide).
void ResetOptionScanner();
