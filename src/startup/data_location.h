#pragma once

#include <wx/string.h>

class wxLocale;
struct StartupValues;

// Where the program's data files lie: the command reference and the help books in
// `dataDir`, the message catalogs under `catalogPrefix`/<language>/LC_MESSAGES.
struct DataLocation {
    wxString dataDir;
    wxString catalogPrefix;
};

// A program directory that holds tvk.db is a complete program directory (the build
// directory); otherwise, when <dir>/../share/orvex exists, the program is an installed
// one and its data lie in ../share/orvex and ../share/locale. Both are found relative
// to the program, so an installed tree works from any prefix. When neither holds, the
// files are expected beside the program, so that messages name that place. The
// installed layout is the platform's: each platform has its own file for this.
DataLocation LocateData(const wxString& programDir);

// The catalog file the toolkit takes for `domain` under `prefix`, looked for in the
// toolkit's order (full locale name first, then the language alone); empty when none.
wxString CatalogFileUnder(const wxString& prefix, const wxString& canonicalName,
                          const wxString& domain);

// With "-d": where each data file was looked for and whether it is there, and which
// catalog file the language takes.
void DebugPrintDataFiles(const StartupValues& values, const DataLocation& data,
                         const wxLocale& locale);
