#pragma once

// The colours of the app's own chrome: weekday texts and the status bar in its three modes.

#include "color/Color.h"

#include <utility>
#include <vector>

namespace Marrowgate::Data {

enum class ColorName : int {
    BLACK = 0,
    BLUE = 1,
    RED = 2,
    GREY = 3,
    PINK = 4,
    CALENDAR = 5,         // status bar of the month calendar
    INPUT_SHIFT = 6,      // status bar while stamping shifts
    CALCURATE_SALARY = 7, // status bar of the salary screen
};

class SystemColors {
public:
    // The app's eight colours.
    SystemColors();
    explicit SystemColors(std::vector<Color> colors) : m_Colors(std::move(colors)) {}

    // Pure green for a name outside the array.
    Color GetColor(ColorName name) const;
    // The text colour of a weekday (0 = Sunday): red for a holiday and on Sunday, blue on Saturday, black
    // otherwise; pure green for a weekday outside 0..6.
    Color GetColor(int weekday, bool is_holiday) const;

    const std::vector<Color>& colors() const { return m_Colors; }

private:
    std::vector<Color> m_Colors;
};

} // namespace Marrowgate::Data
