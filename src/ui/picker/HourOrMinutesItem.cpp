/*
 * Turns the row index itself into the label's text, without consulting the wheel.
 */
#include "ui/picker/HourOrMinutesItem.h"

#include <fmt/format.h>

namespace Talvorn::Ui {

void HourOrMinutesItem::SetItemContents(PickerView& picker, int itemIndex) {
    static_cast<void>(picker);
    SetText(fmt::format("{:02}", itemIndex));
}

} // namespace Talvorn::Ui
