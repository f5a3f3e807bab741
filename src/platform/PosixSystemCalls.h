#pragma once

// The system calls through which PosixFileSystem creates, writes, flushes, moves and removes files. Each
// method does exactly what the call of the same name does, errno included. A test derives from this class
// to see the order in which a real save makes the calls (or to fail one) while they still reach the disk.

#include <cstddef>
#include <sys/types.h>

namespace Talvorn::Platform {

class PosixSystemCalls {
public:
    virtual ~PosixSystemCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Mkdir(const char* path, mode_t mode);

    // The calls as the kernel answers them; what a PosixFileSystem uses unless it is given others.
    static PosixSystemCalls& Real();
};

} // namespace Talvorn::Platform
