#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <filesystem>
#include <string>

#include "startup/program_location.h"
#include "support/test_support.h"

TEST(ProgramLocation, DirectoryFromTheFirstWord) {
    TempDir dir;
    ScopedCwd cwd(dir.Path());
    std::filesystem::create_directory("bin");
    WriteFileBytes("bin/orvex", "");
    const wxString here = wxString::FromUTF8(std::filesystem::current_path().string());
    const struct {
        const char* word;
        wxString directory;
    } cases[] = {
        {"/opt/orvex/orvex", "/opt/orvex"},  // absolute: taken as it is, no check
        {"\\tools\\orvex.exe", "\\tools"},
        {"C:\\Orvex\\orvex.exe", "C:\\Orvex"},
        {"C:orvex.exe", "C:."},
        // The working directory is joined with the system's separator.
        {"bin/orvex", here + wxFILE_SEP_PATH + "bin"},
        {"./bin/orvex", here + wxFILE_SEP_PATH + "./bin"},
        {"bin/missing", ""},  // names no file
        {"bin", ""},          // a directory is no program file
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectoryFromFirstWord(c.word), c.directory) << c.word;
}
