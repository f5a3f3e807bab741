/*
 * Forwards each virtual call straight to the system and leaves errno as that call set it. The
 * retrying helpers loop over the virtual Open and Fsync, so a derived class sees each attempt and
 * can provoke another by failing with EINTR.
 */
#include "platform/PosixSystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Platform {

int PosixSystemCalls::Open(const char* path, int flags, mode_t mode) {
    // The mode matters only when the flags can create a file, and the process umask may narrow it.
    return ::open(path, flags, mode);
}

ssize_t PosixSystemCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PosixSystemCalls::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int PosixSystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int PosixSystemCalls::Close(int fd) {
    return ::close(fd);
}

int PosixSystemCalls::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int PosixSystemCalls::Unlink(const char* path) {
    return ::unlink(path);
}

int PosixSystemCalls::Mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

int PosixSystemCalls::Rmdir(const char* path) {
    return ::rmdir(path);
}

int PosixSystemCalls::OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    // Any failure other than EINTR ends the loop, with errno still set for the caller to read.
    do {
        fd = Open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int PosixSystemCalls::FsyncRetrying(int fd) {
    int rc;
    do {
        rc = Fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Here the error is the return value itself, so a caller compares it with 0 instead of reading
    // errno.
    return rc == 0 ? 0 : errno;
}

PosixSystemCalls& PosixSystemCalls::Real() {
    // Holds no state, so one instance serves every thread.
    static PosixSystemCalls real;
    return real;
}

} // namespace Talvorn::Platform
