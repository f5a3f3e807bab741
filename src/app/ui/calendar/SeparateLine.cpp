/*
 * Sets the hairline colour and keeps the line from being a raycast target.
 */
#include "app/ui/calendar/SeparateLine.h"

#include "ui/Theme.h"

namespace Marrowgate::MonthCalendar {

SeparateLine::SeparateLine() {
    SetColor(Talvorn::Ui::Theme::Hairline);
    SetRaycastTarget(false);
}

} // namespace Marrowgate::MonthCalendar
