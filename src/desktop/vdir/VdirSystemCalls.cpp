#include "desktop/vdir/VdirSystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Talvorn::Platform::Desktop {

namespace {

Base::ServiceSlot<VdirSystemCalls>& CurrentCalls() {
    static Base::ServiceSlot<VdirSystemCalls> slot([] { return std::make_shared<VdirSystemCalls>(); });
    return slot;
}

} // namespace

int VdirSystemCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t VdirSystemCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int VdirSystemCalls::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int VdirSystemCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int VdirSystemCalls::Close(int fd) {
    return ::close(fd);
}

std::shared_ptr<VdirSystemCalls> VdirSystemCalls::Current() {
    return CurrentCalls().Current();
}

void VdirSystemCalls::SetCurrent(std::shared_ptr<VdirSystemCalls> calls) {
    CurrentCalls().SetCurrent(std::move(calls));
}

ScopedVdirSystemCallsOverride::ScopedVdirSystemCallsOverride(std::shared_ptr<VdirSystemCalls> calls)
    : ScopedOverride(CurrentCalls(), std::move(calls)) {}

} // namespace Talvorn::Platform::Desktop
