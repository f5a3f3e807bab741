#include "desktop/vdir/VdirFiles.h"

#include "base/SecureRandom.h"
#include "desktop/vdir/VdirError.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Platform::Desktop {

namespace {

constexpr std::size_t kMaxStemLength = 128;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

void FlushFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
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

// Writes `text` to a new hidden file in `folder`, flushed. Returns its name.
std::string WriteTemporary(const std::filesystem::path& folder, const std::string& text, mode_t mode) {
    std::string name = std::string(VdirFiles::TemporaryPrefix) + RandomHex(8) + ".tmp";
    std::filesystem::path path = folder / name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        throw VdirError("cannot create a file in " + folder.string() + ": " + ErrnoText(errno));
    }
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            throw VdirError("cannot write " + path.string() + ": " + ErrnoText(error));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int error = errno;
        ::unlink(path.c_str());
        throw VdirError("cannot flush " + path.string() + ": " + ErrnoText(error));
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
    std::string temporary = WriteTemporary(folder, text, 0644);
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
    mode_t mode = 0644;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    }
    std::string temporary = WriteTemporary(folder, text, mode);
    std::filesystem::path temporaryPath = folder / temporary;
    ::chmod(temporaryPath.c_str(), mode);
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
        throw VdirError("cannot delete " + target.string() + ": " + ErrnoText(errno));
    }
    FlushFolder(folder);
}

bool VdirFiles::ReadDescriptor(int fd, std::size_t sizeHint, std::string& out) {
    out.resize(sizeHint);
    std::size_t done = 0;
    while (true) {
        if (done == out.size()) {
            out.resize(out.size() + 4096); // the file may have grown since its size was taken
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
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

bool VdirFiles::ReadAll(const std::filesystem::path& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              ReadDescriptor(fd, static_cast<std::size_t>(info.st_size), out);
    ::close(fd);
    return ok;
}

} // namespace Talvorn::Platform::Desktop
