#pragma once

#include "engine/render/Color.h"

#include <array>
#include <memory>
#include <string>

namespace Marrowgate::EventEditor {

// The small label a day cell can carry under its number: the start or end of the period being edited,
// or a payday.
enum class NamePlate : int {
    START = 0,
    END = 1,
    PAYDAY = 2,
};

// The shared look of the date picker's day cells: the disc behind the number and the number's colour
// by status (off, selected, refused), and the plates: their text keys and colours. One instance serves
// every cell of a calendar.
class SelectFieldCalendarDateNumberParam {
public:
    using Color = Talvorn::Engine::Color;

    struct StatusLook {
        Color base;              // the disc behind the number
        Color number;            // the number
        bool filledBase = false; // the first base image (a filled disc) or the second (none)
    };
    struct PlateLook {
        std::string textKey;
        Color fill;
        Color text;
    };

    // The design's look.
    static std::shared_ptr<const SelectFieldCalendarDateNumberParam> Default();

    // By status: OFF, ON, CANT_TOUCH.
    std::array<StatusLook, 3> statusLooks;
    // By plate: START, END, PAYDAY.
    std::array<PlateLook, 3> plateLooks;

    const StatusLook& Look(int status) const;
    const PlateLook& Plate(NamePlate plate) const;
};

} // namespace Marrowgate::EventEditor
