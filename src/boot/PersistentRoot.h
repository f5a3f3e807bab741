#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/Step.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Marrowgate::Boot {

// A root of the boot scene whose subtree (the app's services) survives scene loads. When it awakes:
// without a key it becomes persistent; with a key not yet taken it takes the key and becomes
// persistent; with a key already taken it destroys itself (and its services) and logs the duplicate,
// so loading the boot scene again keeps the first copy of every keyed service root.
//
// A key is held while the root that took it lives; destroying that root (DestroyAll, or the runtime
// going away) releases it.
class PersistentRoot : public Talvorn::Engine::ScreenObjectBase {
public:
    std::optional<std::string> m_RootKey; // configuration; no key: always persistent

    // Keys of the keyed roots that are alive.
    static const std::set<std::string>& CreatedRootKeys() { return m_CreatedRootKeys; }

    // Destroys every root of the persistent scene, releases every key and waits one frame, after
    // which they are gone. Await it from an object that is not itself persistent (its step would be
    // stopped with it): `co_await PersistentRoot::DestroyAll();`.
    static Talvorn::Engine::Step DestroyAll();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::set<std::string> m_CreatedRootKeys;
    // Raised by DestroyAll, so that a root destroyed after a DestroyAll cannot release a key that a
    // newer root has taken since.
    static inline std::uint64_t s_KeyGeneration = 0;

    bool m_HoldsKey = false;
    std::uint64_t m_HeldGeneration = 0;
};

} // namespace Marrowgate::Boot
