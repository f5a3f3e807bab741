/*
 * Covers what PosixFileSystem does with things found on a real disk: permission bits, symbolic
 * links, pipes and read-only files. The tests set up such states with direct POSIX calls inside a
 * temporary folder, then check the returned status and what is left on disk. The last test needs
 * no disk and checks ParentDirectory on different path spellings.
 */
#include "platform/PosixFileSystem.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Platform {
namespace {

mode_t PermissionsOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits: a regular file with mode 0100600 gives 0600.
    return info.st_mode & 0777;
}

TEST(PosixFileSystem, NewFilesAndFoldersArePrivate) {
    Testing::TemporaryDirectory scratch;
    PosixFileSystem fs;
    ASSERT_TRUE(fs.CreateDirectories((scratch / "data/talvorn").string()));
    ASSERT_TRUE(fs.WriteFile((scratch / "data/talvorn/LocalData.json").string(), "{}"));
    ASSERT_TRUE(fs.CopyFile((scratch / "data/talvorn/LocalData.json").string(),
                            (scratch / "data/talvorn/LocalData.bak").string()));
    // Both levels were created by one call, so the parent is checked as well. Under the common
    // umask of 022, a plain 0777 would have ended up as 0755.
    EXPECT_EQ(PermissionsOf((scratch / "data").string()), 0700u);
    EXPECT_EQ(PermissionsOf((scratch / "data/talvorn").string()), 0700u);
    EXPECT_EQ(PermissionsOf((scratch / "data/talvorn/LocalData.json").string()), 0600u);
    EXPECT_EQ(PermissionsOf((scratch / "data/talvorn/LocalData.bak").string()), 0600u);
}

TEST(PosixFileSystem, RemoveTreeRemovesLinksWithoutFollowingThem) {
    Testing::TemporaryDirectory scratch;
    PosixFileSystem fs;
    ASSERT_TRUE(fs.CreateDirectories((scratch / "elsewhere").string()));
    ASSERT_TRUE(fs.WriteFile((scratch / "elsewhere/precious").string(), "mine"));
    ASSERT_TRUE(fs.CreateDirectories((scratch / "cache/assets").string()));
    const std::string folderLink = (scratch / "cache/assets/folder-link").string();
    const std::string fileLink = (scratch / "cache/assets/file-link").string();
    // Links to a folder and to a file, both outside the tree. A removal that walked through the
    // first would delete "precious".
    ASSERT_EQ(::symlink((scratch / "elsewhere").c_str(), folderLink.c_str()), 0);
    ASSERT_EQ(::symlink((scratch / "elsewhere/precious").c_str(), fileLink.c_str()), 0);

    ASSERT_TRUE(fs.RemoveTree((scratch / "cache/assets").string()));
    EXPECT_EQ(fs.GetPathKind((scratch / "cache/assets").string()), PathKind::None);
    std::string text;
    ASSERT_TRUE(fs.ReadFile((scratch / "elsewhere/precious").string(), text));
    EXPECT_EQ(text, "mine");
}

TEST(PosixFileSystem, APipeAtTheReadPathIsAnErrorNotAHang) {
    Testing::TemporaryDirectory scratch;
    PosixFileSystem fs;
    const std::string pipe = (scratch / "pipe").string();
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string text;
    const FsStatus read = fs.ReadFile(pipe, text);
    EXPECT_EQ(read.Code(), EINVAL) << read.Message();
    EXPECT_NE(read.Message().find(pipe), std::string::npos);
    EXPECT_EQ(fs.GetPathKind(pipe), PathKind::Other);
}

TEST(PosixFileSystem, AReadOnlyFileIsNotOverwritten) {
    // The superuser may write despite mode 0400, so the expected EACCES would not occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores file permissions";
    }
    Testing::TemporaryDirectory scratch;
    PosixFileSystem fs;
    std::string text;
    const std::string locked = (scratch / "locked.json").string();
    ASSERT_TRUE(fs.WriteFile(locked, "old"));
    ASSERT_EQ(::chmod(locked.c_str(), 0400), 0);
    const FsStatus write = fs.WriteFile(locked, "new");
    EXPECT_EQ(write.Code(), EACCES) << write.Message();
    ASSERT_TRUE(fs.ReadFile(locked, text));
    // The refused write must not have truncated the file. Swapping in a new file by rename would
    // not be stopped by mode 0400, because rename depends on the rights of the folder.
    EXPECT_EQ(text, "old");
}

TEST(ParentDirectory, OfPathShapes) {
    // A trailing or doubled slash does not count as a level, so "/a/b/" and "/a//b" both give
    // "/a". A bare name gives ".", and the root is its own parent.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.json", "/a/b"}, {"/c.json", "/"}, {"c.json", "."}, {"a/b", "a"},
        {"/a/b/", "/a"},         {"/a//b", "/a"},  {"/", "/"},
    };
    for (const auto& [path, parent] : cases) {
        EXPECT_EQ(ParentDirectory(path), parent) << path;
    }
}

} // namespace
} // namespace Talvorn::Platform
