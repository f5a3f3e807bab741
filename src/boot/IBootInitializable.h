#pragma once

#include "boot/BootInitializeContext.h"
#include "engine/Step.h"

namespace Marrowgate::Boot {

// A service that takes part in the boot run. The boot run starts the returned step on the service
// object itself (so it stops if the service is destroyed) and waits until it has ended; a step that
// finishes without waiting costs no frame.
//
//     class Database : public Singleton<Database>, public IBootInitializable {
//     public:
//         Talvorn::Engine::Step Initialize(BootInitializeContext& context) override {
//             if (!Load()) { context.SetError("LocalData.json is unreadable"); }
//             co_return;
//         }
//     };
//
// The context lives as long as the boot run; do not keep the reference beyond the step. Failure is
// reported through context.SetError; an exception escaping the step, or the step being stopped
// because its service was destroyed, also fails the boot.
class IBootInitializable {
public:
    virtual ~IBootInitializable() = default;
    virtual Talvorn::Engine::Step Initialize(BootInitializeContext& context) = 0;
};

} // namespace Marrowgate::Boot
