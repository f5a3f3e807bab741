/*
 * Keeps one process-wide slot of system calls, through which the getter, the setter and the scoped
 * override all go.
 */
#include "desktop/vdir/VdirSystemCalls.h"

#include <utility>

namespace Talvorn::Platform::Desktop {

namespace {

Base::ServiceSlot<PosixSystemCalls>& CurrentCalls() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static Base::ServiceSlot<PosixSystemCalls> slot([] { return std::make_shared<PosixSystemCalls>(); });
    return slot;
}

} // namespace

std::shared_ptr<PosixSystemCalls> VdirSystemCalls::Current() {
    return CurrentCalls().Current();
}

void VdirSystemCalls::SetCurrent(std::shared_ptr<PosixSystemCalls> calls) {
    CurrentCalls().SetCurrent(std::move(calls));
}

ScopedVdirSystemCallsOverride::ScopedVdirSystemCallsOverride(std::shared_ptr<PosixSystemCalls> calls)
    : ScopedOverride(CurrentCalls(), std::move(calls)) {}

} // namespace Talvorn::Platform::Desktop
