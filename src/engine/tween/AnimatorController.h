#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

class ScreenObject;

// One named state of an animator: how long it runs and what it does to the animated object at each
// normalised time (0 at the start, 1 at the end). States on different layers play side by side.
struct AnimatorState {
    double duration = 0.25;
    bool loop = false;
    std::string layer = "Base";
    std::function<void(ScreenObject& target, float normalizedTime)> sample;
};

// The states of one kind of animated object ("Show", "Hide", "Checked", ...), defined once in code by
// its template and shared by every instance:
//
//     static const auto controller = [] {
//         auto c = std::make_shared<AnimatorController>();
//         c->AddState("Show", {0.25, false, "Base", [](ScreenObject& o, float t) { ... }});
//         return c;
//     }();
class AnimatorController {
public:
    // Adds or replaces a state.
    AnimatorController& AddState(std::string name, AnimatorState state);
    const AnimatorState* FindState(std::string_view name) const;
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    const std::map<std::string, AnimatorState, std::less<>>& States() const { return m_States; }

private:
    std::map<std::string, AnimatorState, std::less<>> m_States;
};

} // namespace Talvorn::Engine
