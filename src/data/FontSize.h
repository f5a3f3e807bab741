#pragma once

// Text size of the calendar (stored in the application settings as its integer) and the month view's
// sizes for each step. A value outside XS..XL, from the settings or a file, is read as M.

#include <array>

namespace Marrowgate::Data {

enum class FontSize : int {
    XS = 0,
    S = 1,
    M = 2,
    L = 3,
    XL = 4,
};

class FontSizeExtension {
public:
    static constexpr int Count = 5;

    // The value itself when it is a size, else M.
    static constexpr FontSize Normalize(int value) {
        return value >= 0 && value < Count ? static_cast<FontSize>(value) : FontSize::M;
    }
    static constexpr int Index(FontSize size) { return static_cast<int>(Normalize(static_cast<int>(size))); }

    static constexpr float DateNumberTextSize(FontSize size) { return Pick({28, 34, 40, 49, 58}, size); }
    static constexpr float BarTitleTextSize(FontSize size) { return Pick({22, 24, 25, 31, 38}, size); }
    static constexpr float BarHeight(FontSize size) { return Pick({32, 37, 40, 49, 58}, size); }
    // The first lane's distance below the row top.
    static constexpr float BarTopOffset(FontSize size) { return Pick({40, 48, 56, 69, 80}, size); }
    static constexpr float OverCountHeight(FontSize size) { return Pick({30, 36, 40, 48, 58}, size); }
    static constexpr float OverCountY(FontSize size) {
        return Pick({-6.7f, -7.89f, -9.7f, -12.79f, -14.8f}, size);
    }
    static constexpr float TodayMarkBaseHeight(FontSize size) {
        return Pick({32.7f, 36.55f, 43.16f, 55.4f, 59.23f}, size);
    }
    static constexpr float TodayMarkBaseY(FontSize size) {
        return Pick({0.0f, -3.8f, -4.84f, -4.84f, -10.9f}, size);
    }

private:
    static constexpr float Pick(std::array<float, Count> column, FontSize size) {
        return column[static_cast<std::size_t>(Index(size))];
    }
};

} // namespace Marrowgate::Data
