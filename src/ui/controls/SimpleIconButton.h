#pragma once

#include "ui/Button.h"

#include <functional>

namespace Talvorn::Engine {
class Animator;
}

namespace Talvorn::Ui {

// A small icon button dropped somewhere by code (a hint's close button, a one-off action): Setup
// places it and gives it its action; a tap plays "Pressed" (a short dip) and runs the action. With
// DestroyOnClick it goes away once the dip has played.
class SimpleIconButton : public Button {
public:
    bool DestroyOnClick() const { return m_DestroyOnClick; }
    void SetDestroyOnClick(bool destroy) { m_DestroyOnClick = destroy; }

    // Puts its top-left corner at (x, y) in its parent (y down), keeping its size, and sets the action.
    void Setup(float x, float y, std::function<void()> onClick);
    Engine::Animator& GetAnimator();

protected:
    void Awake() override;
    void OnClick() override;

private:
    void EnsureBuilt();

    bool m_DestroyOnClick = false;
    Engine::Animator* m_Animator = nullptr; // child, owned by the tree
};

} // namespace Talvorn::Ui
