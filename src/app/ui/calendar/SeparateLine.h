#pragma once

// The hairline between two rows of the day detail's list: one screen pixel high whatever the screen's
// density (1080 / screen width in pixels units), inset on the left to where the row texts begin.

#include "engine/render/Image.h"

namespace Marrowgate::MonthCalendar {

class SeparateLine : public Talvorn::Engine::Image {
public:
    SeparateLine();

    // One screen pixel in reference units.
    static float PixelHeight(float screenWidthRate) {
        return screenWidthRate > 0.0f ? screenWidthRate : 1.0f;
    }
};

} // namespace Marrowgate::MonthCalendar
