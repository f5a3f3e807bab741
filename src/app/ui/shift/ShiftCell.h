#pragma once

// A shift template in the stamping palette: a colour bar, the shift's name, its time span and its
// workplace (a day-off shift has no time span; its workplace moves up in its place). A tap raises
// onClick.

#include "engine/render/CanvasGroup.h"
#include "engine/render/Color.h"

#include <functional>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::Data {
class Shift;
}

namespace Marrowgate::ShiftSetting {

class ShiftCell : public Talvorn::Engine::CanvasGroup {
public:
    std::function<void()> onClick;

    void Setup(const Data::Shift& shift, const Talvorn::Engine::Color& barColor);

    Talvorn::Ui::Button& GetButton() const { return *m_Button; }
    const Talvorn::Engine::TextLabel& Title() const { return *m_Title; }
    const Talvorn::Engine::TextLabel& SubTitle() const { return *m_SubTitle; }
    const Talvorn::Engine::TextLabel& Workplace() const { return *m_Workplace; }

private:
    void Build();

    Talvorn::Ui::Button* m_Button = nullptr;
    Talvorn::Engine::Image* m_ColorBar = nullptr;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::TextLabel* m_SubTitle = nullptr;
    Talvorn::Engine::TextLabel* m_Workplace = nullptr;
};

} // namespace Marrowgate::ShiftSetting
