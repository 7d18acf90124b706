#pragma once

#include <string>
#include <vector>

// The command line's words as UTF-8, the program's name first. On POSIX systems they
// are the words as given. On Windows they are read from the system's wide-character
// command line, because the narrow `argv` holds them in the ANSI code page, which
// loses every character outside it: a script named in Greek would not be found, and a
// file to be written would get a name of question marks.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The same words without the program's name: what a tool acts on.
std::vector<std::string> ArgumentsAfterName(int argc, char** argv);
