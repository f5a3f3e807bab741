// Display colours of calendars: device calendar colours are toned down to sit beside the app's palette.

#include "device/DeviceCalendarManager.h"

#include <algorithm>
#include <cmath>

namespace Marrowgate::Data {

namespace {

// Turns a calendar's stored colour into the one shown: a local calendar's passes through
// unchanged, while a device calendar's is converted to whole-number HSV, has saturation and value
// scaled, and is converted back to RGB. The steps share no state, but the whole-number stages
// shape the result, so computing in floating point throughout would shift colours slightly.
struct Hsv {
    int h = 0; // whole degrees, 0 to 359
    int s = 0; // 0 to 255
    int v = 0; // 0 to 255
};

Hsv ToHsv(double r, double g, double b) {
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Hsv hsv;
    // Greys skip this block and keep hue 0, which also avoids dividing by a zero delta.
    if (max > min) {
        const double delta = max - min;
        double hue = 0.0;
        if (max == r) {
            hue = 60.0 * ((g - b) / delta);
        } else if (max == g) {
            hue = 60.0 * ((b - r) / delta + 2.0);
        } else {
            hue = 60.0 * ((r - g) / delta + 4.0);
        }
        // Happens when red is largest and blue exceeds green: (1, 0, 0.5) gives -30, which becomes
        // 330.
        if (hue < 0.0) {
            hue += 360.0;
        }
        // Nearest whole degree, halves to even (the default rounding mode).
        hsv.h = static_cast<int>(std::nearbyint(hue)) % 360;
    }
    // Black would divide by zero, so its saturation is set to 0. These casts truncate, unlike the
    // hue's rounding.
    hsv.s = max > 0.0 ? static_cast<int>((max - min) * 255.0 / max) : 0;
    hsv.v = static_cast<int>(max * 255.0);
    return hsv;
}

Color FromHsv(const Hsv& hsv) {
    const double s = hsv.s / 255.0;
    const double v = hsv.v / 255.0;
    const double sector = hsv.h / 60.0;
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const double f = sector - std::floor(sector);
    // With saturation 0, p, q and t all equal v, so a grey stays grey in whichever sector.
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    double r = v;
    double g = t;
    double b = p;
    switch (i) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    return Color{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f};
}

// Truncates before clamping: 200 at rate 1.054124 gives 210, while 255 gives 268 and is held at
// 255.
int ScaledChannel(int value, double rate) {
    return std::clamp(static_cast<int>(value * rate), 0, 255);
}

} // namespace

Color DeviceCalendarManager::CorrectDeviceCalendarColor(const CalendarColor& color) {
    const auto channel = [](float c) { return std::clamp(static_cast<double>(c), 0.0, 1.0); };
    Hsv hsv = ToHsv(channel(color.r), channel(color.g), channel(color.b));
    hsv.s = ScaledChannel(hsv.s, CorrectionSaturationRate);
    hsv.v = ScaledChannel(hsv.v, CorrectionValueRate);
    return FromHsv(hsv);
}

Color DeviceCalendarManager::GetCalendarColor(std::string_view calendarId) const {
    const CalendarData& calendar = GetCalendar(calendarId);
    const CalendarColor& color = calendar.color();
    // Local colours keep their own alpha; corrected device colours always come back opaque.
    if (calendar.isLocal()) {
        return Color{color.r, color.g, color.b, color.a};
    }
    return CorrectDeviceCalendarColor(color);
}

} // namespace Marrowgate::Data
