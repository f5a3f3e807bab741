#pragma once

#include "engine/Runtime.h"
#include "engine/ScreenObjectBase.h"
#include "engine/Vector2.h"

#include <optional>

namespace Talvorn::Ui {

// Draws its parent at whole units: after each frame's updates the parent's local position is rounded
// (half to even) for the layout and the drawing, and the exact position is put back once the frame is
// drawn, so that code moving the parent by fractions keeps its fractions. Thin lines and small text
// that slide slowly then stay crisp instead of shimmering between pixels.
class MovePerPixel : public Engine::ScreenObjectBase {
protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Restore();

    Engine::Runtime::PhaseCallbackId m_AfterDraw = 0;
    std::optional<Engine::Vector2> m_Exact;
};

} // namespace Talvorn::Ui
