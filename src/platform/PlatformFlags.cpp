/*
 * Routes the static accessors and the scoped override through one shared slot, whose factory
 * supplies default-constructed flags.
 */
#include "platform/PlatformFlags.h"

#include <utility>

namespace Talvorn::Platform {

namespace {

Base::ServiceSlot<const PlatformFlags>& CurrentFlags() {
    // Built on the first call, so it does not depend on the initialisation order of other globals.
    static Base::ServiceSlot<const PlatformFlags> slot(
        [] { return std::make_shared<const PlatformFlags>(); });
    return slot;
}

} // namespace

std::shared_ptr<const PlatformFlags> PlatformFlags::Current() {
    return CurrentFlags().Current();
}

void PlatformFlags::SetCurrent(std::shared_ptr<const PlatformFlags> flags) {
    CurrentFlags().SetCurrent(std::move(flags));
}

ScopedPlatformFlagsOverride::ScopedPlatformFlagsOverride(PlatformFlags flags)
    : ScopedOverride(CurrentFlags(), std::make_shared<const PlatformFlags>(flags)) {}

} // namespace Talvorn::Platform
