#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <filesystem>

#include "startup/data_location.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A path below `root` as the system writes it: the catalog search joins with its own
// separator.
wxString Below(const wxString& root, wxString relative) {
    relative.Replace("/", wxString(wxFILE_SEP_PATH));
    return root + wxFILE_SEP_PATH + relative;
}

}  // namespace

TEST(DataLocation, BuildDirectoryOrInstalledTree) {
    TempDir dir;
    const wxString root = wxString::FromUTF8(dir.Path());
    fs::create_directories(dir.File("build"));
    WriteFileBytes(dir.File("build/tvk.db"), "");
    fs::create_directories(dir.File("usr/bin"));
    fs::create_directories(dir.File("usr/share/orvex"));
    fs::create_directories(dir.File("both/bin"));
    fs::create_directories(dir.File("both/share/orvex"));
    WriteFileBytes(dir.File("both/bin/tvk.db"), "");
    fs::create_directories(dir.File("bare/bin"));

    const struct {
        const char* programDir;
        wxString dataDir, catalogPrefix;
    } cases[] = {
#ifdef _WIN32
        // A Windows program directory holds everything, installed or not.
        {"/build", root + "/build", root + "/build"},
        {"/usr/bin", root + "/usr/bin", root + "/usr/bin"},
        {"/both/bin", root + "/both/bin", root + "/both/bin"},
        {"/bare/bin", root + "/bare/bin", root + "/bare/bin"},
#else
        {"/build", root + "/build", root + "/build"},
        {"/usr/bin", root + "/usr/share/orvex", root + "/usr/share/locale"},
        // A build directory inside a tree that also holds an installed copy keeps its own.
        {"/both/bin", root + "/both/bin", root + "/both/bin"},
        // Nothing anywhere: messages then name the place beside the program.
        {"/bare/bin", root + "/bare/bin", root + "/bare/bin"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programDir);
        const DataLocation found = LocateData(root + c.programDir);
        EXPECT_EQ(found.dataDir, c.dataDir);
        EXPECT_EQ(found.catalogPrefix, c.catalogPrefix);
    }
}

TEST(DataLocation, CatalogFileInTheToolkitsOrder) {
    TempDir dir;
    const wxString root = wxString::FromUTF8(dir.Path());
    EXPECT_EQ(CatalogFileUnder(root, "de_DE", "orvex"), "");
    fs::create_directories(dir.File("de/LC_MESSAGES"));
    WriteFileBytes(dir.File("de/LC_MESSAGES/orvex.mo"), "");
    EXPECT_EQ(CatalogFileUnder(root, "de_DE", "orvex"), Below(root, "de/LC_MESSAGES/orvex.mo"));
    EXPECT_EQ(CatalogFileUnder(root, "en_GB", "orvex"), "");
    fs::create_directories(dir.File("de_DE"));
    WriteFileBytes(dir.File("de_DE/orvex.mo"), "");
    EXPECT_EQ(CatalogFileUnder(root, "de_DE", "orvex"), Below(root, "de_DE/orvex.mo"))
        << "the full locale name comes before the language alone";
}
