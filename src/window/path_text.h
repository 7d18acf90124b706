#pragma once

#include <wx/string.h>

#include <string>

// File names cross between the toolkit's text and the byte strings that the file
// functions below the windows and the command line use. Those bytes are the system's
// own file-name bytes on POSIX systems and UTF-8 on Windows, where the file functions
// hand them to the wide-character calls; each platform has its own file for this.
std::string PathBytes(const wxString& path);
wxString PathText(const std::string& bytes);
