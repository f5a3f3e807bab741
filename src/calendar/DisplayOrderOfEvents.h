#pragma once

// How the events of a day are ordered (stored in the application settings as its integer).

namespace Marrowgate::Data {

enum class DisplayOrderOfEvents : int {
    START_TIME = 0,
    ENTER = 1, // the order in which the list was assembled
    COLOR = 2,
    SHIFT = 3,
    CALENDAR = 4,
};

} // namespace Marrowgate::Data
