#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/Button.h"

#include <string_view>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::PaySetting {

// One tappable row of the pay rule editor: its title on the left, its value on the right, in the primary
// colour while the part is on and grey while it is off. A row that only an hourly wage uses slides in
// from the right and out to the right again; once out it is hidden.
//
// Children: "Title" and "Value".
class EditSalarySettingViewItem : public Talvorn::Ui::Button {
public:
    void Build(float width, float height);
    void SetTitle(std::string_view title);
    void Setup(std::string_view value, bool active);

    std::string ValueText() const;
    std::string TitleText() const;
    bool IsValueActive() const { return m_Active; }
    Talvorn::Engine::TextLabel& ValueLabel() const { return *m_Value; }

    // Shown (sliding in) or hidden (sliding out, then inactive); without animation at once.
    void SlideIn(bool animate);
    void SlideOut(bool animate);
    bool IsSlidIn() const { return m_SlidIn; }

private:
    void ShowSlide(float shown);
    void Arrange();

    Talvorn::Engine::TextLabel* m_Title = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Value = nullptr;
    Talvorn::Engine::TweenHandle m_Slide;
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Shown = 1.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    float m_ValueSize = 0.0f;
    bool m_SlidIn = true;
    bool m_Active = false;
};

} // namespace Marrowgate::PaySetting
