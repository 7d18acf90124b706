#pragma once

// Where a scan of the options stands. Each scan owns one, so a second scan (a test,
// or a command line read again) starts afresh instead of where the last one stopped.
struct OptionScan {
    int optionIndex = 0;                   // the next word to look at; 0 before the first call
    const char* nextOptionChar = nullptr;  // inside the option word being taken apart
    const char* optionArgument = nullptr;  // the argument of the last option that takes one
};

// A small getopt: returns the next option letter of argv, '?' for a letter the
// option string does not allow (after telling standard error), or -1 when the
// options end. A letter followed by ':' in `options` takes an argument, left in
// `scan.optionArgument` (null when the argument list ends first).
int NextOption(OptionScan& scan, int argc, char* const argv[], const char* options);
