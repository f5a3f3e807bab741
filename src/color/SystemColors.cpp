#include "color/SystemColors.h"

namespace Marrowgate::Data {

namespace {

constexpr Color Rgb(int r, int g, int b) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f};
}

} // namespace

SystemColors::SystemColors()
    : m_Colors{
          Rgb(0x21, 0x21, 0x21), // BLACK: body text, near-black for less glare
          Rgb(0x1E, 0x63, 0xC8), // BLUE: Saturday
          Rgb(0xD3, 0x2F, 0x2F), // RED: Sunday and holidays
          Rgb(0x8A, 0x8F, 0x98), // GREY: days outside the month, hints
          Rgb(0xF0, 0x62, 0x92), // PINK: highlights
          Rgb(0x3F, 0x51, 0xB5), // CALENDAR: status bar
          Rgb(0xE0, 0x6C, 0x1A), // INPUT_SHIFT: status bar while stamping, clearly another mode
          Rgb(0x2E, 0x7D, 0x32), // CALCURATE_SALARY: status bar of the salary screen
      } {}

Color SystemColors::GetColor(ColorName name) const {
    const int index = static_cast<int>(name);
    if (index < 0 || static_cast<std::size_t>(index) >= m_Colors.size()) {
        return Color::PureGreen();
    }
    return m_Colors[static_cast<std::size_t>(index)];
}

Color SystemColors::GetColor(int weekday, bool is_holiday) const {
    if (weekday < 0 || weekday > 6) {
        return Color::PureGreen();
    }
    if (is_holiday || weekday == 0) {
        return GetColor(ColorName::RED);
    }
    return GetColor(weekday == 6 ? ColorName::BLUE : ColorName::BLACK);
}

} // namespace Marrowgate::Data
