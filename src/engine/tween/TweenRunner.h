#pragma once

#include "engine/ObjectId.h"
#include "engine/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Talvorn::Engine {

// Steps the running tweens of a runtime in its Tweens phase, by the frame time. One per runtime, a
// subsystem made on first use (runtime.Subsystem<TweenRunner>()); it goes with the runtime, and the
// tweens still running then end as killed.
//
// A tween started during a frame first moves in the next frame: the frame in which it was made gives
// it no time. A tween with an owner stops silently when the owner is destroyed.
class TweenRunner {
public:
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts a tween on the runtime of `owner`, owned by it.
    static TweenHandle Start(ScreenObject& owner, Tween tween);

    TweenHandle Run(Tween tween, ScreenObject* owner = nullptr);
    std::size_t RunningCount() const;
    // The running tweens that will end by themselves (not the ones that loop forever, such as a
    // pulse or a spinner): what "wait until the screen settles" waits for.
    std::size_t EndingCount() const;

private:
    friend class Runtime;
    explicit TweenRunner(Runtime& runtime);

    struct Entry {
        std::unique_ptr<Tween> tween;
        ObjectId owner = kNoObject;
        bool owned = false;
        std::uint64_t startFrame = 0;
        std::shared_ptr<TweenHandle::State> state;
    };

    void StepAll();
    static void Finish(Entry& entry, bool completed);

    Runtime& m_Runtime;
    Runtime::PhaseCallbackId m_Callback = 0;
    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Added; // started while stepping
    bool m_Stepping = false;
};

} // namespace Talvorn::Engine
