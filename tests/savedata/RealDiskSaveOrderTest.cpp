// The system calls a save makes on the real disk, in order. The simulated disk checks what a power loss at
// each step leaves behind; this checks that the real file system makes the flushes that analysis relies on:
// the temporary copy flushed before it replaces the current copy, the folder flushed after the rename.

#include "SaveTestSupport.h"
#include "platform/PosixFileSystem.h"
#include "platform/PosixSystemCalls.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "support/TemporaryDirectory.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Marrowgate::SaveData {
namespace {

using Talvorn::Platform::PosixSystemCalls;

// Makes the real calls and writes down each one, naming paths relative to `root` ("." for root itself).
// Consecutive writes to one file are one entry, since how the text is split into writes does not matter.
// Only the calls that change or flush the disk pass through here; reads and stats are not listed.
class RecordingCalls final : public PosixSystemCalls {
public:
    explicit RecordingCalls(std::string root) : m_Root(std::move(root)) {}

    std::vector<std::string> calls;

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = PosixSystemCalls::Open(path, flags, mode);
        Note("open " + Name(path), fd < 0);
        if (fd >= 0) {
            m_Open[fd] = Name(path);
        }
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        const ssize_t n = PosixSystemCalls::Write(fd, data, size);
        const std::string entry = "write " + m_Open[fd];
        if (calls.empty() || calls.back() != entry) {
            Note(entry, n < 0);
        }
        return n;
    }
    int Fsync(int fd) override {
        const int rc = PosixSystemCalls::Fsync(fd);
        Note("fsync " + m_Open[fd], rc != 0);
        return rc;
    }
    int Close(int fd) override {
        Note("close " + m_Open[fd], false);
        m_Open.erase(fd);
        return PosixSystemCalls::Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        const int rc = PosixSystemCalls::Rename(from, to);
        Note("rename " + Name(from) + " -> " + Name(to), rc != 0);
        return rc;
    }
    int Unlink(const char* path) override {
        const int rc = PosixSystemCalls::Unlink(path);
        Note("unlink " + Name(path), rc != 0);
        return rc;
    }
    int Mkdir(const char* path, mode_t mode) override {
        const int rc = PosixSystemCalls::Mkdir(path, mode);
        // The folders above the data folder already exist; trying to make them changes nothing.
        if (rc != 0 && errno == EEXIST) {
            return rc;
        }
        Note("mkdir " + Name(path), rc != 0);
        return rc;
    }

private:
    std::string Name(const std::string& path) const {
        if (path == m_Root) {
            return ".";
        }
        return path.rfind(m_Root + "/", 0) == 0 ? path.substr(m_Root.size() + 1) : path;
    }
    void Note(std::string entry, bool failed) {
        if (failed) {
            const int err = errno; // kept for the caller, who reads it after us
            entry += std::string(" failed: ") + std::strerror(err);
            errno = err;
        }
        calls.push_back(std::move(entry));
    }

    std::string m_Root;
    std::map<int, std::string> m_Open;
};

TEST(RealDiskSaveOrder, TheTemporaryCopyIsFlushedBeforeItReplacesTheCurrentOneAndTheFolderAfter) {
    struct Case {
        const char* what;
        bool folderExists;
        std::vector<const char*> before; // saves (and a stale temporary copy) made before the one recorded
        std::vector<std::string> calls;
    };
    const std::vector<std::string> writeTemp = {
        "open data/LocalData.tmp",
        "write data/LocalData.tmp",
        "fsync data/LocalData.tmp",
        "close data/LocalData.tmp",
    };
    const std::vector<std::string> replaceAndFlushFolder = {
        "rename data/LocalData.tmp -> data/LocalData.json",
        "open data",
        "fsync data",
        "close data",
    };
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const std::vector<std::string> backUp = {"rename data/LocalData.json -> data/LocalData.bak"};
    const Case cases[] = {
        {"first save, the data folder still missing",
         false,
         {},
         join({{"open data/LocalData.tmp failed: No such file or directory", "mkdir data", "open .",
                "fsync .", "close ."},
               writeTemp,
               replaceAndFlushFolder})},
        {"first save", true, {}, join({writeTemp, replaceAndFlushFolder})},
        {"a save over a saved file", true, {"save"}, join({writeTemp, backUp, replaceAndFlushFolder})},
        {"a save after one that stopped before its renames",
         true,
         {"save", "stale temporary copy"},
         join({{"unlink data/LocalData.tmp"}, writeTemp, backUp, replaceAndFlushFolder})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Talvorn::Testing::TemporaryDirectory scratch;
        const std::string root = scratch.path().string();
        RecordingCalls recorder(root);
        Talvorn::Platform::PosixFileSystem files(recorder);
        Talvorn::Platform::ScopedEnvironment env(files, root + "/data");
        if (c.folderExists) {
            ASSERT_TRUE(files.CreateDirectories(root + "/data"));
        }
        for (const std::string step : c.before) {
            if (step == "save") {
                ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, SaveDataTest::RecordText(1)).isSuccess());
            } else {
                ASSERT_TRUE(files.WriteFile(root + "/data/LocalData.tmp", "{\"note\":\"cut o"));
            }
        }
        recorder.calls.clear();

        const SafeJsonFileSaver saver(eSaveFile::LocalData, SaveDataTest::RecordText(2));
        EXPECT_EQ(saver.saveResult(), eSaveResult::Success);
        EXPECT_EQ(recorder.calls, c.calls);
    }
}

} // namespace
} // namespace Marrowgate::SaveData
