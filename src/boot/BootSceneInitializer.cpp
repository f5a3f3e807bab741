#include "boot/BootSceneInitializer.h"

#include "base/Log.h"
#include "boot/BootInitializeContext.h"
#include "boot/IBootInitializable.h"
#include "engine/Runtime.h"
#include "engine/ScopedStepHandle.h"

namespace Marrowgate::Boot {

using Talvorn::Base::Log::Error;
using Talvorn::Engine::ScopedStepHandle;
using Talvorn::Engine::ScreenObject;
using Talvorn::Engine::Step;
using Talvorn::Engine::StepStatus;

void BootSceneInitializer::Start() {
    m_BootRun = StartStep(RunBoot());
}

Step BootSceneInitializer::RunBoot() {
    BootInitializeContext context;
    if (StopOnError(context)) {
        co_return;
    }
    // A copy: the list is configuration, and a step must not be able to disturb this loop.
    const auto initializables = m_Initializables;
    for (const auto& element : initializables) {
        ScreenObject* object = element.Get();
        if (object == nullptr) {
            continue;
        }
        auto* initializable = dynamic_cast<IBootInitializable*>(object);
        if (initializable == nullptr) {
            Error(object->Name() + " does not implement IBootInitializable.");
            continue;
        }
        const std::string name = object->Name();
        // The step belongs to its service; the guard stops it if this run is torn down first, so it
        // never outlives the context it writes to.
        ScopedStepHandle step(object->StartStep(initializable->Initialize(context)));
        const StepStatus status = co_await step.Handle();
        // A service that crashed or vanished mid-step has not initialised: booting on would show
        // screens over missing or half-loaded data.
        if (!context.hasError && status == StepStatus::Failed) {
            context.SetError(name + ": " + step.Handle().Error());
        } else if (!context.hasError && status == StepStatus::Stopped) {
            context.SetError(name + " was destroyed before its boot step finished.");
        }
        if (StopOnError(context)) {
            co_return;
        }
    }
    if (!m_NextSceneName.empty()) {
        GetRuntime().LoadScene(m_NextSceneName);
    }
}

bool BootSceneInitializer::StopOnError(const BootInitializeContext& context) {
    if (!context.hasError) {
        return false;
    }
    Error("Boot initialize failed: " + context.errorMessage);
    if (!m_ErrorSceneName.empty()) {
        GetRuntime().LoadScene(m_ErrorSceneName);
    }
    return true;
}

} // namespace Marrowgate::Boot
