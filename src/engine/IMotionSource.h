#pragma once

// An object that moves on its own for a while after the user let go (a wheel gliding into its band, a list
// coasting). What waits for the screen to come to rest (a script's "wait-idle") asks these.

namespace Talvorn::Engine {

class IMotionSource {
public:
    virtual ~IMotionSource() = default;
    virtual bool IsInMotion() const = 0;
};

} // namespace Talvorn::Engine
