#pragma once

// The colour of a calendar, four floats from 0 to 1.

#include "json/Json.h"

namespace Marrowgate::Data {

class CalendarColor {
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque unless a file says otherwise: a colour without alpha must not vanish.
    float a = 1.0f;

    CalendarColor() = default;
    CalendarColor(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}
    CalendarColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const CalendarColor&) const = default;

    MG_JSON_FIELDS(CalendarColor, r, g, b, a)
};

} // namespace Marrowgate::Data
