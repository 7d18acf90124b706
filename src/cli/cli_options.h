#pragma once

#include <string>
#include <vector>

// The command line of orvex-link:
//   orvex-link [--port NAME]... [--no-verify] [--json] [--quiet] [--trace FILE] COMMAND [ARGS]
//   orvex-link check [--json] [--warnings-as-errors] [--commands FILE] FILE...

enum class LinkCommand { Identify, Send, Receive, Ports, Find, Check };

struct CliOptions {
    LinkCommand command = LinkCommand::Identify;
    std::vector<std::string> ports;       // as given, in order; empty: the port of orvex.ini
    bool verify = true;                   // identify and check the firmware before a transfer
    bool json = false;                    // one JSON object per port on standard output
    bool quiet = false;                   // no progress, no summary line for a port that did well
    bool help = false;                    // -h or --help: print the usage and do nothing else
    std::string file;                     // the script to send, or to receive into
    std::vector<std::string> checkFiles;  // the scripts to check
    bool warningsAsErrors = false;        // check: warnings fail the check too
    std::string traceFile;  // every byte on every port, as the window's link trace shows it
    std::string commands;   // check: the command reference; empty: beside
                            // the program
};

// The exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;     // an instrument refused or found an error
inline constexpr int kExitPortFailed = 2;  // a port (or the script file) could not be used
inline constexpr int kExitUsage = 64;      // the command line is wrong

extern const char* const kCliUsage;

struct CliParse {
    bool ok = false;
    std::string error;  // what is wrong with the command line, when not ok
    CliOptions options;
};

// `args` without the program name.
CliParse ParseCliOptions(const std::vector<std::string>& args);

// The place holder a receive file name holds when several ports write files.
inline constexpr const char* kPortPlaceholder = "{port}";

// `pattern` with every {port} replaced by the port name, each '/' of which becomes '_'
// (a port given as a device path still names one file).
std::string FileForPort(const std::string& pattern, const std::string& port);
