#pragma once

// The system calls through which PosixFileSystem and the calendar folder's writer create, write, flush, move
// and remove files. Each method does exactly what the call of the same name does, errno included. A test
// derives from this class to see the order in which a real save makes the calls (or to fail one) while they
// still reach the disk.

#include <cstddef>
#include <sys/types.h>

namespace Talvorn::Platform {

class PosixSystemCalls {
public:
    virtual ~PosixSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);
    virtual int Rmdir(const char* path);

    // Open, again while a signal interrupts it (EINTR).
    int OpenRetrying(const char* path, int flags, mode_t mode = 0);
    // Fsync, again while a signal interrupts it: 0, or the errno of the failure.
    int FsyncRetrying(int fd);

    // The calls as the kernel answers them; what a PosixFileSystem uses unless it is given others.
    static PosixSystemCalls& Real();
};

} // namespace Talvorn::Platform
