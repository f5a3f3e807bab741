/*
 * Gives a row of a date wheel its day, counted from the centre date that Setup stores. Setup
 * redraws nothing, so the picker has to refresh rows that are already showing.
 */
#include "controls/picker/DayPickerItem.h"

#include "calendar/Util.h"
#include "ui/picker/PickerView.h"

#include <algorithm>

namespace Talvorn::Controls {

void DayPickerItem::Awake() {
    PickerLabelItem::Awake();
    // The label is Japanese whatever the interface language: Japanese glyph forms.
    SetLanguage("ja");
}

void DayPickerItem::Setup(DateTime centerDate) {
    m_CenterDateTime = centerDate;
    m_SetupDone = true;
}

DayPickerItem::DateTime DayPickerItem::DayFrom(DateTime center, int64_t days) {
    const int64_t last = DateTime::MaxValue().DayNumber();
    // Limiting days to -last..last first keeps the addition from overflowing; the clamp below then
    // brings the sum into the calendar.
    const int64_t day = center.DayNumber() + std::clamp<int64_t>(days, -last, last);
    return DateTime::FromDayNumber(std::clamp<int64_t>(day, 0, last));
}

void DayPickerItem::SetItemContents(Ui::PickerView& picker, int itemIndex) {
    if (!m_SetupDone) {
        return;
    }
    // With 101 rows the middle is row 50, so row 48 gets -2, two days before the centre.
    const int64_t days = static_cast<int64_t>(itemIndex) - picker.ItemCount() / 2;
    const int64_t day = m_CenterDateTime.DayNumber() + days;
    if (day < 0 || day > DateTime::MaxValue().DayNumber()) {
        // Beyond the calendar's first or last day: an empty row.
        m_DateTime = DayFrom(m_CenterDateTime, days);
        SetText("");
        return;
    }
    m_DateTime = DateTime::FromDayNumber(day);
    SetText(Marrowgate::Data::Util::CreateDateString(m_DateTime, true, true));
}

} // namespace Talvorn::Controls
