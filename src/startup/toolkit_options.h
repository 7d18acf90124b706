#pragma once

#include <vector>

// The window system's own options ("--display :1", "--name=x", "--g-fatal-warnings" ...)
// are taken out of the command line when the toolkit starts. Our options are read
// before that, so they are left out here the same way: none of them may be mistaken for
// our letters or for the script to open.
std::vector<char*> WithoutToolkitOptions(int argc, char* argv[]);
