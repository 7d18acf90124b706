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

// The first error of the script check that the instrument meets reading the script:
// an unknown name, a closing parenthesis without an opening one, an "else" or "fi"
// without an "if" as they come, then the first parenthesis or "if" left open. It is the
// editor's own check, so the editor marks exactly what the instrument refuses; the
// warnings are the editor's alone (the instrument runs such a script).
ScriptFault CheckScript(std::string_view script, const std::unordered_set<std::string>& commands);
