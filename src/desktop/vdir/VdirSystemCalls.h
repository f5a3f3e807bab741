#pragma once

// The system calls a calendar write makes (VdirFiles), behind an interface so that a test can make any of
// them fail the way a full disk, a failing device or a lost permission does. The real calls are current
// unless SetCurrent or ScopedVdirSystemCallsOverride chose others; the reading side calls the system
// directly.

#include "base/ServiceSlot.h"

#include <cstddef>
#include <memory>
#include <sys/types.h>

namespace Talvorn::Platform::Desktop {

class VdirSystemCalls {
public:
    virtual ~VdirSystemCalls() = default;

    // As open(2), write(2), fchmod(2), fsync(2) and close(2): the result, errno set on failure.
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fsync(int fd);
    virtual int Close(int fd);

    static std::shared_ptr<VdirSystemCalls> Current();
    // nullptr restores the real calls.
    static void SetCurrent(std::shared_ptr<VdirSystemCalls> calls);
};

// Installs other calls for the lifetime of the object and puts the previous ones back afterwards.
class ScopedVdirSystemCallsOverride : public Base::ServiceSlot<VdirSystemCalls>::ScopedOverride {
public:
    explicit ScopedVdirSystemCallsOverride(std::shared_ptr<VdirSystemCalls> calls);
};

} // namespace Talvorn::Platform::Desktop
