/*
 * Runs controller states as tweens, one per layer. PlayAt finds the state, replaces the layer's
 * tween, samples the first pose and starts a tween whose updates store the normalised time and
 * sample again. A state that does not loop finishes in EndState, which JumpToEnd also uses. The
 * layer map is the shared state, and the tween callbacks find their layer and state in it by name
 * at each call, so they hold no pointers into it.
 */
#include "engine/tween/Animator.h"

#include "base/Log.h"
#include "engine/ObjectRegistry.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace Talvorn::Engine {

namespace {

// CurrentState returns a reference, so the string for an unknown layer has to outlive the call.
const std::string kNoState;

} // namespace

// Tweens are killed before their layers go, and pending end callbacks are dropped without running.
// The target stays as set.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    for (auto& [name, layer] : m_Layers) {
        layer.tween.Kill();
    }
    m_Layers.clear();
    m_Controller = std::move(controller);
}

// Null returns to the default, the parent. The separate flag tells that case from a target that
// was set and has since gone, for which Target gives null rather than the parent.
void Animator::SetTarget(ScreenObject* target) {
    m_HasTarget = target != nullptr;
    m_Target = target != nullptr ? target->Id() : kNoObject;
}

ScreenObject* Animator::Target() const {
    if (!m_HasTarget) {
        return Parent() != nullptr && !Parent()->IsDestroyed() ? Parent() : nullptr;
    }
    ScreenObject* target = ObjectRegistry::Find(m_Target);
    return target != nullptr && !target->IsDestroyed() ? target : nullptr;
}

const AnimatorState* Animator::Lookup(std::string_view state) const {
    const AnimatorState* found = m_Controller ? m_Controller->FindState(state) : nullptr;
    if (found == nullptr) {
        Base::Log::Warning("[Animator] " + Name() + " has no state \"" + std::string(state) + "\"");
    }
    return found;
}

// Without a live target or a sample function the pose is skipped, but the state still keeps its
// time and ends as usual.
void Animator::Sample(const AnimatorState& state, float normalizedTime) {
    if (ScreenObject* target = Target(); target != nullptr && state.sample) {
        state.sample(*target, normalizedTime);
    }
}

bool Animator::Play(std::string_view state, EndCallback onEnd) {
    // Searches the controller directly rather than through Lookup, so that an unknown state is
    // warned about once, in PlayAt.
    if (const AnimatorState* found = m_Controller ? m_Controller->FindState(state) : nullptr) {
        auto layer = m_Layers.find(found->layer);
        if (layer != m_Layers.end() && layer->second.playing && layer->second.state == state) {
            // A new callback replaces the pending one, which then never runs; without a new one
            // the pending callback stays.
            if (onEnd) {
                layer->second.onEnd = std::move(onEnd);
            }
            return true;
        }
    }
    return PlayAt(state, 0.0f, std::move(onEnd));
}

bool Animator::PlayFromStart(std::string_view state, EndCallback onEnd) {
    return PlayAt(state, 0.0f, std::move(onEnd));
}

bool Animator::PlayAt(std::string_view stateName, float normalizedTime, EndCallback onEnd) {
    const AnimatorState* state = Lookup(stateName);
    if (state == nullptr) {
        return false;
    }
    // Checked before the layer is touched, so a refused call leaves whatever is playing there
    // undisturbed.
    if (!IsAttached() || IsDestroyed()) {
        Base::Log::Warning("[Animator] " + Name() + " cannot play \"" + std::string(stateName) +
                           "\" outside a runtime");
        return false;
    }
    normalizedTime = std::clamp(normalizedTime, 0.0f, 1.0f);
    Layer& layer = m_Layers[state->layer];
    layer.tween.Kill();
    layer.state = std::string(stateName);
    layer.normalizedTime = normalizedTime;
    layer.playing = true;
    // The callback of the state being replaced is discarded here, not called.
    layer.onEnd = std::move(onEnd);
    Sample(*state, normalizedTime);

    std::string layerName = state->layer;
    auto update = [this, layerName, stateName = layer.state](float t) {
        auto found = m_Layers.find(layerName);
        const AnimatorState* current = m_Controller ? m_Controller->FindState(stateName) : nullptr;
        if (found == m_Layers.end() || current == nullptr) {
            return;
        }
        found->second.normalizedTime = t;
        Sample(*current, t);
    };
    // The value is the normalised time itself, run linearly over what is left: from 0.4 in a 0.25
    // s state, 0.6 of it remains, so 0.15 s. A looping state then repeats whole cycles from 0.
    Tween tween(normalizedTime, 1.0f, state->duration * (1.0 - normalizedTime));
    tween.OnUpdate(update);
    if (state->loop) {
        tween.Then(Tween(0.0f, 1.0f, state->duration).SetLoops(Tween::kLoopForever).OnUpdate(update));
    } else {
        tween.OnComplete([this, layerName] { EndState(layerName); });
    }
    layer.tween = TweenRunner::Start(*this, std::move(tween));
    return true;
}

