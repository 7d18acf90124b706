#pragma once

#include <wx/iconbndl.h>

// The program's icon in every size the desktop may ask for, with its transparent
// edges, so that title bars, task switchers and docks show the picture and not a
// square around it.
wxIconBundle ProgramIcons();
