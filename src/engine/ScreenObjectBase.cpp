/*
 * Finds and remembers an object's animator, and lays out its subtree at once or after a delay.
 */
#include "engine/ScreenObjectBase.h"

#include "engine/Awaitables.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/tween/Animator.h"

namespace Talvorn::Engine {

Animator* ScreenObjectBase::animator() {
    if (Animator* kept = m_Animator.Get()) {
        return kept;
    }
    // A failed search is not remembered, so an animator added later is found by the next call.
    for (const auto& child : Children()) {
        if (auto* found = dynamic_cast<Animator*>(child.get()); found != nullptr && !found->IsDestroyed()) {
            m_Animator = Ref<Animator>::From(found);
            return found;
        }
    }
    return nullptr;
}

void ScreenObjectBase::LayoutRebuildImmediate() {
    LayoutSystem::RebuildNow(*this);
}

void ScreenObjectBase::LayoutRebuildNextFrame() {
    // Stopping the earlier wait leaves one pending rebuild at most.
    m_DelayedRebuild.Stop();
    m_DelayedRebuild = StartStep([this]() -> Step {
        co_await Seconds(kDelayedRebuildSeconds);
        LayoutRebuildImmediate();
    });
}

} // namespace Talvorn::Engine
