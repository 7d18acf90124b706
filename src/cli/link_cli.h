#pragma once

#include <string>
#include <vector>

// orvex-link's whole run: the command line in `args` (without the program name), the
// results on standard output, messages and progress on standard error. Returns the exit
// status (see cli_options.h).
int RunLinkCli(const std::vector<std::string>& args);
