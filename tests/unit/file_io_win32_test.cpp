/*
 * Windows tests of ReadWholeFile and ReplaceFileContents in a temporary folder. Reading must
 * return every byte unchanged and refuse folders, missing files, devices and files over a size
 * limit. Replacing must write both new and existing files, leave no extra file in the folder, keep
 * the hidden attribute, and refuse a read-only file while leaving its text in place.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/test_support.h"
#include "text/file_io.h"

namespace {

// Each byte becomes one wide character, which gives the right wide path for ASCII text.
std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

}  // namespace

TEST(FileIoWindows, ReadsEveryByteAndRefusesWhatIsNoFile) {
    TempDir dir;
    // The length 14 keeps the NUL byte; CR LF, 0xFF and Ctrl-Z (0x1A) check that nothing is
    // translated or read as an end of text.
    const std::string bytes("line\r\n\x00\xff\x1a end", 14);
    WriteFileBytes(dir.File("a.scp"), bytes);
    std::string read, error;
    ASSERT_TRUE(ReadWholeFile(dir.File("a.scp"), read, error)) << error;
    EXPECT_EQ(read, bytes);

    // A limit one byte below the file's size must fail and report why.
    EXPECT_FALSE(ReadWholeFile(dir.File("a.scp"), read, error, bytes.size() - 1));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ReadWholeFile(dir.Path(), read, error));  // a folder
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ReadWholeFile(dir.File("missing.scp"), read, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // NUL is the Windows null device, and it must be refused as no regular file.
    EXPECT_FALSE(ReadWholeFile("NUL", read, error));  // a device
    EXPECT_EQ(error, "not a regular file");
}

TEST(FileIoWindows, ReplaceWritesNewAndExistingFilesAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(dir.File("new.scp"), "first", error)) << error;
    EXPECT_EQ(ReadFileBytes(dir.File("new.scp")), "first");
    ASSERT_TRUE(ReplaceFileContents(dir.File("new.scp"), "second, longer", error)) << error;
    EXPECT_EQ(ReadFileBytes(dir.File("new.scp")), "second, longer");
    ASSERT_TRUE(ReplaceFileContents(dir.File("new.scp"), "", error)) << error;
    EXPECT_EQ(ReadFileBytes(dir.File("new.scp")), "");

    // Counts entries that are not folders; after three saves only new.scp may remain.
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Wide(dir.File("*")).c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int files = 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++files;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_EQ(files, 1);
}

TEST(FileIoWindows, ReplaceKeepsTheFilesAttributesAndRefusesReadOnlyFiles) {
    TempDir dir;
    const std::string hidden = dir.File("hidden.scp");
    WriteFileBytes(hidden, "old");
    ASSERT_TRUE(SetFileAttributesW(Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(hidden, "new", error)) << error;
    EXPECT_EQ(ReadFileBytes(hidden), "new");
    EXPECT_TRUE(GetFileAttributesW(Wide(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const std::string locked = dir.File("locked.scp");
    WriteFileBytes(locked, "old");
    ASSERT_TRUE(SetFileAttributesW(Wide(locked).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ReplaceFileContents(locked, "new", error));
    EXPECT_FALSE(error.empty());
    SetFileAttributesW(Wide(locked).c_str(), FILE_ATTRIBUTE_NORMAL);
    // The refused save must have left the old text in place.
    EXPECT_EQ(ReadFileBytes(locked), "old");
}

TEST(FileIoWindows, ReplaceFailsCleanly) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplaceFileContents(dir.File("missing/dir/x.scp"), "x", error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ReplaceFileContents(dir.Path(), "x", error));  // a folder
    EXPECT_FALSE(error.empty());
}
