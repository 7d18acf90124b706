#pragma once

#include <wx/string.h>

// Values that start-up derives from the command line and the program's location;
// the rest of the program only reads them.
extern bool debugEnabled;      // "-d"
extern int gradientLook;       // 1: gradient tool bar, 0: classic ("-c")
extern wxString databasePath;  // tvk.db beside the program
extern wxString helpBookPath;  // help book of the chosen language beside the program
