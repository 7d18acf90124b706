#pragma once

#include <wx/string.h>

// The program's version as the About box shows it.
extern const char kProgramVersion[];

// The About box's three lines, in the current language.
wxString AboutText();
