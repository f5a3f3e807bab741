#pragma once

#include "boot/IBootInitializable.h"
#include "engine/ScreenObjectBase.h"

namespace Marrowgate::Boot {

// The first boot step: the app runs at 60 frames per second.
class BootApp : public Talvorn::Engine::ScreenObjectBase, public IBootInitializable {
public:
    static constexpr int kTargetFrameRate = 60;
    Talvorn::Engine::Step Initialize(BootInitializeContext& context) override;
};

} // namespace Marrowgate::Boot
