#pragma once

#include "engine/ScreenObjectBase.h"

namespace Talvorn::Ui {

// Scrolls its parent sprite's picture vertically: once per frame the sprite's texture window moves
// by the speed (picture heights per frame; down the picture, or up when reversed), kept in 0..1 so it
// never loses precision. A seamless pattern then flows endlessly (a striped "busy" band, a moving
// background). A parent that is not a sprite is left alone.
class UVScroll : public Engine::ScreenObjectBase {
public:
    static constexpr float kDefaultSpeed = 0.05f;

    float Speed() const { return m_Speed; }
    void SetSpeed(float perFrame) { m_Speed = perFrame; }
    bool Reversed() const { return m_Reverse; }
    void SetReversed(bool reverse) { m_Reverse = reverse; }

    // The window's next vertical position after one frame, in 0..1.
    static float Step(float offset, float speed, bool reverse);

protected:
    void Update() override;

private:
    float m_Speed = kDefaultSpeed;
    bool m_Reverse = false;
};

} // namespace Talvorn::Ui
