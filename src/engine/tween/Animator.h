#pragma once

#include "engine/ObjectId.h"
#include "engine/ScreenObject.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

// Plays the named states of its controller on an object (its parent unless told otherwise), one state
// per layer at a time, stepped in the Tweens phase. Playing a state samples it at once at its start
// time, so the pose shows in the same frame; it then runs on the frame clock and, unless it loops,
// ends with onStateEnd and the callback given to Play.
class Animator : public ScreenObject {
public:
    using EndCallback = std::function<void(const std::string& state)>;

    // Called whenever a state ends on any layer (played to its end, or jumped to its end).
    EndCallback onStateEnd;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_Controller.get(); }
    void SetTarget(ScreenObject* target);
    ScreenObject* Target() const;

    // Plays the state from its start, unless it is already playing on its layer (then it goes on).
    // False (with a warning) when there is no such state or the animator is not in a runtime.
    bool Play(std::string_view state, EndCallback onEnd = {});
    // Plays the state from the start even if it is playing.
    bool PlayFromStart(std::string_view state, EndCallback onEnd = {});
    // Plays the state from a normalised time in 0..1.
    bool PlayAt(std::string_view state, float normalizedTime, EndCallback onEnd = {});
    // Puts the object in the state's end pose now and ends the state (end callbacks run).
    bool JumpToEnd(std::string_view state);
    // Stops the layer where it is; no end callback.
    void Stop(std::string_view layer = "Base");

    // The state last played on the layer ("" before any), its normalised time, and whether it runs.
    const std::string& CurrentState(std::string_view layer = "Base") const;
    float NormalizedTime(std::string_view layer = "Base") const;
    bool IsPlaying(std::string_view layer = "Base") const;
    bool IsInState(std::string_view state) const;

    // Named flags for screen code ("pressed"); states may read them through the animator.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

protected:
    void OnDestroy() override;

private:
    struct Layer {
        std::string state;
        float normalizedTime = 0.0f;
        bool playing = false;
        TweenHandle tween;
        EndCallback onEnd;
    };
    const AnimatorState* Lookup(std::string_view state) const;
    void Sample(const AnimatorState& state, float normalizedTime);
    void EndState(const std::string& layerName);

    std::shared_ptr<const AnimatorController> m_Controller;
    ObjectId m_Target = kNoObject;
    bool m_HasTarget = false;
    std::map<std::string, Layer, std::less<>> m_Layers;
    std::map<std::string, bool, std::less<>> m_Bools;
};

} // namespace Talvorn::Engine
