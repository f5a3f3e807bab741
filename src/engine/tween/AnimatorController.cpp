/*
 * Keeps animator states by name, rejecting empty names and negative durations.
 */
#include "engine/tween/AnimatorController.h"

#include <stdexcept>

namespace Talvorn::Engine {

AnimatorController& AnimatorController::AddState(std::string name, AnimatorState state) {
    if (name.empty()) {
        throw std::invalid_argument("an animator state needs a name");
    }
    if (state.duration < 0.0) {
        throw std::invalid_argument("an animator state's duration cannot be negative");
    }
    // Replacing assigns into the existing map entry, so pointers from FindState stay valid and see
    // the new state.
    m_States.insert_or_assign(std::move(name), std::move(state));
    return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    auto found = m_States.find(name);
    return found == m_States.end() ? nullptr : &found->second;
}

} // namespace Talvorn::Engine
