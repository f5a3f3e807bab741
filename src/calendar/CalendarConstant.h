#pragma once

// Constants of the calendar model that other layers share (the app-wide constant table re-exports them).

namespace Marrowgate::Data {

struct CalendarConstant {
    // A day number meaning "the last day of the month", whatever its length.
    static constexpr int END_OF_MONTH = 32;
};

} // namespace Marrowgate::Data
