#pragma once

#include "controls/picker/PickerWheelType.h"
#include "engine/ScreenObject.h"
#include "platform/DateTime.h"

#include <functional>

namespace Talvorn::Ui {
class PickerView;
}

namespace Talvorn::Controls {

// One wheel of an editor (start or end hour, minutes or date) over a recycling picker view (child
// "Picker"). Hour and minute wheels show their row numbers ("00" ...); a date wheel shows days around
// a centre date, the centre in its middle row. It tells when it comes to rest after turning, and when
// a row of the resting wheel is tapped, both with its type and the row.
class PickerWheel : public Engine::ScreenObject {
public:
    using DateTime = Platform::DateTime;
    using Handler = std::function<void(PickerWheelType, int)>;

    // The type decides the rows: days for the two date types, numbers for the others.
    void Configure(PickerWheelType type, int itemCount);
    PickerWheelType Type() const { return m_Type; }
    Ui::PickerView& MassivePicker() { return Picker(); }

    void SetOnScrollStop(Handler handler) { m_OnScrollStop = std::move(handler); }
    void SetOnClickItem(Handler handler) { m_OnClickItem = std::move(handler); }

    // The row in the band.
    int SelectedValue() const;
    // The day in the band of a date wheel.
    DateTime SelectedDateTime() const;
    DateTime CenterDateTime() const { return m_CenterDateTime; }
    bool InScroll() const { return m_InScroll; }

    // Turns to row `hourOrMinutes`, gliding unless `immediate`.
    void Setup(int hourOrMinutes, bool immediate);
    // Centres a date wheel on the day (the middle row shows it) at once. Throws std::invalid_argument
    // for a day that does not exist.
    void Setup(int y, int m, int d);
    void ScrollCenter();
    void ScrollAt(int hourOrMinutes) { Setup(hourOrMinutes, false); }
    void ScrollAt(int y, int m, int d) { Setup(y, m, d); }
    // A tapped row: told on only when the wheel stands still.
    void OnClickItem(int index);

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsDateWheel() const;
    int MiddleIndex() const;

    PickerWheelType m_Type = PickerWheelType::StartHour;
    // The wheel, made on first need: a wheel configured inside a build (before its Awake) has one too.
    Ui::PickerView& Picker();
    Ui::PickerView* m_MassivePicker = nullptr;
    Handler m_OnScrollStop;
    Handler m_OnClickItem;
    DateTime m_CenterDateTime{};
    bool m_CenterSet = false;
    bool m_InScroll = false;
};

} // namespace Talvorn::Controls
