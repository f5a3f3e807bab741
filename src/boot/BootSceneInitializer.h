#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/Step.h"
#include "engine/StepHandle.h"

#include <string>
#include <vector>

namespace Marrowgate::Boot {

class BootInitializeContext;

// Runs the boot steps of the boot scene's services one after another, when the boot scene starts,
// then loads the next scene; on the first failure it loads the error scene instead.
//
// Configuration (set by the scene builder):
//   m_Initializables  the services, in boot order; each should implement IBootInitializable. An
//                     element that is unset or whose object is destroyed is skipped silently; one
//                     that is not a boot step is logged and skipped.
//   m_NextSceneName   loaded (plainly) after the last step; empty: stay on the boot scene.
//   m_ErrorSceneName  loaded (plainly) when a step fails; empty: stay on the boot scene.
class BootSceneInitializer : public Talvorn::Engine::ScreenObjectBase {
public:
    std::vector<Talvorn::Engine::Ref<Talvorn::Engine::ScreenObject>> m_Initializables;
    std::string m_NextSceneName;
    static constexpr const char* kErrorScene = "BootError";
    std::string m_ErrorSceneName = kErrorScene;

    // The boot run, once the object has started.
    const Talvorn::Engine::StepHandle& BootRun() const { return m_BootRun; }

protected:
    void Start() override;

private:
    Talvorn::Engine::Step RunBoot();
    // True when the context carries an error: logs it and loads the error scene.
    bool StopOnError(const BootInitializeContext& context);

    Talvorn::Engine::StepHandle m_BootRun;
};

} // namespace Marrowgate::Boot