bool Animator::JumpToEnd(std::string_view stateName) {
    const AnimatorState* state = Lookup(stateName);
    if (state == nullptr) {
        return false;
    }
    Layer& layer = m_Layers[state->layer];
    layer.tween.Kill();
    // A pending callback belongs to the state it was given with, so it is kept only when that same
    // state is being ended.
    if (layer.state != stateName) {
        layer.onEnd = {};
    }
    layer.state = std::string(stateName);
    // EndState ignores a layer that is not playing, so the flag must be set even for a state
    // jumped to from rest.
    layer.playing = true;
    layer.normalizedTime = 1.0f;
    Sample(*state, 1.0f);
    EndState(state->layer);
    return true;
}

void Animator::EndState(const std::string& layerName) {
    auto found = m_Layers.find(layerName);
    if (found == m_Layers.end() || !found->second.playing) {
        return;
    }
    Layer& layer = found->second;
    layer.playing = false;
    layer.normalizedTime = 1.0f;
    // Name and callback are taken out of the layer first, because a callback that plays another
    // state overwrites both. onStateEnd still receives the name of the state that ended.
    std::string state = layer.state;
    EndCallback onEnd = std::move(layer.onEnd);
    layer.onEnd = {};
    // Either callback may play the next state; nothing here touches the layer afterwards.
    if (onEnd) {
        onEnd(state);
    }
    if (onStateEnd) {
        onStateEnd(state);
    }
}

// The state name and time stay readable after a stop.
void Animator::Stop(std::string_view layerName) {
    auto found = m_Layers.find(layerName);
    if (found != m_Layers.end()) {
        found->second.tween.Kill();
        found->second.playing = false;
        found->second.onEnd = {};
    }
}

const std::string& Animator::CurrentState(std::string_view layer) const {
    auto found = m_Layers.find(layer);
    return found == m_Layers.end() ? kNoState : found->second.state;
}

float Animator::NormalizedTime(std::string_view layer) const {
    auto found = m_Layers.find(layer);
    return found == m_Layers.end() ? 0.0f : found->second.normalizedTime;
}

bool Animator::IsPlaying(std::string_view layer) const {
    auto found = m_Layers.find(layer);
    return found != m_Layers.end() && found->second.playing;
}

// Counts states that have ended or been stopped too, as a layer keeps its last state's name.
bool Animator::IsInState(std::string_view state) const {
    return std::any_of(m_Layers.begin(), m_Layers.end(),
                       [&](const auto& entry) { return entry.second.state == state; });
}

void Animator::SetBool(std::string_view name, bool value) {
    m_Bools.insert_or_assign(std::string(name), value);
}

// A flag never set reads as false.
bool Animator::GetBool(std::string_view name) const {
    auto found = m_Bools.find(name);
    return found != m_Bools.end() && found->second;
}

// The running tweens' callbacks capture this animator, so they must not outlive it.
void Animator::OnDestroy() {
    for (auto& [name, layer] : m_Layers) {
        layer.tween.Kill();
    }
}

} // namespace Talvorn::Engine
