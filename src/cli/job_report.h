#pragma once

#include <string>

#include "cli/port_job.h"
#include "link/port_search.h"

// What orvex-link prints of a port's result: a summary line for people, a compiler-form
// error line for editors and build logs, or one JSON object for programs. Each is one
// line without its line feed.

std::string SummaryLine(const PortResult& result);

// "FILE:LINE:COLUMN: error: <the instrument's message>"; empty unless the instrument found
// an error in the script.
std::string CompilerErrorLine(const PortResult& result);

std::string ResultJson(const PortResult& result);

// The ports command: one line per port found.
const char* PortStateName(PortState state);
std::string PortLine(const FoundPort& port);
std::string PortJson(const FoundPort& port);
