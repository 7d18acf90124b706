#pragma once

#include <optional>
#include <string>

// What the command line asks of start-up. Of the words after the options only the
// first is used, as the script to open; the others are ignored.
struct CommandLineChoice {
    bool classicLook = false;  // "-c"
    bool debug = false;        // "-d"
    bool showUsage = false;    // "-h": print the usage text and end with status 0
    long language = 0;         // "-l N": 0 system, 1 English, 2 German

    // The first word after the options: a script to open.
    std::optional<std::string> script;
};

// Scans the options with "cdhl:". Stops at "-h" (letters after it are not looked at);
// unknown letters are reported on standard error and skipped.
CommandLineChoice ScanCommandLine(int argc, char* const argv[]);

// The text "-h" prints, line by line.
std::string UsageText();
