#include "startup/data_location.h"

// A Windows program directory holds everything: the program, tvk.db, the help books and
// the catalogs under <language>\LC_MESSAGES, whether it was installed or unpacked.
DataLocation LocateData(const wxString& programDir) {
    return {programDir, programDir};
}
