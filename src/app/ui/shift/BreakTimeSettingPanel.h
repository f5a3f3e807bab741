#pragma once

#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Engine {
class Image;
}

namespace Talvorn::Ui {
class Button;
class PickerView;
class SegmentedControl;
} // namespace Talvorn::Ui

namespace Marrowgate::ShiftSetting {

// The break of a shift on two wheels, hours and minutes. The minute wheel steps by 5 minutes when the
// application setting says so, else by 1; a choice under the wheels switches the step for this panel
// only (and turns the minutes back to 0), two quick buttons turn the minutes to :00 and :30. The bottom
// bar button (and the back keys) close the panel with "HH:mm".
//
// A value the wheels cannot show (01:07 on the 5-minute wheel, which starts at its 5-minute row) is kept
// as long as the wheels are not moved: closing at once gives it back unchanged.
//
// Desktop keys: the mouse wheel turns the wheel under the pointer; Left and Right pick the wheel that
// Up and Down (Page Up, Page Down) turn; digits type a time as on a microwave ("1", "0", "7" is 1:07,
// a period or comma ends the hours: "1", ".", "3", "0" is 1:30), and the minute wheel then steps by 1
// so that it shows the typed minutes; Enter closes as the bottom bar does.
class BreakTimeSettingPanel : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr int kHourCount = 24;
    using OnEnd = std::function<void(std::string)>;

    // Opens the panel over the current screen, on `breakTime` ("H:mm").
    static void Show(const std::string& breakTime, OnEnd onEnd);

    // `minutesIntervalIs5` is the step the minute wheel starts with.
    void Setup(const std::string& breakTime, bool minutesIntervalIs5, OnEnd onEnd);

    Talvorn::Ui::PickerView& HourWheel() const { return *m_HourWheel; }
    Talvorn::Ui::PickerView& MinuteWheel() const { return *m_MinuteWheel; }
    int MinutesStep() const { return m_Is5 ? 5 : 1; }
    // What closing now gives.
    std::string Value() const;

    // The quick buttons and the step choice, as their taps do.
    void ScrollMinutesTo(int minutes);
    void SetMinutesIntervalIs5(bool is5);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    // The value the panel stands on while the wheels rest on the rows it was shown at.
    struct Kept {
        int hours = 0;
        int minutes = 0;
        int hourRow = 0;
        int minuteRow = 0;
        bool is5 = true;
    };

    void Build();
    void ApplyStep();
    // Turns the wheels to the time and keeps it as the value.
    void ShowTime(int hours, int minutes, bool immediate);
    void Type(int digit, bool separator);
    void SelectWheel(bool minutes);

    Talvorn::Ui::PickerView* m_HourWheel = nullptr; // children, owned by the tree
    Talvorn::Ui::PickerView* m_MinuteWheel = nullptr;
    Talvorn::Ui::SegmentedControl* m_Interval = nullptr;
    Talvorn::Engine::Image* m_KeyFocus = nullptr;
    Kept m_Kept;
    bool m_Is5 = true;
    bool m_KeysOnMinutes = true;
    std::string m_TypedHours;
    std::string m_TypedMinutes;
    bool m_TypedSeparator = false;
    double m_LastTypeTime = -1.0;
    OnEnd m_OnEnd;
};

} // namespace Marrowgate::ShiftSetting
