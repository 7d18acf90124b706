#include "startup/data_location.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/version.h>

#include "app/debug_print.h"
#include "app/startup_values.h"

namespace {

const wxString kSep(wxFILE_SEP_PATH);

}  // namespace

wxString CatalogFileUnder(const wxString& prefix, const wxString& canonicalName,
                          const wxString& domain) {
    wxString names[] = {canonicalName, canonicalName.BeforeFirst('_')};
    const wxString file = domain + ".mo";
    for (const wxString& name : names) {
        if (name.empty())
            continue;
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
    // The toolkit's own texts (its file, print and help windows) have a catalog of their
    // own, from the system on Linux and beside the program on Windows.
    const char* const toolkitDomain =
        "wxstd-" wxSTRINGIZE(wxMAJOR_VERSION) "." wxSTRINGIZE(wxMINOR_VERSION);
    DebugPrint("toolkit catalog %s: %s\n", toolkitDomain,
               locale.IsLoaded(toolkitDomain) ? "loaded" : "none");
}
