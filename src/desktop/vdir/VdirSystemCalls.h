#pragma once

// The system calls a calendar write makes (VdirFiles): the platform's, through a slot so that a test can make
// any of them fail the way a full disk, a failing device or a lost permission does. The real calls are
// current unless SetCurrent or ScopedVdirSystemCallsOverride chose others; the reading side calls the system
// directly.

#include "base/ServiceSlot.h"
#include "platform/PosixSystemCalls.h"

#include <memory>

namespace Talvorn::Platform::Desktop {

namespace VdirSystemCalls {
std::shared_ptr<PosixSystemCalls> Current();
// nullptr restores the real calls.
void SetCurrent(std::shared_ptr<PosixSystemCalls> calls);
} // namespace VdirSystemCalls

// Installs other calls for the lifetime of the object and puts the previous ones back afterwards.
class ScopedVdirSystemCallsOverride : public Base::ServiceSlot<PosixSystemCalls>::ScopedOverride {
public:
    explicit ScopedVdirSystemCallsOverride(std::shared_ptr<PosixSystemCalls> calls);
};

} // namespace Talvorn::Platform::Desktop
