#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program_location.h"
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
        {"bin/orvex", here + "/bin"},
        {"./bin/orvex", here + "/./bin"},
        {"bin/missing", ""},  // names no file
        {"bin", ""},          // a directory is no program file
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectoryFromFirstWord(c.word), c.directory) << c.word;
}
