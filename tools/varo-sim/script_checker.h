#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

// The simulated instrument's look at a script it was sent: the faults a real one reports
// before running a script, with the byte position it reports them at.
struct ScriptFault {
    bool found = false;
    size_t position = 0;  // byte offset in the script as received
    std::string message;  // no double quotes: it travels between them
};

// Finds the first of: a name that is neither a keyword nor a known command, a closing
// parenthesis without an opening one, an "else" or "fi" without an "if", and, at the end,
// the first parenthesis or "if" left open. Comments ("#" to the line end) and variables
// ("$name") are skipped.
ScriptFault CheckScript(std::string_view script, const std::unordered_set<std::string>& commands);
