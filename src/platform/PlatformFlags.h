#pragma once

// What the app knows of the platform it runs on, for the few screen parts that exist on one platform
// only (an Android-only hint, a switch shown on one platform).
//
// Talvorn runs on Linux, in a desktop window, on Linux phones and headless; none of these is Android,
// so the default says "not Android". A port to Android would install its own flags at start; tests
// install them with ScopedPlatformFlagsOverride to see both sides.

#include "base/ServiceSlot.h"

#include <memory>

namespace Talvorn::Platform {

struct PlatformFlags {
    bool isAndroid = false;

    // The flags in force (the defaults unless some are installed).
    static std::shared_ptr<const PlatformFlags> Current();
    // nullptr restores the defaults.
    static void SetCurrent(std::shared_ptr<const PlatformFlags> flags);
};

// Installs flags for the lifetime of the object and puts the previous ones back afterwards.
class ScopedPlatformFlagsOverride : public Base::ServiceSlot<const PlatformFlags>::ScopedOverride {
public:
    explicit ScopedPlatformFlagsOverride(PlatformFlags flags);
};

} // namespace Talvorn::Platform
