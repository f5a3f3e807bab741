/*
 * Moves running tweens forward once per frame and takes out those that have ended. Run wraps a
 * tween in an entry and hands out a handle that shares the entry's State; the handle clears the
 * running flag there, and StepAll reads it to drop the entry. The entry alone owns the Tween, so a
 * kill from inside the tween's own callback does not free it in mid-step. Tweens started during a
 * step wait in m_Added and join m_Entries afterwards.
 */
#include "engine/tween/TweenRunner.h"

#include "base/Log.h"
#include "engine/ObjectRegistry.h"

#include <exception>
#include <string>

namespace Talvorn::Engine {

TweenRunner::TweenRunner(Runtime& runtime) : m_Runtime(runtime) {
    m_Callback = runtime.AddPhaseCallback(FramePhase::Tweens, [this] { StepAll(); });
}

TweenRunner::~TweenRunner() {
    // Removed first, since the callback holds this runner's address.
    m_Runtime.RemovePhaseCallback(m_Callback);
    for (auto* list : {&m_Entries, &m_Added}) {
        for (Entry& entry : *list) {
            Finish(entry, false);
        }
    }
}

TweenHandle TweenRunner::Start(ScreenObject& owner, Tween tween) {
    return owner.GetRuntime().Subsystem<TweenRunner>().Run(std::move(tween), &owner);
}

TweenHandle TweenRunner::Run(Tween tween, ScreenObject* owner) {
    Entry entry;
    // On the heap, so the pointer in the state stays good when the entry is moved within or
    // between the lists.
    entry.tween = std::make_unique<Tween>(std::move(tween));
    entry.owned = owner != nullptr;
    entry.owner = owner != nullptr ? owner->Id() : kNoObject;
    entry.startFrame = m_Runtime.FrameCount();
    entry.state = std::make_shared<TweenHandle::State>();
    entry.state->tween = entry.tween.get();
    TweenHandle handle(entry.state);
    // A destroyed owner gets a handle that has already ended as killed; the tween never enters a
    // list.
    if (owner != nullptr && owner->IsDestroyed()) {
        Finish(entry, false);
        return handle;
    }
    (m_Stepping ? m_Added : m_Entries).push_back(std::move(entry));
    return handle;
}

std::size_t TweenRunner::EndingCount() const {
    std::size_t count = 0;
    for (const auto* list : {&m_Entries, &m_Added}) {
        for (const Entry& entry : *list) {
            count += entry.state->running && entry.tween->EndsByItself() ? 1 : 0;
        }
    }
    return count;
}

std::size_t TweenRunner::RunningCount() const {
    std::size_t count = 0;
    for (const auto* list : {&m_Entries, &m_Added}) {
        for (const Entry& entry : *list) {
            count += entry.state->running ? 1 : 0;
        }
    }
    return count;
}

// Leaves the flags as they are when a handle has already stopped the tween.
void TweenRunner::Finish(Entry& entry, bool completed) {
    if (entry.state->running) {
        entry.state->running = false;
        entry.state->killed = !completed;
    }
    entry.state->tween = nullptr;
}

void TweenRunner::StepAll() {
    double delta = m_Runtime.DeltaTime();
    std::uint64_t frame = m_Runtime.FrameCount();
    m_Stepping = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        Entry& entry = m_Entries[i];
        bool alive = entry.state->running;
        if (alive && entry.owned) {
            ScreenObject* owner = ObjectRegistry::Find(entry.owner);
            alive = owner != nullptr && !owner->IsDestroyed();
            if (!alive) {
                Finish(entry, false);
            }
        }
        // A tween started in frame 10 gets its first step in frame 11.
        if (alive && frame > entry.startFrame) {
            bool failed = false;
            try {
                alive = entry.tween->Step(delta);
            } catch (const std::exception& error) {
                Base::Log::Error(std::string("[TweenRunner] a tween callback failed: ") + error.what());
                alive = false;
                failed = true;
            }
            // A callback may have killed or completed it through its handle.
            alive = alive && entry.state->running;
            if (!alive) {
                Finish(entry, !failed);
            }
        }
        if (alive) {
            // Closes gaps in place: with entries A, B, C and B ended, C moves to index 1 and two
            // are kept.
            if (kept != i) {
                m_Entries[kept] = std::move(entry);
            }
            ++kept;
        }
    }
    m_Entries.resize(kept);
    m_Stepping = false;
    for (Entry& entry : m_Added) {
        m_Entries.push_back(std::move(entry));
    }
    m_Added.clear();
}

} // namespace Talvorn::Engine
