/*
 * Builds the one look that the date picker's day cells share and answers lookups into it by status
 * or plate. The look is made on the first call and handed out as a shared pointer to const, so
 * cells read the same tables.
 */
#include "app/ui/editor/datepicker/SelectFieldCalendarDateNumberParam.h"

#include "ui/Theme.h"

#include <algorithm>

namespace Marrowgate::EventEditor {

using Talvorn::Ui::Theme;

std::shared_ptr<const SelectFieldCalendarDateNumberParam> SelectFieldCalendarDateNumberParam::Default() {
    static const std::shared_ptr<const SelectFieldCalendarDateNumberParam> look = [] {
        auto param = std::make_shared<SelectFieldCalendarDateNumberParam>();
        // Rows stand in the order of the status numbers 0, 1, 2, because Look uses the number as
        // the index.
        param->statusLooks = {{
            {Theme::Color::Clear(), Theme::TextPrimary, false},
            {Theme::DatePickerSelectedFill, Theme::DatePickerSelectedNumber, true},
            {Theme::DatePickerRefusedFill, Theme::DatePickerRefusedNumber, true},
        }};
        param->plateLooks = {{
            {"START", Theme::DatePickerStartPlate, Theme::DatePickerPlateText},
            {"END", Theme::DatePickerEndPlate, Theme::DatePickerPlateText},
            {"PAYDAY", Theme::DatePickerPaydayPlate, Theme::DatePickerPlateText},
        }};
        return param;
    }();
    return look;
}

const SelectFieldCalendarDateNumberParam::StatusLook&
SelectFieldCalendarDateNumberParam::Look(int status) const {
    // A number outside the table falls to the nearest end: -1 gives row 0 and 5 gives row 2.
    return statusLooks[static_cast<std::size_t>(std::clamp(status, 0, 2))];
}

const SelectFieldCalendarDateNumberParam::PlateLook&
SelectFieldCalendarDateNumberParam::Plate(NamePlate plate) const {
    return plateLooks[static_cast<std::size_t>(std::clamp(static_cast<int>(plate), 0, 2))];
}

} // namespace Marrowgate::EventEditor
