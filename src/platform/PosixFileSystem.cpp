#include "platform/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Platform {

namespace {

// Closes the descriptor on every path out of a function; Close() reports the error when it matters.
class FileDescriptor {
public:
    FileDescriptor(PosixSystemCalls& calls, int fd) : m_Calls(calls), m_Fd(fd) {}
    ~FileDescriptor() {
        if (m_Fd >= 0) {
            m_Calls.Close(m_Fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_Fd; }
    // 0 or an errno. EINTR from close still closes the descriptor on Linux, so it is not an error.
    int Close() {
        const int fd = m_Fd;
        m_Fd = -1;
        if (m_Calls.Close(fd) != 0 && errno != EINTR) {
            return errno;
        }
        return 0;
    }

private:
    PosixSystemCalls& m_Calls;
    int m_Fd;
};

// Clears the way for a new file at `path`: whatever is there goes, as long as a plain open for writing
// would have been allowed to replace it. A link goes itself (unlink never touches what a link points to),
// and so does a hard link to some other file; a read-only file or a folder is left and reported, as
// opening it for writing would have reported it. A path that cannot be examined is left to the open.
int RemoveForNewFile(PosixSystemCalls& calls, const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return 0;
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (S_ISREG(info.st_mode) && ::access(path.c_str(), W_OK) != 0) {
        return errno;
    }
    if (calls.Unlink(path.c_str()) != 0 && errno != ENOENT) {
        return errno;
    }
    return 0;
}

} // namespace

FsStatus PosixFileSystem::ReadFile(const std::string& path, std::string& text) {
    text.clear();
    // O_NONBLOCK keeps a pipe at the path from hanging the app; regular files ignore it.
    FileDescriptor fd(m_Calls, m_Calls.OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        return FsStatus::FromErrno(errno, "open", path);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return FsStatus::FromErrno(errno, "stat", path);
    }
    if (S_ISDIR(info.st_mode)) {
        return FsStatus::FromErrno(EISDIR, "read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        return FsStatus::Error(EINVAL, fmt::format("read '{}': not a regular file", path));
    }
    std::string data;
    data.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FsStatus::FromErrno(errno, "read", path);
        }
        if (n == 0) {
            break;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    text = std::move(data);
    return FsStatus::Ok();
}

FsStatus PosixFileSystem::WriteFile(const std::string& path, std::string_view text) {
    // The file is made anew, exclusively and without following a link, rather than truncated in place: a
    // link (or a second name of another file) left at a temporary path would otherwise send the text,
    // and the truncation, into whatever it points at. Should something appear at the path between the
    // removal and the open, the open fails rather than write through it.
    if (const int err = RemoveForNewFile(m_Calls, path); err != 0) {
        return FsStatus::FromErrno(err, "open", path);
    }
    FileDescriptor fd(m_Calls, m_Calls.OpenRetrying(
                                   path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        return FsStatus::FromErrno(errno, "open", path);
    }
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = m_Calls.Write(fd.Get(), next, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FsStatus::FromErrno(errno, "write", path);
        }
        if (n == 0) {
            // No progress and no error: the device will not take more.
            return FsStatus::FromErrno(EIO, "write", path);
        }
        next += n;
        left -= static_cast<size_t>(n);
    }
    if (const int err = m_Calls.FsyncRetrying(fd.Get()); err != 0) {
        return FsStatus::FromErrno(err, "fsync", path);
    }
    if (const int err = fd.Close(); err != 0) {
        return FsStatus::FromErrno(err, "close", path);
    }
    return FsStatus::Ok();
}

FsStatus PosixFileSystem::CopyFile(const std::string& from, const std::string& to) {
    // Save files are small enough to copy through memory; this keeps one read and one durable write.
    std::string text;
    if (FsStatus status = ReadFile(from, text); !status) {
        return status;
    }
    return WriteFile(to, text);
}

FsStatus PosixFileSystem::RemoveFile(const std::string& path) {
    if (m_Calls.Unlink(path.c_str()) != 0) {
        return FsStatus::FromErrno(errno, "unlink", path);
    }
    return FsStatus::Ok();
}

FsStatus PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    if (m_Calls.Rename(from.c_str(), to.c_str()) != 0) {
        const int err = errno; // before formatting, which may allocate and touch errno
        return FsStatus::FromErrno(err, "rename", fmt::format("{}' -> '{}", from, to));
    }
    return FsStatus::Ok();
}

FsStatus PosixFileSystem::SyncDirectory(const std::string& path) {
    FileDescriptor fd(m_Calls, m_Calls.OpenRetrying(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return FsStatus::FromErrno(errno, "open", path);
    }
    if (const int err = m_Calls.FsyncRetrying(fd.Get()); err != 0) {
        // Some file systems cannot flush a directory at all; there is nothing more to do there.
        if (err != EINVAL && err != ENOTSUP) {
            return FsStatus::FromErrno(err, "fsync", path);
        }
    }
    return FsStatus::Ok();
}

FsStatus PosixFileSystem::CreateDirectories(const std::string& path) {
    if (path.empty()) {
        return FsStatus::Error(ENOENT, "mkdir '': empty path");
    }
    // Walk the prefixes "/a", "/a/b", ... so that every missing parent is made, then flushed into its parent.
    size_t end = 0;
    while (end != std::string::npos) {
        end = path.find('/', end + 1);
        const std::string prefix = path.substr(0, end);
        if (prefix.empty() || prefix.back() == '/') {
            continue;
        }
        if (m_Calls.Mkdir(prefix.c_str(), 0700) == 0) {
            if (FsStatus status = SyncDirectory(ParentDirectory(prefix)); !status) {
                return status;
            }
            continue;
        }
        const int err = errno;
        if (err != EEXIST) {
            return FsStatus::FromErrno(err, "mkdir", prefix);
        }
        struct stat info {};
        if (::stat(prefix.c_str(), &info) != 0) {
            return FsStatus::FromErrno(errno, "stat", prefix);
        }
        if (!S_ISDIR(info.st_mode)) {
            return FsStatus::FromErrno(ENOTDIR, "mkdir", prefix);
        }
    }
    return FsStatus::Ok();
}

PathKind PosixFileSystem::GetPathKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? PathKind::None : PathKind::Unknown;
    }
    if (S_ISREG(info.st_mode)) {
        return PathKind::File;
    }
    if (S_ISDIR(info.st_mode)) {
        return PathKind::Directory;
    }
    return PathKind::Other;
}

FsStatus PosixFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) {
        return FsStatus::FromErrno(errno, "opendir", path);
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
        errno = 0;
    }
    const int err = errno;
    ::closedir(folder);
    if (err != 0) {
        names.clear();
        return FsStatus::FromErrno(err, "readdir", path);
    }
    std::sort(names.begin(), names.end());
    return FsStatus::Ok();
}

FsStatus PosixFileSystem::RemoveDirectory(const std::string& path) {
    if (m_Calls.Rmdir(path.c_str()) != 0) {
        return FsStatus::FromErrno(errno, "rmdir", path);
    }
    return FsStatus::Ok();
}

} // namespace Talvorn::Platform
