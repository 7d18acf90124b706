/*
 * POSIX tests of ReplaceFileContents and ReadWholeFile on temporary folders. A save must keep what
 * belongs to the file: mode, owner and group, extended attributes and hard links. It must also
 * write through symbolic links, and on failure it must leave the old text whole and no temporary
 * file behind. AsOtherUser runs a save as a second user to reach permission cases, and
 * FileSizeLimit makes writes stop short as a full disk would. Reading must refuse pipes, devices,
 * folders and files over a given size.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "support/other_user.h"
#include "support/test_support.h"
#include "text/file_io.h"

namespace {

// The struct is zero-initialized and the result of stat is ignored, so a failed call gives mode 0
// and inode 0 rather than leftover data.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st;
}

// Counts entries that are not directories; tests compare it with 1 to show that no temporary file
// was left beside the target.
int Files(const std::string& dir) {
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        entries += !e.is_directory();
    return entries;
}

// A file the other user owns and may write, in a folder they may not write to.
void LockFolderAround(const std::string& dir, const std::string& file) {
    // As root, the file is handed to kOtherUser so that mode 0644 lets that user write it, while
    // 0555 on the folder keeps them from creating a temporary file beside it.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherUser), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
}

// Ends a write at `limit` bytes, as a full disk would, for the lifetime of the object.
class FileSizeLimit {
  public:
    // SIGXFSZ is set to ignored first, so a write past the limit fails with an error instead of
    // ending the test process; only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The destructor puts back the old limit and handler, so the small limit lasts exactly as long
    // as the object's scope.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

  private:
    // Limit and handler in force before construction, restored by the destructor.
    struct rlimit saved;
    void (*previous)(int);
};

}  // namespace

TEST(FileIo, ReplaceKeepsPermissionsAndFollowsLinks) {
    TempDir dir;
    const std::string path = dir.File("script.scp");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The save goes through link.scp, so the target must get the new text and keep its mode 0640.
    ASSERT_EQ(symlink(path.c_str(), dir.File("link.scp").c_str()), 0);

    std::string error;
    ASSERT_TRUE(ReplaceFileContents(dir.File("link.scp"), "new text", error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "new text");
    struct stat st;
    // lstat rather than stat, so the link itself is examined and not the file it points to.
    ASSERT_EQ(lstat(dir.File("link.scp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link must stay a link";
    EXPECT_EQ(StatOf(path).st_mode & 0777, 0640u);
}

// A link whose file is not there yet (deleted, or made before the script) is saved
// through as well: the file appears where the link points, and the link stays.
TEST(FileIo, LinkToAFileNotYetThereMakesTheFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    // Targets are relative to the link's folder: direct.scp points into sub, and chained.scp
    // reaches the same file through direct.scp.
    ASSERT_EQ(symlink("sub/later.scp", dir.File("direct.scp").c_str()), 0);
    ASSERT_EQ(symlink("direct.scp", dir.File("chained.scp").c_str()), 0);

    std::string error;
    // After each run the target is deleted, so both the chained and the direct link start out
    // pointing at nothing.
    for (const char* name : {"chained.scp", "direct.scp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ReplaceFileContents(dir.File(name), name, error)) << error;
        EXPECT_EQ(ReadFileBytes(dir.File("sub/later.scp")), name);
        struct stat st;
        ASSERT_EQ(lstat(dir.File(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link must stay a link";
        ASSERT_EQ(unlink(dir.File("sub/later.scp").c_str()), 0);
    }

    // A loop of links names no file at all.
    ASSERT_EQ(symlink("loop-b", dir.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", dir.File("loop-b").c_str()), 0);
    // Resolving loop-a leads back to itself, so the save must fail with a message and leave the
    // link as it was.
    EXPECT_FALSE(ReplaceFileContents(dir.File("loop-a"), "x", error));
    EXPECT_FALSE(error.empty());
    struct stat st;
    ASSERT_EQ(lstat(dir.File("loop-a").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(FileIo, NewFileTakesTheCreationMask) {
    TempDir dir;
    // umask can only be read by setting it, so it is set to 0 and put back at once; a new file
    // should get 0666 minus the mask, for example 0644 under mask 022.
    const mode_t mask = umask(0);
    umask(mask);
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(dir.File("new.scp"), "x", error)) << error;
    EXPECT_EQ(StatOf(dir.File("new.scp")).st_mode & 0777, 0666u & ~mask);
    EXPECT_EQ(Files(dir.Path()), 1) << "no temporary file is left behind";
}

TEST(FileIo, ReplaceFailsCleanly) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplaceFileContents(dir.File("missing/dir/x.scp"), "x", error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // The temporary folder itself serves as a path that names a directory.
    EXPECT_FALSE(ReplaceFileContents(dir.Path(), "x", error));  // a directory
    EXPECT_FALSE(error.empty());
    error.clear();
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    // Opening a FIFO for writing blocks until a reader comes, so the pipe must be refused by its
    // type before any open would wait.
    EXPECT_FALSE(ReplaceFileContents(dir.File("pipe"), "x", error)) << "must not wait for a reader";
    EXPECT_EQ(error, "not a regular file");
}

TEST(FileIo, ReadOnlyFileIsNotReplaced) {
    TempDir dir;
    // The folder is open to everyone, so only the file's own 0444 mode can stop this save.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("locked.scp");
    WriteFileBytes(path, "keep");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The save runs through AsOtherUser and must fail with "keep" still in the file.
    const bool saved = AsOtherUser([&] {
        std::string error;
        return ReplaceFileContents(path, "new", error);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(path), "keep");
}

TEST(FileIo, ShortWriteLeavesOldFileWhole) {
    TempDir dir;
    const std::string path = dir.File("script.scp");
    const std::string old(4096, 'o');
    WriteFileBytes(path, old);
    std::string error;
    bool ok;
    {
        // The limit holds only inside this block: 5000 bytes stop at 1000, after which the 4096
        // old bytes must remain and the temporary file must be gone.
        FileSizeLimit limit(1000);
        ok = ReplaceFileContents(path, std::string(5000, 'n'), error);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(Files(dir.Path()), 1) << "no temporary file is left behind";
}

// Where no temporary file can be made beside it, the file is written in place.
TEST(FileIo, FileInAFolderTheUserMayNotWriteIsSavedInPlace) {
    TempDir dir;
    const std::string path = dir.File("script.scp");
    WriteFileBytes(path, "old text that is longer");
    LockFolderAround(dir.Path(), path);
    // An unchanged inode shows the file was rewritten in place and not swapped for a new one.
    const ino_t inode = StatOf(path).st_ino;
    EXPECT_TRUE(AsOtherUser([&] {
        std::string error;
        return ReplaceFileContents(path, "new", error);
    }));
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(StatOf(path).st_ino, inode);

    // In place, a write that cannot be completed is found before the old text is touched.
    const std::string old = ReadFileBytes(path);
    const bool saved = AsOtherUser([&] {
        // The limit is set inside the other user's function; 5000 bytes against 1000 must fail
        // while "new" stays untouched.
        FileSizeLimit limit(1000);
        std::string error;
        return ReplaceFileContents(path, std::string(5000, 'n'), error);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(path), old);
}

TEST(FileIo, HardLinkedFileStaysOneFile) {
    TempDir dir;
    const std::string path = dir.File("script.scp"), other = dir.File("other-name.scp");
    WriteFileBytes(path, "old");
    // Two names share one inode, so a save through one name must change what the other reads, with
    // the inode shared and the link count still 2.
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << error;
    EXPECT_EQ(ReadFileBytes(other), "new");
    EXPECT_EQ(StatOf(path).st_ino, StatOf(other).st_ino);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
}

TEST(FileIo, AnotherUsersFileKeepsItsOwnerAndGroup) {
    // Giving a file to another owner needs root, so other runs skip.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    const std::string path = dir.File("script.scp");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    std::string error;
    // After the save, the ids 12345 and 23456 and the mode 0664 must still be on the file that now
    // holds the new text.
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << error;
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(FileIo, ExtendedAttributesStayWithTheFile) {
    TempDir dir;
    const std::string path = dir.File("script.scp");
    WriteFileBytes(path, "old");
    if (setxattr(path.c_str(), "user.origin", "bench", 5, 0) != 0)
        GTEST_SKIP() << "the file system here keeps no extended attributes";
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(path, "new", error)) << error;
    char value[16] = {};
    // getxattr returns the value's length, 5 for "bench"; the zeroed buffer supplies the
    // terminator for the string comparison.
    EXPECT_EQ(getxattr(path.c_str(), "user.origin", value, sizeof value), 5);
    EXPECT_STREQ(value, "bench");
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(FileIo, ReadWholeFileReportsMissingFile) {
    TempDir dir;
    std::string bytes, error;
    EXPECT_FALSE(ReadWholeFile(dir.File("none"), bytes, error));
    EXPECT_FALSE(error.empty());
    // An explicit length of 3 keeps the NUL in the middle, so the read must not stop at a zero
    // byte.
    WriteFileBytes(dir.File("x"), std::string("a\0b", 3));
    ASSERT_TRUE(ReadWholeFile(dir.File("x"), bytes, error));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

// A named pipe would wait for a writer, a device like /dev/zero would never end.
TEST(FileIo, ReadRefusesWhatIsNoRegularFileAndTooLargeFiles) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    // The link to /dev/zero shows that the type is judged on the file the link points to.
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero").c_str()), 0);
    for (const char* name : {"pipe", "zero"}) {
        std::string bytes, error;
        EXPECT_FALSE(ReadWholeFile(dir.File(name), bytes, error)) << name;
        EXPECT_EQ(error, "not a regular file") << name;
    }
    std::string bytes, error;
    EXPECT_FALSE(ReadWholeFile(dir.Path(), bytes, error));

    WriteFileBytes(dir.File("big"), std::string(100, 'x'));
    // The last argument is a size limit: a 100-byte file is read at 100 and refused at 99, so a
    // file exactly at the limit is allowed.
    EXPECT_TRUE(ReadWholeFile(dir.File("big"), bytes, error, 100));
    EXPECT_FALSE(ReadWholeFile(dir.File("big"), bytes, error, 99));
    EXPECT_FALSE(error.empty());
}
