// Files named in letters outside the ANSI code pages (Greek, Chinese beside German) are
// reached by every path the programs read and write them through. On Windows the
// narrow calls would turn those letters into question marks and miss the file; the
// test programs run without the manifest that makes UTF-8 the code page, so only the
// wide calls pass here.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "reference/command_database.h"
#include "reference/known_commands.h"
#include "support/test_support.h"
#include "text/file_io.h"

namespace {

namespace fs = std::filesystem;

const char kFolderName[] =
    "Pr\xc3\xbc"
    "f Ordner \xc2\xb5 \xce\xa9 \xe6\xb8\xac\xe5\xae\x9a";

// A fresh folder of that name; its path in UTF-8.
std::string MakeFolder(const TempDir& dir) {
    const std::string folder = dir.File(kFolderName);
    fs::create_directory(fs::u8path(folder));
    return folder;
}

TEST(NonAsciiNames, FileStartNewFilesAndRemoval) {
    TempDir dir;
    const std::string folder = MakeFolder(dir);
    const std::string path = folder + "/Messung \xce\xb1\xce\xb2.db";
    bool existed = true;
    std::string error;
    ASSERT_TRUE(CreateNewFile(path, existed, error)) << error;
    EXPECT_FALSE(existed);
    EXPECT_FALSE(CreateNewFile(path, existed, error)) << "an existing file is kept";
    EXPECT_TRUE(existed);

    ASSERT_TRUE(ReplaceFileContents(path, "0123456789", error)) << error;
    std::string start;
    ASSERT_TRUE(ReadFileStart(path, 4, start, error)) << error;
    EXPECT_EQ(start, "0123");
    ASSERT_TRUE(ReadFileStart(path, 64, start, error)) << error;
    EXPECT_EQ(start, "0123456789") << "a shorter file is read whole";
    EXPECT_FALSE(ReadFileStart(folder, 4, start, error)) << "a folder is no file";

    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(RemoveFile(path));
    EXPECT_FALSE(ReadFileStart(path, 4, start, error));
    EXPECT_FALSE(error.empty());
}

// The command reference opens there with either engine, as it must when the program is
// installed in such a folder.
TEST(NonAsciiNames, CommandReferenceOpensWithBothEngines) {
    TempDir dir;
    const std::string folder = MakeFolder(dir);
    const std::string current = folder + "/tvk.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(current.c_str(), &db), SQLITE_OK);  // SQLite takes UTF-8
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE normal(script TEXT, brief TEXT, syntax TEXT);"
                           "INSERT INTO normal VALUES('nonAsciiRange', 'b', 's');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> files = {current};
    const std::string fixture = std::string(ORVEX_FIXTURES_DIR) + "/legacy-db/basic.db";
    std::string bytes, error;
    if (ReadWholeFile(fixture, bytes, error)) {
        ASSERT_TRUE(ReplaceFileContents(folder + "/alt \xce\xa9.db", bytes, error)) << error;
        files.push_back(folder + "/alt \xce\xa9.db");
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        CommandDatabase database(file);
        ASSERT_TRUE(database.IsOpen());
        std::vector<std::string> names;
        ASSERT_TRUE(ReadCommandNames(database, names));
        EXPECT_FALSE(names.empty());
    }
}

}  // namespace
