#include "ui/controls/MovePerPixel.h"

#include <cmath>

namespace Talvorn::Ui {

void MovePerPixel::Awake() {
    // Registered after the host's renderer, so it runs once the frame is drawn.
    m_AfterDraw = GetRuntime().AddPhaseCallback(Engine::FramePhase::Draw, [this] { Restore(); });
}

void MovePerPixel::OnDestroy() {
    Restore();
    GetRuntime().RemovePhaseCallback(m_AfterDraw);
}

void MovePerPixel::LateUpdate() {
    Engine::ScreenObject* target = Parent();
    if (target == nullptr) {
        return;
    }
    Engine::Vector2& position = target->Layout().localPosition;
    m_Exact = position;
    // std::nearbyint follows the current rounding mode, which is to nearest, ties to even.
    position = {std::nearbyint(position.x), std::nearbyint(position.y)};
}

void MovePerPixel::Restore() {
    if (!m_Exact) {
        return;
    }
    if (Engine::ScreenObject* target = Parent()) {
        target->Layout().localPosition = *m_Exact;
    }
    m_Exact.reset();
}

} // namespace Talvorn::Ui
