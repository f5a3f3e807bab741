/*
 * Turns the design's 0xRRGGBB values into Color floats and picks among them by name or weekday.
 * The constructor keeps the order of DesignColors::System, because GetColor uses the ColorName
 * value as the list index.
 */
#include "color/SystemColors.h"

#include "color/DesignColors.h"

#include <cstdint>

namespace Marrowgate::Data {

namespace {

// Each byte is shifted down, masked and divided by 255: 0x2563EB has red 0x25 = 37, so r is about
// 0.145.
constexpr Color FromHex(std::uint32_t rgb) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                 1.0f};
}

} // namespace

SystemColors::SystemColors() {
    m_Colors.reserve(DesignColors::System.size());
    for (const std::uint32_t rgb : DesignColors::System) {
        m_Colors.push_back(FromHex(rgb));
    }
}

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
