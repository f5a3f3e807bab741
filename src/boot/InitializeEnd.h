#pragma once

#include "engine/SceneLoadOperation.h"
#include "engine/ScreenObjectBase.h"

#include <memory>

namespace Marrowgate::Boot {

// Placed in the scene that follows the boot scene. When it starts it logs "Initialize End" and loads,
// asynchronously, "FirstSetup" on the app's first boot and "Main" otherwise. Whether this is the first
// boot comes from the loaded object that implements IFirstBootSource (the central store); without
// one it warns and goes to "Main".
class InitializeEnd : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr const char* kFirstSetupScene = "FirstSetup";
    static constexpr const char* kMainScene = "Main";

    // The load it started, once it has started.
    const std::shared_ptr<Talvorn::Engine::SceneLoadOperation>& Operation() const { return m_Operation; }

protected:
    void Start() override;

private:
    bool IsFirstBoot() const;
    std::shared_ptr<Talvorn::Engine::SceneLoadOperation> m_Operation;
};

} // namespace Marrowgate::Boot
