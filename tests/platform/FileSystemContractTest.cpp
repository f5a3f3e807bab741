// The same expectations run against the real disk and the simulated one: the simulator is the oracle of
// the crash tests, so it must fail where a POSIX disk fails, with the same codes.

#include "platform/PosixFileSystem.h"
#include "support/TemporaryDirectory.h"
#include "testing/SimulatedFileSystem.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Talvorn::Platform {
namespace {

// One file system to test, together with the folder that tests may write in. The root string is
// just a name: on the real disk the folder exists as long as scratch does, so both have to stay in
// the same object.
struct Disk {
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<Testing::TemporaryDirectory> scratch; // only for the real disk
    std::string root;
};

using DiskFactory = Disk (*)();

Disk RealDisk() {
    Disk disk{std::make_unique<PosixFileSystem>(), std::make_unique<Testing::TemporaryDirectory>(), {}};
    disk.root = disk.scratch->path().string();
    return disk;
}

Disk SimulatedDisk() {
    auto files = std::make_unique<SimulatedFileSystem>();
    // The root has to exist before any test runs, because writing into a missing folder fails with
    // ENOENT.
    EXPECT_TRUE(files->CreateDirectories("/scratch"));
    return Disk{std::move(files), nullptr, "/scratch"};
}

// GoogleTest builds a new fixture for each test and disk, and SetUp calls the factory passed as
// the parameter, so tests start with an empty root and cannot see each other's files.
class FileSystemContract : public ::testing::TestWithParam<DiskFactory> {
protected:
    void SetUp() override { m_Disk = GetParam()(); }
    FileSystem& fs() { return *m_Disk.files; }
    std::string At(const std::string& name) const { return m_Disk.root + "/" + name; }
    std::string Read(const std::string& path) {
        std::string text;
        // EXPECT rather than ASSERT, because the ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(fs().ReadFile(path, text)) << path;
        return text;
    }

