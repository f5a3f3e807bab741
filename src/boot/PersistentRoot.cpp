#include "boot/PersistentRoot.h"

#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/ObjectRegistry.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <vector>

namespace Marrowgate::Boot {

using Talvorn::Engine::NextFrame;
using Talvorn::Engine::ObjectId;
using Talvorn::Engine::ObjectRegistry;
using Talvorn::Engine::Runtime;
using Talvorn::Engine::ScreenObject;
using Talvorn::Engine::Step;
using Talvorn::Engine::Until;

void PersistentRoot::Awake() {
    if (!m_RootKey) {
        MarkPersistent();
        return;
    }
    if (m_CreatedRootKeys.insert(*m_RootKey).second) {
        m_HoldsKey = true;
        m_HeldGeneration = s_KeyGeneration;
        MarkPersistent();
        return;
    }
    Destroy(this);
    Talvorn::Base::Log::Error("すでにこのキーで永続オブジェクトが生成済みです:" + *m_RootKey);
}

void PersistentRoot::OnDestroy() {
    if (m_HoldsKey && m_HeldGeneration == s_KeyGeneration) {
        m_CreatedRootKeys.erase(*m_RootKey);
    }
    m_HoldsKey = false;
}

Step PersistentRoot::DestroyAll() {
    std::vector<ObjectId> destroyed;
    if (Runtime* runtime = Runtime::Current()) {
        // The probe lands in the persistent scene, which gives us that scene's roots.
        auto& probe = runtime->AddRoot<ScreenObject>("PersistentSceneProbe");
        probe.MarkPersistent();
        for (ScreenObject* root : probe.GetScene()->GetRootObjects()) {
            destroyed.push_back(root->Id());
            Destroy(root);
        }
    }
    m_CreatedRootKeys.clear();
    ++s_KeyGeneration;
    // Destruction takes effect at the end of this frame. Started between frames, the roots only go
    // at the end of the next one; the check covers that case without costing a frame otherwise.
    co_await NextFrame{};
    Until allGone([destroyed] {
        return std::none_of(destroyed.begin(), destroyed.end(),
                            [](ObjectId id) { return ObjectRegistry::Find(id) != nullptr; });
    });
    co_await allGone;
}

} // namespace Marrowgate::Boot
