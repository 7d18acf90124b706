#pragma once

#include <wx/string.h>

// The directory that holds the program file, without a trailing separator, found
// from the first word of the command line. When that word does not lead to an
// existing file (started through PATH, say), the running program's own path is
// used instead, so the data files beside the program are still found.
wxString ExecutableDirectory(const wxString& firstWord);

// The same rule without the fallback: empty when the word names no file.
wxString DirectoryFromFirstWord(const wxString& firstWord);
