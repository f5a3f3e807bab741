#include "desktop/vdir/VdirFiles.h"

#include "base/SecureRandom.h"
#include "desktop/vdir/VdirError.h"
#include "desktop/vdir/VdirSystemCalls.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Platform::Desktop {

namespace {

constexpr std::size_t kMaxStemLength = 128;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Flushes the folder's entries (a new name, a rename, a removal) to the device. Throws VdirError: the
// change is then in place but may not survive a power cut, and the caller must not report it done.
void FlushFolder(const std::filesystem::path& folder) {
    std::shared_ptr<PosixSystemCalls> calls = VdirSystemCalls::Current();
    int fd = calls->OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        throw VdirError("cannot flush the folder " + folder.string() + ": " + ErrnoText(error));
    }
    int error = calls->FsyncRetrying(fd);
    calls->Close(fd);
    // Some file systems cannot flush a folder at all; there is nothing more to do there.
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        throw VdirError("cannot flush the folder " + folder.string() + ": " + ErrnoText(error));
    }
}

std::string RandomHex(std::size_t bytes) {
    std::array<std::uint8_t, 16> buffer{};
    Talvorn::Base::SecureRandom::Fill(std::span<std::uint8_t>(buffer.data(), std::min(bytes, buffer.size())));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < std::min(bytes, buffer.size()); ++i) {
        text.push_back(kHex[buffer[i] >> 4]);
        text.push_back(kHex[buffer[i] & 15]);
    }
    return text;
}

// Writes `text` to a new hidden file in `folder`, flushed, with exactly the permissions `exactMode` when
// given (else the default ones less the umask). Returns its name. Throws VdirError and leaves nothing
// behind when any step fails.
std::string WriteTemporary(const std::filesystem::path& folder, const std::string& text,
                           std::optional<mode_t> exactMode) {
    std::shared_ptr<PosixSystemCalls> calls = VdirSystemCalls::Current();
    std::string name = std::string(VdirFiles::TemporaryPrefix) + RandomHex(8) + ".tmp";
    std::filesystem::path path = folder / name;
    int fd =
        calls->OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exactMode.value_or(0644));
    if (fd < 0) {
        int error = errno;
        throw VdirError("cannot create a file in " + folder.string() + ": " + ErrnoText(error));
    }
    auto fail = [&](const char* what, int error) {
        calls->Close(fd);
        ::unlink(path.c_str());
        throw VdirError(std::string("cannot ") + what + " " + path.string() + ": " + ErrnoText(error));
    };
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = calls->Write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            fail("write", errno);
        }
        if (n == 0) {
            fail("write", EIO); // no progress and no error: the device takes no more
        }
        written += static_cast<std::size_t>(n);
    }
    if (exactMode && calls->Fchmod(fd, *exactMode) != 0) {
        fail("set the permissions of", errno);
    }
    if (int error = calls->FsyncRetrying(fd); error != 0) {
        fail("flush", error);
    }
    // EINTR from close still closes the descriptor on Linux, and the data is flushed already.
    if (calls->Close(fd) != 0 && errno != EINTR) {
        int error = errno;
        ::unlink(path.c_str());
        throw VdirError("cannot close " + path.string() + ": " + ErrnoText(error));
    }
    return name;
}

// FNV-1a over the text, twice with different seeds: a stable 128-bit name for unsafe identifiers.
std::string HashName(std::string_view text) {
    uint64_t a = 1469598103934665603ull;
    uint64_t b = 1099511628211ull ^ 0x9e3779b97f4a7c15ull;
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 0x100000001b3ull + 0x9e37;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buffer;
}

} // namespace

