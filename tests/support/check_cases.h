#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

// One table for the simulated instrument and the editor: for each script, where the
// instrument refuses it and with what message (or that it takes it). The editor must mark
// an error at that place; the simulated instrument must answer exactly so.
struct CheckCase {
    const char* name;
    const char* script;
    long refusedAt;  // -1: the instrument takes the script
    const char* message;
};

inline const std::unordered_set<std::string> kCheckCaseCommands = {"urms", "beep", "sin", "max",
                                                                   "cyclecount"};

inline const CheckCase kCheckCases[] = {
    {"clean", "$u = urms(1)\nif $u > 5 and cyclecount > 2\n beep(1)\nelse\n beep(2)\nfi\n", -1, ""},
    {"warnings only", "$n = cyclecount()\nbeep(1, 2)\n$a = urms(9) + $never\n", -1, ""},
    {"words in a comment", "# foo bar(\n$x = 2.50\n", -1, ""},
    {"unknown name", "$u = urms(1)\nfoo(2)\n", 13, "unknown command foo"},
    {"name in the wrong case", "$u = Urms(1)\n", 5, "unknown command Urms"},
    {"bare unknown name", "if first\nfi\n", 3, "unknown command first"},
    {"parenthesis left open", "$a = max(sin(1), 2\n", 8, "unbalanced parentheses"},
    {"parenthesis closed twice", "$a = 1)\n", 6, "unbalanced parentheses"},
    {"if left open", "beep(1)\nif $a > 1\n beep(2)\n", 8, "if without fi"},
    {"fi alone", "fi\n", 0, "fi without if"},
    {"else alone", "else\n", 0, "else without if"},
    {"the first opened of two left open", "if (\nfi\nif 1\n", 3, "unbalanced parentheses"},
    {"a later name before an open parenthesis", "beep(1\nfoo\n", 7, "unknown command foo"},
    {"a wrong name, a missing fi", "if urms(1) > 2\n boep(1)\n", 16, "unknown command boep"},
};
