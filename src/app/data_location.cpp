/*
 * Works out where the program's data files and translation catalogs live, and finds the catalog
 * file for a language under a given prefix. LocateData chooses between the executable's own
 * directory and a sibling "share" tree. CatalogFileUnder searches the catalog prefix that
 * LocateData returns. DebugPrintDataFiles reports, only when debugging is on, whether the
 * database, the help book and the catalog exist, and whether the locale loaded the catalog.
 */
#include "app/data_location.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include "app/debug_print.h"
#include "app/startup_values.h"

namespace {

const wxString kSep(wxFILE_SEP_PATH);

// The directory above `dir`: the text before its last separator.
wxString Parent(const wxString& dir) {
    // Both separators are accepted. For example, "/usr/bin" gives "/usr", and a path without any
    // separator gives an empty string.
    const size_t cut = dir.find_last_of("/\\");
    return cut == wxString::npos ? wxString() : dir.substr(0, cut);
}

}  // namespace

DataLocation LocateData(const wxString& programDir) {
    // The installed layout is tried only when tvk.db is not beside the program: for "/usr/bin" the
    // data comes from "/usr/share/orvex" and the catalogs from "/usr/share/locale", provided the
    // orvex directory exists.
    if (!wxFileExists(programDir + kSep + "tvk.db")) {
        const wxString share = Parent(programDir) + kSep + "share";
        if (wxDirExists(share + kSep + "orvex"))
            return {share + kSep + "orvex", share + kSep + "locale"};
    }
    return {programDir, programDir};
}

wxString CatalogFileUnder(const wxString& prefix, const wxString& canonicalName,
                          const wxString& domain) {
    // The full name is tried before its language part, so "de_DE" tries "de_DE" and then "de". A
    // name without '_' comes back whole from BeforeFirst and is tried twice.
    wxString names[] = {canonicalName, canonicalName.BeforeFirst('_')};
    const wxString file = domain + ".mo";
    for (const wxString& name : names) {
        if (name.empty())
            continue;
        // For each name, the LC_MESSAGES subdirectory is searched first, then the name's own
        // directory, then the bare prefix. The first existing file wins, and an empty string means
        // none was found.
        for (const wxString& dir :
             {prefix + kSep + name + kSep + "LC_MESSAGES", prefix + kSep + name, prefix}) {
            if (wxFileExists(dir + kSep + file))
                return dir + kSep + file;
        }
    }
    return wxString();
}

void DebugPrintDataFiles(const DataLocation& data, const wxLocale& locale) {
    if (!debugEnabled)
        return;
    for (const wxString& path : {databasePath, helpBookPath})
        DebugPrint("data file: %s%s\n", static_cast<const char*>(path.utf8_str()),
                   wxFileExists(path) ? "" : " (missing)");
    const wxString catalog =
        CatalogFileUnder(data.catalogPrefix, locale.GetCanonicalName(), "orvex");
    DebugPrint("catalog: %s%s\n",
               static_cast<const char*>((catalog.empty() ? "none" : catalog).utf8_str()),
               locale.IsLoaded("orvex") ? "" : " (not loaded)");
}
