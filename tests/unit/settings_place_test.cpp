#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_place.h"
#include "support/test_support.h"
#include "text/file_io.h"

TEST(SettingsPlace, WorkingDirectoryFileComesFirstThenTheUsersOwn) {
    const struct {
        bool workingFileExists;
        const char* userFile;
        const char* chosen;
    } kCases[] = {
        {true, "/home/u/.config/orvex/orvex.ini", "orvex.ini"},
        {false, "/home/u/.config/orvex/orvex.ini", "/home/u/.config/orvex/orvex.ini"},
        {false, "", "orvex.ini"},  // no home known: where it always was
        {true, "", "orvex.ini"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.userFile) + (c.workingFileExists ? " (working file)" : ""));
        EXPECT_EQ(ChooseSettingsFile(c.workingFileExists, c.userFile), c.chosen);
    }
}

TEST(SettingsPlace, UsersFileFollowsTheConfigurationFolderRule) {
    const struct {
        const char* xdgConfigHome;
        const char* home;
        const char* file;
    } kCases[] = {
        {nullptr, "/home/u", "/home/u/.config/orvex/orvex.ini"},
        {"/srv/conf", "/home/u", "/srv/conf/orvex/orvex.ini"},
        {"", "/home/u", "/home/u/.config/orvex/orvex.ini"},
        {"relative/conf", "/home/u", "/home/u/.config/orvex/orvex.ini"},  // ignored
        {"/srv/conf", nullptr, "/srv/conf/orvex/orvex.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.xdgConfigHome ? c.xdgConfigHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(XdgSettingsFile(c.xdgConfigHome, c.home), c.file);
    }
}

// The first save makes the folders of the user's file, also in a home named outside
// the ANSI code page, and the file reads back.
TEST(SettingsPlace, SaveMakesTheFoldersAndReadsBack) {
    TempDir dir;
    const std::string path = dir.File("J\xc3\xbcrgen \xce\xa9/AppData/Orvex/orvex.ini");
    ProgramSettings settings;
    settings.port = "com33";
    ASSERT_EQ(SaveSettingsFile(settings, path), 0);
    ProgramSettings read;
    ASSERT_EQ(ReadSettingsFile(read, path), 0);
    EXPECT_EQ(read.port, "com33");

    settings.port = "com34";
    ASSERT_EQ(SaveSettingsFile(settings, path), 0) << "the folders are there already";
    ASSERT_EQ(ReadSettingsFile(read, path), 0);
    EXPECT_EQ(read.port, "com34");

    // A folder that cannot be made (a file stands in its place) fails the save quietly.
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(dir.File("plain"), "x", error)) << error;
    EXPECT_NE(SaveSettingsFile(settings, dir.File("plain/orvex/orvex.ini")), 0);
}
