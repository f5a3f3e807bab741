#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace Talvorn::Engine {

void TweenHandle::Kill() {
    if (IsRunning()) {
        m_State->running = false;
        m_State->killed = true;
        m_State->tween = nullptr;
    }
}

void TweenHandle::Complete() {
    if (!IsRunning()) {
        return;
    }
    Tween* tween = m_State->tween;
    m_State->running = false;
    m_State->tween = nullptr;
    // Marked stopped first: a completion callback that asks or kills sees it finished.
    m_State->killed = true;
    tween->Complete();
}

double TweenHandle::NormalizedTime() const {
    if (!m_State) {
        return 0.0;
    }
    if (m_State->running && m_State->tween != nullptr) {
        return m_State->tween->NormalizedTime();
    }
    return m_State->killed ? 0.0 : 1.0;
}

} // namespace Talvorn::Engine
