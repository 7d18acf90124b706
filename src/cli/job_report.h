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

// "dropped 212 bytes left over from an earlier exchange"
std::string DroppedBytesText(size_t bytes);
// "a late answer came after the wait and was dropped (15 bytes)"
std::string LateAnswerText(size_t bytes);

// The ports command: one line per port found.
const char* PortStateName(PortState state);
// The state in words, with the system's reason where it adds to them.
std::string PortStateText(const FoundPort& port);
std::string PortLine(const FoundPort& port);
std::string PortJson(const FoundPort& port);
