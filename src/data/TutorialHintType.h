#pragma once

// The first-use hints, by their position in the tutorial progress list.

namespace Marrowgate::Data {

enum class TutorialHintType : int {
    ADD_NEW_EVENT = 0,
    START_INPUT_SHIFT_MODE = 1,
    START_CALCURATE_SALARY = 2,
    SALARY_UNTIL_TODAY = 3,
    SALARY_PROSPECTIVE = 4,
    TAP_TO_INPUT_SHIFT = 5,
    COPY_EVENT = 6,
    BACKGROUND_COLOR = 7,
    DELETE_ALL_SHIFT = 8,
    NUM = 9,
    // "No hint". Not called NULL: the C library defines that name as a macro.
    NULL_HINT = 10,
};

} // namespace Marrowgate::Data
