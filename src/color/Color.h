#pragma once

// A colour as four floats from 0 to 1, persisted with the keys r, g, b, a.

#include "json/Json.h"

namespace Marrowgate::Data {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // What a colour id outside the table draws: loud on purpose, so that a bad id is noticed.
    static constexpr Color PureGreen() { return Color{0.0f, 1.0f, 0.0f, 1.0f}; }

    bool operator==(const Color&) const = default;

    MG_JSON_FIELDS(Color, r, g, b, a)
};

} // namespace Marrowgate::Data
