/*
 * Picks the build layout when tvk.db lies beside the program, and the installed layout under
 * ../share when that directory exists.
 */
#include "startup/data_location.h"

#include <wx/filefn.h>

namespace {

const wxString kSep(wxFILE_SEP_PATH);

// The directory above `dir`: the text before its last separator.
wxString Parent(const wxString& dir) {
    // A directory without any separator has no parent here, so the lookup turns into
    // "/share/orvex".
    const size_t cut = dir.find_last_of("/\\");
    return cut == wxString::npos ? wxString() : dir.substr(0, cut);
}

}  // namespace

DataLocation LocateData(const wxString& programDir) {
    // A tvk.db beside the program means the share tree is not looked at.
    if (!wxFileExists(programDir + kSep + "tvk.db")) {
        const wxString share = Parent(programDir) + kSep + "share";
        if (wxDirExists(share + kSep + "orvex"))
            return {share + kSep + "orvex", share + kSep + "locale"};
    }
    return {programDir, programDir};
}
