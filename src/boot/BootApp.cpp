/*
 * Hands the target frame rate to the runtime; co_return makes this a coroutine.
 */
#include "boot/BootApp.h"

#include "engine/Runtime.h"

namespace Marrowgate::Boot {

Talvorn::Engine::Step BootApp::Initialize(BootInitializeContext& /*context*/) {
    GetRuntime().SetTargetFrameRate(kTargetFrameRate);
    co_return;
}

} // namespace Marrowgate::Boot
