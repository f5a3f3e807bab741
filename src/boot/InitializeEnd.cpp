/*
 * Chooses the scene that follows the boot from the loaded IFirstBootSource's answer and starts
 * loading it, keeping the operation for callers.
 */
#include "boot/InitializeEnd.h"

#include "base/Log.h"
#include "boot/IFirstBootSource.h"
#include "engine/Runtime.h"

namespace Marrowgate::Boot {

void InitializeEnd::Start() {
    Talvorn::Base::Log::Info("Initialize End");
    m_Operation = GetRuntime().LoadSceneAsync(IsFirstBoot() ? kFirstSetupScene : kMainScene);
}

bool InitializeEnd::IsFirstBoot() const {
    if (const auto* source = GetRuntime().FindObjectOfType<IFirstBootSource>(true)) {
        return source->IsFirstBoot();
    }
    Talvorn::Base::Log::Warning("[InitializeEnd] No IFirstBootSource is loaded; going to \"Main\".");
    // Without a source the start counts as a later one, so FirstSetup is not loaded.
    return false;
}

} // namespace Marrowgate::Boot
