#pragma once

#include <wx/string.h>

// What start-up decided from the command line and the program's location, built once by
// the application object and handed to the main window, which passes on what its parts
// need. Nothing reads these from anywhere else.
struct StartupValues {
    bool debugEnabled = false;  // "-d": the trace is written
    int gradientLook = 1;       // 1: gradient tool bar, 0: classic ("-c")
    wxString databasePath;      // tvk.db beside the program
    wxString helpBookPath;      // help book of the chosen language beside the program
    // Whether the print command shows the print dialog. The toolkit's native dialog cannot
    // be answered by a test, so tests print without it, straight into a file.
    bool showPrintDialog = true;
};
