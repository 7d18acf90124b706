/*
 * Works out which catalog file the toolkit would load for a language. With "-d", it reports
 * through DebugPrint where the database, the help book and the catalogs were looked for, and
 * whether each one is there.
 */
#include "startup/data_location.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/version.h>

#include "platform/debug_print.h"
#include "window/startup_values.h"

namespace {

const wxString kSep(wxFILE_SEP_PATH);

}  // namespace

wxString CatalogFileUnder(const wxString& prefix, const wxString& canonicalName,
                          const wxString& domain) {
    // The full locale name comes first, then its language part: "de_DE" gives "de_DE", then "de".
    // A name without '_' is tried twice.
    wxString names[] = {canonicalName, canonicalName.BeforeFirst('_')};
    const wxString file = domain + ".mo";
    for (const wxString& name : names) {
        if (name.empty())
            continue;
        // For each name there are three places, the most specific first: "de_DE/LC_MESSAGES", then
        // "de_DE", then the prefix itself. The first file found is returned.
        for (const wxString& dir :
             {prefix + kSep + name + kSep + "LC_MESSAGES", prefix + kSep + name, prefix}) {
            if (wxFileExists(dir + kSep + file))
                return dir + kSep + file;
        }
    }
    return wxString();
}

void DebugPrintDataFiles(const StartupValues& values, const DataLocation& data,
                         const wxLocale& locale) {
    // Without "-d" nothing is looked up or printed.
    if (!values.debugEnabled)
        return;
    // A path that is not there is still printed, marked as missing.
    for (const wxString& path : {values.databasePath, values.helpBookPath})
        DebugPrint(true, "data file: %s%s\n", static_cast<const char*>(path.utf8_str()),
                   wxFileExists(path) ? "" : " (missing)");
    const wxString catalog =
        CatalogFileUnder(data.catalogPrefix, locale.GetCanonicalName(), "orvex");
    DebugPrint(true, "catalog: %s%s\n",
               static_cast<const char*>((catalog.empty() ? "none" : catalog).utf8_str()),
               locale.IsLoaded("orvex") ? "" : " (not loaded)");
    // The toolkit's own texts (its file, print and help windows) have a catalog of their
    // own, from the system on Linux and beside the program on Windows.
    const char* const toolkitDomain =
        "wxstd-" wxSTRINGIZE(wxMAJOR_VERSION) "." wxSTRINGIZE(wxMINOR_VERSION);
    // The domain is built from the toolkit's version macros at compile time, so version 3.2 gives
    // "wxstd-3.2".
    DebugPrint(true, "toolkit catalog %s: %s\n", toolkitDomain,
               locale.IsLoaded(toolkitDomain) ? "loaded" : "none");
}
