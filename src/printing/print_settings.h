#pragma once

class wxPrintData;

// The printer choices of the print dialog, kept from one print command to the next.
// The main window creates it and deletes it.
extern wxPrintData* PrintSettings;

// Whether the print command shows the print dialog. The toolkit's native dialog cannot
// be answered by a test, so tests print without it, straight into a file.
extern bool showPrintDialog;
