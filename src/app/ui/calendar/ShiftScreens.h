#pragma once

// The screens the shift stamping panel opens that live elsewhere: a new template, a one-off shift for
// the selected day, and the shift settings. Each gets a callback for when it closes (the one-off shift
// screen: the shift to stamp). An unset member shows that the screen is not available yet.

#include "platform/DateTime.h"

#include <functional>

namespace Marrowgate::Data {
class Shift;
}

namespace Marrowgate::MonthCalendar {

struct ShiftScreens {
    std::function<void(std::function<void()> onEnd)> addNewShift;
    std::function<void(Talvorn::Platform::DateTime date, std::function<void(const Data::Shift&)> stamp)>
        enterManually;
    std::function<void(std::function<void()> onEnd)> shiftSettings;
};

} // namespace Marrowgate::MonthCalendar
