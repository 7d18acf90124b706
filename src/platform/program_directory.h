#pragma once

#include <string>

// The folder of the running program's own file (UTF-8, no trailing separator), where its
// data files are looked for; "." when the system does not say.
std::string ProgramDirectory();
