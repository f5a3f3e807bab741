#pragma once

// One row of the shift list: the colour bar, the times (start over end) or the whole-day mark, the
// shift's name over "[workplace] memo", and a bell when the shift brings reminders. In delete mode a
// delete button shows at the right end; "Deleted" folds the row away.

#include "engine/tween/TweenHandle.h"
#include "ui/Button.h"

#include <functional>
#include <string>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Icon;
class RightEndButton;
} // namespace Talvorn::Ui

namespace Marrowgate::Data {
class Shift;
}

namespace Marrowgate::ShiftSetting {

class ShiftItem : public Talvorn::Ui::Button {
public:
    static constexpr const char* kDeleteName = "ShiftItemDelete";
    static std::string ItemName(int index) { return "ShiftItem-" + std::to_string(index); }

    // The delete button was tapped (with the row's index).
    std::function<void(int)> onClickDelete;

    void Setup(const Data::Shift& shift, int index);
    int index() const { return m_Index; }

    void SetDeleteMode(bool on);
    bool IsDeleteMode() const { return m_DeleteMode; }
    void SetAlarmIconVisible(bool visible);
    bool IsAlarmIconShown() const;
    // Folds the row away, then runs onEnd.
    void PlayDeleted(std::function<void()> onEnd);

    std::string TitleText() const;
    std::string SubTitleText() const;
    std::string TimesText() const;
    Talvorn::Engine::Color BarColor() const;

protected:
    void Awake() override;

private:
    void EnsureBuilt();

    int m_Index = -1;
    bool m_DeleteMode = false;
    bool m_HasAlarms = false;
    bool m_AlarmVisible = true;
    Talvorn::Engine::TweenHandle m_Fold;
    // Children, owned by the tree.
    Talvorn::Engine::TextLabel* m_Start = nullptr;
    Talvorn::Engine::TextLabel* m_End = nullptr;
    Talvorn::Engine::TextLabel* m_Wholeday = nullptr;
    Talvorn::Engine::Image* m_ColorBar = nullptr;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::TextLabel* m_SubTitle = nullptr;
    Talvorn::Ui::Icon* m_AlarmIcon = nullptr;
    Talvorn::Ui::RightEndButton* m_Delete = nullptr;
};

} // namespace Marrowgate::ShiftSetting
