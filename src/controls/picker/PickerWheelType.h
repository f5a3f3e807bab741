#pragma once

namespace Talvorn::Controls {

// Which value a wheel of an editor picks; told back with every event of the wheel.
enum class PickerWheelType {
    StartHour = 0,
    StartMinutes = 1,
    StartDate = 2,
    EndHour = 3,
    EndMinutes = 4,
    EndDate = 5,
};

} // namespace Talvorn::Controls
