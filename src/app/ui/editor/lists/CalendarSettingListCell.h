#pragma once

#include "app/ui/editor/lists/ChoiceListCell.h"
#include "calendar/CalendarData.h"

namespace Marrowgate::EventEditor {

// A row of the calendar list: the calendar's title beside a circle in its display colour, checked
// when it is the event's calendar.
class CalendarSettingListCell : public ChoiceListCell {
public:
    static constexpr const char* kNamePrefix = "CalendarCell-";

    void SetCalendar(Data::CalendarData calendar) { m_CalendarData = std::move(calendar); }
    const Data::CalendarData& Calendar() const { return m_CalendarData; }

private:
    Data::CalendarData m_CalendarData;
};

} // namespace Marrowgate::EventEditor
