#pragma once

#include "ui/Button.h"
#include "ui/controls/ControlEvent.h"

#include <string_view>

namespace Talvorn::Engine {
class Animator;
}

namespace Talvorn::Ui {

// A button at the right end of a row that knows which row it belongs to: a tap raises
// onClickWithID with the id given by Setup. The row can make it grow (SizeUp) and shrink back
// (SizeDown) on the animator layer SizeLayer, beside any other animation of the button.
class RightEndButton : public Button {
public:
    static constexpr const char* SizeLayer = "Size";
    static constexpr int kNoID = -1;

    ControlEvent<int> onClickWithID;

    void Setup(int id, std::string_view title);
    int ButtonID() const { return m_ButtonID; }
    std::string Title() const { return Text(); }

    void SizeUp();
    void SizeDown();
    // The resting size at once.
    void SetDefault();
    Engine::Animator& GetAnimator();

protected:
    void Awake() override;
    void OnClick() override;

private:
    void EnsureBuilt();

    int m_ButtonID = kNoID;
    Engine::Animator* m_Animator = nullptr; // child, owned by the tree
};

} // namespace Talvorn::Ui
