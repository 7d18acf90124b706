/*
 * These cases test WithFilterExtension on a path, a dialog wildcard and a chosen filter index.
 * With the script filter chosen, .scp is added to a name with no extension or with only a trailing
 * dot, and a dot in a folder name does not count. Another extension, the all-files filter, an
 * index past the filters, -1 or an empty path leave the path unchanged.
 */
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "window/filter_extension.h"

TEST(FilterExtension, ScriptFilterAddsItsExtensionToANameWithoutOne) {
    const wxString scripts = " files (*.scp)|*.scp";
    const wxString withAll = "Scripts (*.scp)|*.scp|All files (*.*)|*.*";
    const struct {
        const char* path;
        wxString wildcard;
        int filter;
        const char* saved;
    } cases[] = {
        {"/home/u/messung", scripts, 0, "/home/u/messung.scp"},
        {"/home/u/messung.scp", scripts, 0, "/home/u/messung.scp"},
        {"/home/u/messung.txt", scripts, 0, "/home/u/messung.txt"},  // the user's own
        {"/home/u/messung.", scripts, 0, "/home/u/messung.scp"},
        {"/home/u/v1.2/messung", scripts, 0, "/home/u/v1.2/messung.scp"},  // a dot in a folder
        {"/home/u/Prüfung", withAll, 0, "/home/u/Prüfung.scp"},
        {"/home/u/messung", withAll, 1, "/home/u/messung"},   // any file
        {"/home/u/messung", withAll, 2, "/home/u/messung"},   // no such filter
        {"/home/u/messung", scripts, -1, "/home/u/messung"},  // none chosen
        {"", scripts, 0, ""},
    };
    // Paths as the system writes them.
    const auto native = [](const char* path) {
        // Cases are written in UTF-8 with forward slashes, and both sides get native separators,
        // so one table serves every platform.
        wxString text = wxString::FromUTF8(path);
        text.Replace("/", wxString(wxFILE_SEP_PATH));
        return text;
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFilterExtension(native(c.path), c.wildcard, c.filter), native(c.saved))
            << c.path << " with filter " << c.filter;
}
