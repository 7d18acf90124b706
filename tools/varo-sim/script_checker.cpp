#include "script_checker.h"

#include <vector>

#include "text/ascii_bytes.h"

namespace {

ScriptFault Fault(size_t position, std::string message) {
    return ScriptFault{true, position, std::move(message)};
}

}  // namespace

ScriptFault CheckScript(std::string_view script, const std::unordered_set<std::string>& commands) {
    std::vector<size_t> openParens;
    std::vector<size_t> openIfs;
    size_t i = 0;
    while (i < script.size()) {
        const char c = script[i];
        if (c == '#') {
            while (i < script.size() && script[i] != '\n')
                ++i;
        } else if (c == '$' || IsAsciiDigit(c)) {
            ++i;
            while (i < script.size() &&
                   (IsNameByte(script[i]) || (IsAsciiDigit(c) && script[i] == '.')))
                ++i;
        } else if (IsAsciiLetter(c)) {
            const size_t start = i;
            while (i < script.size() && IsNameByte(script[i]))
                ++i;
            const std::string name(script.substr(start, i - start));
            if (name == "if") {
                openIfs.push_back(start);
            } else if (name == "else") {
                if (openIfs.empty())
                    return Fault(start, "else without if");
            } else if (name == "fi") {
                if (openIfs.empty())
                    return Fault(start, "fi without if");
                openIfs.pop_back();
            } else if (name != "and" && name != "or" && commands.count(name) == 0) {
                return Fault(start, "unknown command " + name);
            }
        } else {
            if (c == '(') {
                openParens.push_back(i);
            } else if (c == ')') {
                if (openParens.empty())
                    return Fault(i, "unbalanced parentheses");
                openParens.pop_back();
            }
            ++i;
        }
    }
    // Of the two kinds left open, the one that opened first is named.
    if (!openParens.empty() && (openIfs.empty() || openParens.front() < openIfs.front()))
        return Fault(openParens.front(), "unbalanced parentheses");
    if (!openIfs.empty())
        return Fault(openIfs.front(), "if without fi");
    return {};
}
