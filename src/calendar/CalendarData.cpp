/*
 * Builds the default local calendar and gives calendars an order by title.
 */
#include "calendar/CalendarData.h"

namespace Marrowgate::Data {

CalendarData CalendarData::CreateDefaultLocalCalendar() {
    return CalendarData(std::string(DEFAULT_LOCAL_CALENDAR_ID), std::string(DEFAULT_LOCAL_CALENDAR_NAME),
                        true, false, DEFAULT_LOCAL_CALENDAR_COLOR());
}

int CalendarData::Compare(const CalendarData* a, const CalendarData* b) {
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    // Only the sign of compare's result is defined, so it is reduced to -1, 0 or 1. Case counts:
    // "B" sorts before "a".
    const int order = a->_title.compare(b->_title);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace Marrowgate::Data
