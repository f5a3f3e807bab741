#pragma once

namespace Marrowgate::Boot {

// Knows whether this start is the app's first (no saved data was found). The central store
// implements it; InitializeEnd looks for the live screen object that does.
class IFirstBootSource {
public:
    virtual ~IFirstBootSource() = default;
    virtual bool IsFirstBoot() const = 0;
};

} // namespace Marrowgate::Boot
