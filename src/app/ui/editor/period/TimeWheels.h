#pragma once

#include "engine/ScreenObject.h"

#include <functional>

namespace Talvorn::Ui {
class PickerView;
}

namespace Marrowgate::EventEditor {

// The hour and minutes wheels of the period panel and the time picker, side by side with a ":" between
// them. The minutes wheel counts in steps of 5 (rows 0, 5, ... 55) or 1 (0 ... 59); labels are plain
// numbers. A wheel tells the value it came to rest on only after it moved (a finger, the mouse wheel, a
// tap on a row, a glide asked for by TurnMinutesTo); ShowTime turns both at once and tells nothing, so
// that showing a time never rounds it.
//
// Children: "HourWheel", "Colon", "MinutesWheel".
class TimeWheels : public Talvorn::Engine::ScreenObject {
public:
    // Raised with the hour (0..23) and the minutes (row × step) a wheel came to rest on.
    std::function<void(int)> onHourPicked;
    std::function<void(int)> onMinutesPicked;

    void Build(float width, float height);

    int MinutesStep() const { return m_MinutesStep; }
    // Rebuilds the minutes wheel for the step (5 or 1) at its first row; tells nothing.
    void SetMinutesStep(int step);
    // Turns both wheels at once to the time (the minutes wheel to the row at or below the minutes).
    void ShowTime(int hour, int minutes);
    // Glides the minutes wheel to the minutes and tells them when it rests.
    void TurnMinutesTo(int minutes);
    // The values in the bands now.
    int SelectedHour() const;
    int SelectedMinutes() const;

    Talvorn::Ui::PickerView& HourWheel() const { return *m_Hour; }
    Talvorn::Ui::PickerView& MinutesWheel() const { return *m_Minutes; }

protected:
    void Update() override;

private:
    struct Watch {
        bool moved = false;
        bool pending = false;
    };
    void WatchWheel(Talvorn::Ui::PickerView& wheel, Watch& watch, const std::function<void(int)>& report,
                    int value);

    Talvorn::Ui::PickerView* m_Hour = nullptr; // children, owned by the tree
    Talvorn::Ui::PickerView* m_Minutes = nullptr;
    int m_MinutesStep = 5;
    Watch m_HourWatch;
    Watch m_MinutesWatch;
};

} // namespace Marrowgate::EventEditor