    Disk m_Disk;
};

TEST_P(FileSystemContract, WriteReadsBackExactBytesAndOverwriteTruncates) {
    const std::string path = At("a.json");
    // Gives 204800 bytes, with a NUL at index 100 to catch code that treats content as a C string
    // and multi-byte text at the end to catch a lost tail.
    std::string big(200 * 1024, 'x'); // several read chunks
    big[100] = '\0';
    big += "終わり";
    ASSERT_TRUE(fs().WriteFile(path, big));
    EXPECT_EQ(Read(path), big);

    // Without truncation the long tail of the first write would still follow these five bytes.
    ASSERT_TRUE(fs().WriteFile(path, "short"));
    EXPECT_EQ(Read(path), "short");
    // Writing nothing still leaves a file behind, now empty.
    ASSERT_TRUE(fs().WriteFile(path, ""));
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(fs().GetPathKind(path), PathKind::File);
}

TEST_P(FileSystemContract, CopyOverwritesAndRenameReplacesAtomically) {
    ASSERT_TRUE(fs().WriteFile(At("a"), "new"));
    // Longer than the source on purpose: a copy that did not truncate would leave "newer and
    // longer".
    ASSERT_TRUE(fs().WriteFile(At("b"), "older and longer"));
    ASSERT_TRUE(fs().CopyFile(At("a"), At("b")));
    EXPECT_EQ(Read(At("b")), "new");
    EXPECT_EQ(Read(At("a")), "new");

    ASSERT_TRUE(fs().WriteFile(At("c"), "replacement"));
    ASSERT_TRUE(fs().Rename(At("c"), At("a")));
    EXPECT_EQ(Read(At("a")), "replacement");
    EXPECT_FALSE(fs().Exists(At("c")));

    ASSERT_TRUE(fs().RemoveFile(At("a")));
    EXPECT_EQ(fs().GetPathKind(At("a")), PathKind::None);
}

TEST_P(FileSystemContract, FailuresCarryErrnoAndNameThePath) {
    ASSERT_TRUE(fs().CreateDirectories(At("folder")));
    ASSERT_TRUE(fs().WriteFile(At("file"), "keep"));
    // Filled beforehand so that the check after the loop can tell a cleared string from an
    // untouched one.
    std::string text = "stale";

    struct Case {
        const char* what;
        FsStatus status;
        int code;
        std::string path;
    };
    // The calls run here, in row order, while the table is being built, and the loop below merely
    // inspects the stored statuses. Rows share the same folder and file, so a new row must leave
    // both in place. The last column is the path the message must name, which for two-path calls
    // is the one at fault: the source when it is missing, the target when it is a folder. For
    // "file/sub" it is "file", the part that blocks the way.
    const Case cases[] = {
        {"read missing", fs().ReadFile(At("missing"), text), ENOENT, At("missing")},
        {"read folder", fs().ReadFile(At("folder"), text), EISDIR, At("folder")},
        {"write over folder", fs().WriteFile(At("folder"), "x"), EISDIR, At("folder")},
        {"write in missing folder", fs().WriteFile(At("no/such"), "x"), ENOENT, At("no/such")},
        {"write under a file", fs().WriteFile(At("file/child"), "x"), ENOTDIR, At("file/child")},
        {"copy missing", fs().CopyFile(At("missing"), At("file")), ENOENT, At("missing")},
        {"copy folder", fs().CopyFile(At("folder"), At("copy")), EISDIR, At("folder")},
        {"copy onto folder", fs().CopyFile(At("file"), At("folder")), EISDIR, At("folder")},
        {"remove missing", fs().RemoveFile(At("missing")), ENOENT, At("missing")},
        {"remove folder", fs().RemoveFile(At("folder")), EISDIR, At("folder")},
        {"rename missing", fs().Rename(At("missing"), At("x")), ENOENT, At("missing")},
        {"rename onto folder", fs().Rename(At("file"), At("folder")), EISDIR, At("folder")},
        {"sync missing folder", fs().SyncDirectory(At("missing")), ENOENT, At("missing")},
        {"mkdir over a file", fs().CreateDirectories(At("file/sub")), ENOTDIR, At("file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.status.IsOk());
        EXPECT_EQ(c.status.Code(), c.code) << c.status.Message();
        EXPECT_NE(c.status.Message().find(c.path), std::string::npos) << c.status.Message();
    }
    EXPECT_EQ(text, "") << "a failed read leaves no stale text behind";
    EXPECT_EQ(Read(At("file")), "keep") << "failed copies from a missing source leave the target alone";
}

TEST_P(FileSystemContract, DirectoriesAndPathKinds) {
    ASSERT_TRUE(fs().CreateDirectories(At("x/y/z")));
    ASSERT_TRUE(fs().CreateDirectories(At("x/y/z"))) << "an existing folder is fine";
    ASSERT_TRUE(fs().SyncDirectory(At("x/y")));
    ASSERT_TRUE(fs().WriteFile(At("x/y/z/f"), "1"));

    EXPECT_EQ(fs().GetPathKind(At("x/y/z")), PathKind::Directory);
    EXPECT_EQ(fs().GetPathKind(At("x/y/z/f")), PathKind::File);
    // A path that runs through a file counts as nothing there, although writing to such a path
    // gives ENOTDIR.
    EXPECT_EQ(fs().GetPathKind(At("x/y/z/f/under-a-file")), PathKind::None);
    EXPECT_EQ(fs().GetPathKind(At("nothing")), PathKind::None);
    EXPECT_TRUE(fs().Exists(At("x/y/z"))) << "a folder at a path counts as something being there";
    EXPECT_FALSE(fs().IsFile(At("x/y/z")));
    EXPECT_TRUE(fs().IsDirectory(At("x")));
}

TEST_P(FileSystemContract, FoldersListSortedAndOnlyAnEmptyOneIsRemoved) {
    ASSERT_TRUE(fs().CreateDirectories(At("tree/inner")));
    ASSERT_TRUE(fs().WriteFile(At("tree/b.json"), "b"));
    ASSERT_TRUE(fs().WriteFile(At("tree/a.json"), "a"));
    // The old entry must vanish, as listing replaces the vector instead of appending to it.
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(fs().ListDirectory(At("tree"), names));
    // Bare names in sorted order, files and folders mixed, although b.json was written before
    // a.json.
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.json", "inner"}));

    EXPECT_EQ(fs().ListDirectory(At("missing"), names).Code(), ENOENT);
    // A failed listing empties the vector too, so callers cannot mistake the previous names for a
    // result.
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(fs().ListDirectory(At("tree/a.json"), names).Code(), ENOTDIR);
    // The refusal must leave the tree whole, since the lines below still use a.json and inner.
    EXPECT_EQ(fs().RemoveDirectory(At("tree")).Code(), ENOTEMPTY);
    EXPECT_EQ(fs().RemoveDirectory(At("tree/a.json")).Code(), ENOTDIR);
    EXPECT_EQ(fs().RemoveDirectory(At("missing")).Code(), ENOENT);
    ASSERT_TRUE(fs().RemoveDirectory(At("tree/inner")));
    EXPECT_FALSE(fs().Exists(At("tree/inner")));
}

TEST_P(FileSystemContract, RemoveTreeTakesAFolderWithEverythingInItOrOneFile) {
    ASSERT_TRUE(fs().CreateDirectories(At("cache/assets/deep/deeper")));
    ASSERT_TRUE(fs().WriteFile(At("cache/assets/sheet.png"), "png"));
    ASSERT_TRUE(fs().WriteFile(At("cache/assets/deep/deeper/part"), "part"));
    // A sibling of the removed folder, there to show that removal stays inside the given path.
    ASSERT_TRUE(fs().WriteFile(At("cache/keep"), "keep"));

    ASSERT_TRUE(fs().RemoveTree(At("cache/assets")));
    EXPECT_EQ(fs().GetPathKind(At("cache/assets")), PathKind::None);
    EXPECT_EQ(Read(At("cache/keep")), "keep");
    // Nothing there is nothing to do.
    EXPECT_TRUE(fs().RemoveTree(At("cache/assets")));
    // The same call accepts a plain file. Unlike RemoveFile and RemoveDirectory, it also succeeds
    // when the path is missing.
    ASSERT_TRUE(fs().RemoveTree(At("cache/keep")));
    EXPECT_FALSE(fs().Exists(At("cache/keep")));
}

// The names follow the order of the values, with index 0 being RealDisk, so reordering or adding a
// disk means changing the lambda too. GoogleTest requires the names to be unique.
INSTANTIATE_TEST_SUITE_P(Disks, FileSystemContract, ::testing::Values(&RealDisk, &SimulatedDisk),
                         [](const auto& info) { return info.index == 0 ? "Posix" : "Simulated"; });

} // namespace
} // namespace Talvorn::Platform
