#pragma once

// FileSystem on a real POSIX disk: open/read/write loops that survive EINTR and short writes, O_CLOEXEC
// everywhere, fsync of written files and of directories. New files are created 0600 and folders 0700:
// the data directory holds a person's calendar and pay. A written file is always a new file, created
// without following links, so that nothing planted at its path can turn the write into one elsewhere.

#include "platform/FileSystem.h"
#include "platform/PosixSystemCalls.h"

namespace Talvorn::Platform {

class PosixFileSystem final : public FileSystem {
public:
    PosixFileSystem() : PosixFileSystem(PosixSystemCalls::Real()) {}
    // The calls that change the disk go through `calls`, which must outlive this object.
    explicit PosixFileSystem(PosixSystemCalls& calls) : m_Calls(calls) {}

    FsStatus ReadFile(const std::string& path, std::string& text) override;
    FsStatus WriteFile(const std::string& path, std::string_view text) override;
    FsStatus CopyFile(const std::string& from, const std::string& to) override;
    FsStatus RemoveFile(const std::string& path) override;
    FsStatus Rename(const std::string& from, const std::string& to) override;
    FsStatus SyncDirectory(const std::string& path) override;
    FsStatus CreateDirectories(const std::string& path) override;
    PathKind GetPathKind(const std::string& path) override;
    FsStatus ListDirectory(const std::string& path, std::vector<std::string>& names) override;
    FsStatus RemoveDirectory(const std::string& path) override;

private:
    PosixSystemCalls& m_Calls;
};

} // namespace Talvorn::Platform