bool VdirFiles::IsSafeFileStem(std::string_view stem) {
    if (stem.empty() || stem.size() > kMaxStemLength || stem.front() == '.' || stem.front() == '-') {
        return false;
    }
    for (char c : stem) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == '+' || c == '@';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool VdirFiles::IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string VdirFiles::FileNameForUid(std::string_view uid) {
    std::string stem = IsSafeFileStem(uid) ? std::string(uid) : HashName(uid);
    return stem + std::string(Extension);
}

std::string VdirFiles::CreateNew(const std::filesystem::path& folder, const std::string& name,
                                 const std::string& text,
                                 const std::function<void(const std::string&)>& beforeCommit) {
    if (!IsPlainName(name)) {
        throw VdirError("not a file name: " + name);
    }
    std::string temporary = WriteTemporary(folder, text, std::nullopt);
    std::filesystem::path temporaryPath = folder / temporary;
    std::string stem = name.substr(0, name.size() - std::min(name.size(), Extension.size()));
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate =
            attempt == 0 ? name : stem + "-" + std::to_string(attempt) + std::string(Extension);
        if (beforeCommit) {
            beforeCommit(candidate);
        }
        // link() never replaces an existing file, unlike rename().
        if (::link(temporaryPath.c_str(), (folder / candidate).c_str()) == 0) {
            ::unlink(temporaryPath.c_str());
            FlushFolder(folder);
            return candidate;
        }
        if (errno != EEXIST) {
            int error = errno;
            ::unlink(temporaryPath.c_str());
            throw VdirError("cannot create " + (folder / candidate).string() + ": " + ErrnoText(error));
        }
    }
    ::unlink(temporaryPath.c_str());
    throw VdirError("no free file name for " + name + " in " + folder.string());
}

void VdirFiles::Replace(const std::filesystem::path& folder, const std::string& name,
                        const std::string& text) {
    if (!IsPlainName(name)) {
        throw VdirError("not a file name: " + name);
    }
    std::filesystem::path target = folder / name;
    // The permissions of the file being replaced, never those of a file that a link at its name points
    // to: the rename replaces the link, not that file.
    mode_t mode = 0644;
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    }
    std::string temporary = WriteTemporary(folder, text, mode);
    std::filesystem::path temporaryPath = folder / temporary;
    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temporaryPath.c_str());
        throw VdirError("cannot replace " + target.string() + ": " + ErrnoText(error));
    }
    FlushFolder(folder);
}

void VdirFiles::Remove(const std::filesystem::path& folder, const std::string& name) {
    if (!IsPlainName(name)) {
        throw VdirError("not a file name: " + name);
    }
    std::filesystem::path target = folder / name;
    if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
        int error = errno;
        throw VdirError("cannot delete " + target.string() + ": " + ErrnoText(error));
    }
    FlushFolder(folder);
}

int VdirFiles::OpenForReading(int folderFd, const char* name, struct stat& info, std::string& refusal) {
    refusal.clear();
    // O_NONBLOCK: opening a pipe would otherwise wait for a writer. Regular files ignore it.
    int fd;
    do {
        fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        int error = errno;
        if (error != ENOENT) {
            refusal = "cannot be opened: " + ErrnoText(error);
        }
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        refusal = "cannot be examined: " + ErrnoText(error);
    } else if (!S_ISREG(info.st_mode)) {
        refusal = "not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > MaxFileSize) {
        refusal = "larger than " + std::to_string(MaxFileSize / (1024 * 1024)) + " MB (" +
                  std::to_string(info.st_size) + " bytes)";
    }
    if (!refusal.empty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool VdirFiles::ReadDescriptor(int fd, std::size_t sizeHint, std::string& out, std::string& refusal) {
    out.resize(std::min(sizeHint, MaxFileSize));
    std::size_t done = 0;
    while (true) {
        if (done == out.size()) {
            if (done > MaxFileSize) {
                refusal = "larger than " + std::to_string(MaxFileSize / (1024 * 1024)) + " MB";
                return false;
            }
            out.resize(out.size() + 4096); // the file may have grown since its size was taken
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int error = errno;
            refusal = "cannot be read: " + ErrnoText(error);
            return false;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return true;
}

bool VdirFiles::ReadAll(const std::filesystem::path& path, std::string& out, std::string& refusal) {
    struct stat info {};
    int fd = OpenForReading(AT_FDCWD, path.c_str(), info, refusal);
    if (fd < 0) {
        return false;
    }
    bool ok = ReadDescriptor(fd, static_cast<std::size_t>(info.st_size), out, refusal);
    ::close(fd);
    return ok;
}

} // namespace Talvorn::Platform::Desktop
