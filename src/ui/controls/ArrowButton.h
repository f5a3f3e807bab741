#pragma once

#include "ui/Button.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Engine {
class DrawnIcon;
class Image;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// A chevron that pages back or forward (a month, a week). The picture may be small; its touch area
// ("Collision", a clear image) reaches ArrowTouchMargin beyond it on every side, so that it is easy
// to hit. Hiding it hides both the picture and the touch area: a hidden arrow takes no taps and lets
// them through to what lies below.
//
// Children: "Collision", "Arrow" (the drawn chevron).
class ArrowButton : public Button {
public:
    enum class Direction { Left, Right };

    ArrowButton();

    ControlEvent<> onClicked;

    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction direction);
    bool IsVisible() const { return m_IsVisible; }
    void SetVisible(bool visible);
    Engine::Image* Collision() const { return m_Collision; }

protected:
    void Awake() override;
    void OnClick() override;
    void ApplyState() override;

private:
    void EnsureBuilt();

    Direction m_Direction = Direction::Left;
    bool m_IsVisible = true;
    Engine::Image* m_Collision = nullptr; // children, owned by the tree
    Engine::DrawnIcon* m_Arrow = nullptr;
};

} // namespace Talvorn::Ui
