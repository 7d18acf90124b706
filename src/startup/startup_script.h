#pragma once

#include <string>

class MainFrame;

// Opens the script named on the command line in the new main window, as Open File
// would. A relative name is taken from the working directory; a file that cannot be
// read is reported and the window keeps its unnamed document. With `debugEnabled` ("-d")
// the trace names the document.
void OpenStartupScript(MainFrame* frame, const std::string& word, bool debugEnabled);
