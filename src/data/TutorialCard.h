#pragma once

// The first-use cards of the settings screens, by their position in the tutorial progress list.

namespace Marrowgate::Data {

enum class TutorialCard : int {
    DISPLAY_HOLIDAYS_SETTING = 0,
    USE_DEVICE_CALENDAR_SETTING = 1,
    NUM = 2,
};

} // namespace Marrowgate::Data
