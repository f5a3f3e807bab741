#pragma once

// The month title above the carousel: the month as a large number and, beside it, the month's name
// over the year. A change of month cross-fades from the old texts to the new ones.

#include "engine/ScreenObjectBase.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Talvorn::Engine {
class TextLabel;
}
namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::MonthCalendar {

class TitleDisp : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr float kTransitionTime = 0.5f;

    // The share button beside the title.
    std::function<void()> onClickShareShift;

    // Makes the texts once, for a title 1080 wide and `height` high.
    void Build(float height);
    void Setup(int year, int month, bool transition);

    bool IsPlayingTransition() const { return m_Transition.IsRunning(); }
    Talvorn::Engine::TextLabel& MonthNumber() const { return *m_MonthNumber; }
    Talvorn::Engine::TextLabel& Detail() const { return *m_Detail; }
    Talvorn::Engine::TextLabel& MonthNumberOld() const { return *m_MonthNumberOld; }
    Talvorn::Engine::TextLabel& DetailOld() const { return *m_DetailOld; }
    Talvorn::Ui::Button& ShareShiftButton() const { return *m_ShareShiftButton; }

private:
    void SetAlphas(float value);

    Talvorn::Engine::TextLabel* m_MonthNumber = nullptr;
    Talvorn::Engine::TextLabel* m_Detail = nullptr;
    Talvorn::Engine::TextLabel* m_MonthNumberOld = nullptr;
    Talvorn::Engine::TextLabel* m_DetailOld = nullptr;
    Talvorn::Ui::Button* m_ShareShiftButton = nullptr;
    Talvorn::Engine::TweenHandle m_Transition;
};

} // namespace Marrowgate::MonthCalendar
