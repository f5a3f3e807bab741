#pragma once

// The design's colour values, written once: the data layer's SystemColors and the drawing side's theme
// both read them, so that a colour name means the same colour everywhere. Values are 0xRRGGBB.

#include <array>
#include <cstdint>

namespace Marrowgate::Data {

struct DesignColors {
    // Surfaces.
    static constexpr std::uint32_t Background = 0xFFFFFF;
    static constexpr std::uint32_t GroupedBackground = 0xF2F2F7;
    static constexpr std::uint32_t Hairline = 0xE5E5EA;
    // Overlays dim what lies below with black at this opacity.
    static constexpr std::uint32_t Dim = 0x000000;
    static constexpr float DimAlpha = 0.4f;

    // Text.
    static constexpr std::uint32_t TextPrimary = 0x1C1C1E;
    static constexpr std::uint32_t TextSecondary = 0x6B6B70;
    static constexpr std::uint32_t TextPlaceholder = 0xA1A1A6;

    // The eight system colours, in the order of ColorName (BLACK, BLUE, RED, GREY, PINK, CALENDAR,
    // INPUT_SHIFT, CALCURATE_SALARY).
    static constexpr std::array<std::uint32_t, 8> System = {
        0x1C1C1E, // BLACK: body text
        0x2563EB, // BLUE: Saturday
        0xE0393E, // RED: Sunday, holidays, destructive actions
        0x8E8E93, // GREY: days outside the month, hints
        0xF0467D, // PINK: bottom-bar buttons, accents
        0xFFFFFF, // CALENDAR: the normal status band
        0x0E9F8E, // INPUT_SHIFT: the status band while stamping shifts
        0xF2A900, // CALCURATE_SALARY: the status band of the salary screen
    };
};

} // namespace Marrowgate::Data
