#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "text/file_io.h"

TEST(FileIo, ReplaceKeepsPermissionsAndFollowsLinks) {
    TempDir dir;
    const std::string path = dir.File("script.scp");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(symlink(path.c_str(), dir.File("link.scp").c_str()), 0);

    std::string error;
    ASSERT_TRUE(ReplaceFileContents(dir.File("link.scp"), "new text", error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "new text");
    struct stat st;
    ASSERT_EQ(lstat(dir.File("link.scp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link must stay a link";
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileIo, ReplaceFailsCleanly) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplaceFileContents(dir.File("missing/dir/x.scp"), "x", error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ReplaceFileContents(dir.Path(), "x", error));  // a directory
    EXPECT_FALSE(error.empty());
}

TEST(FileIo, ReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TempDir dir;
    const std::string path = dir.File("locked.scp");
    WriteFileBytes(path, "keep");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(ReplaceFileContents(path, "new", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(path), "keep");
}

TEST(FileIo, ShortWriteLeavesOldFileWhole) {
    TempDir dir;
    const std::string path = dir.File("script.scp");
    const std::string old(4096, 'o');
    WriteFileBytes(path, old);

    // A file size limit makes the write stop short, as a full disk would.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = ReplaceFileContents(path, std::string(5000, 'n'), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(path), old);
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        entries += !e.is_directory();
    EXPECT_EQ(entries, 1);
}

TEST(FileIo, ReadWholeFileReportsMissingFile) {
    TempDir dir;
    std::string bytes, error;
    EXPECT_FALSE(ReadWholeFile(dir.File("none"), bytes, error));
    EXPECT_FALSE(error.empty());
    WriteFileBytes(dir.File("x"), std::string("a\0b", 3));
    ASSERT_TRUE(ReadWholeFile(dir.File("x"), bytes, error));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}
