/*
 * Works out the bars of one week row in three passes: choose the events that overlap it, sort
 * them, then give each the first free lane. Layout takes the lane count from
 * CalculateBarNumInSpace and the columns from GetBarParam, while an EventBarMap records which
 * cells are taken and counts the events left over. Sorting uses inputs.before, which OrderOf can
 * supply. BarX, BarY and BarWidth turn the placed bars into coordinates. The work list and the
 * result hold pointers into pageEvents, so those events must outlive the use of the result.
 */
#include "app/ui/calendar/WeekRowLayout.h"

#include "platform/DateTime.h"

#include <algorithm>

namespace Marrowgate::MonthCalendar {

using Data::EventData;
using Data::FontSizeExtension;

// n bars have n - 1 gaps between them. With an offset of 40, a bar height of 20 and a row of 110,
// three bars need 40 + 60 + 6 = 106 and fit, while four need 129. A bar ending exactly at the
// row's edge still fits.
int WeekRowLayout::CalculateBarNumInSpace(float rowHeight, Data::FontSize fontSize) {
    const float height = FontSizeExtension::BarHeight(fontSize);
    const float topOffset = FontSizeExtension::BarTopOffset(fontSize);
    int fits = 0;
    for (int n = 1; n <= kBarPutNumMax; ++n) {
        if (topOffset + static_cast<float>(n) * height + static_cast<float>(n - 1) * kBarVerticalSpace >
            rowHeight) {
            break;
        }
        fits = n;
    }
    return fits;
}

// Cuts the event to the row. In a seven-day row starting at day 100, days 98 to 103 give column 0,
// length 4 and leftContinue; days 104 to 109 give column 4, length 3 and rightContinue.
BarParam WeekRowLayout::GetBarParam(std::int64_t startDay, std::int64_t endDay, std::int64_t rowFirstDay) {
    const std::int64_t rowLastDay = rowFirstDay + EventBarMap::kColumns - 1;
    BarParam bar;
    bar.leftContinue = startDay < rowFirstDay;
    bar.rightContinue = rowLastDay < endDay;
    // Whole civil days, both ends included; an end before the start gives 0 or less.
    bar.barLength = static_cast<int>(std::min(endDay, rowLastDay) - std::max(startDay, rowFirstDay) + 1);
    bar.xi = bar.leftContinue ? 0 : static_cast<int>(std::max<std::int64_t>(startDay - rowFirstDay, 0));
    return bar;
}

WeekRowBars WeekRowLayout::Layout(const Inputs& inputs) {
    const WeekRowSettings& settings = inputs.settings;
    const std::int64_t rowFirstDay = inputs.rowFirstDay;
    const std::int64_t rowLastDay = rowFirstDay + EventBarMap::kColumns - 1;
    // An unset callback means that no event is a shift.
    const auto isShift = [&](const EventData& event) { return inputs.isShift && inputs.isShift(event); };

    // Choosing: what overlaps the row and is shown at all.
    const auto daysOf = [&inputs](const EventData& event) {
        // The index comes from the event's address, so daysOf must be given a reference to an
        // element of pageEvents, not a copy, and eventDays must have an entry for each page event.
        if (!inputs.eventDays.empty()) {
            return inputs.eventDays[static_cast<std::size_t>(&event - inputs.pageEvents.data())];
        }
        return EventDays{event.period().StartDayNumber(), event.period().EndDayNumberByDay()};
    };
    m_EventsWork.clear();
    for (const EventData& event : inputs.pageEvents) {
        const EventDays days = daysOf(event);
        const std::int64_t start = days.first;
        const std::int64_t end = days.last;
        if (end < rowFirstDay || start > rowLastDay) {
            continue;
        }
        if (settings.holidayDisplayNoBar && inputs.isHoliday && inputs.isHoliday(event)) {
            continue;
        }
        // In the one-day style a shift that began in an earlier week has no bar in this row, even
        // if it runs into it.
        if (settings.displayShiftOneDay && (start < rowFirstDay || start > rowLastDay) && isShift(event)) {
            continue;
        }
        m_EventsWork.push_back(&event);
    }
    // Ordering: the display order; ties may come either way.
    if (inputs.before) {
        std::sort(m_EventsWork.begin(), m_EventsWork.end(), inputs.before);
    }

    // Packing: first fit, an earlier event never moves for a later one.
    WeekRowBars result;
    result.barMax = CalculateBarNumInSpace(inputs.rowHeight, settings.fontSize);
    EventBarMap map(result.barMax);
    for (const EventData* event : m_EventsWork) {
        const EventDays days = daysOf(*event);
        const std::int64_t start = days.first;
        // Cuts a night shift to its start day, so it neither takes the next column nor continues
        // into the next week.
        const std::int64_t end = settings.displayShiftOneDay && isShift(*event) ? start : days.last;
        const BarParam bar = GetBarParam(start, end, rowFirstDay);
        // With no lane at all, each remaining event goes straight into the count of its start
        // column.
        if (result.barMax == 0) {
            map.AddOverCount(bar.xi);
            continue;
        }
        int lane = -1;
        if (bar.barLength <= 0) {
            lane = 0; // a broken period: drawn in the first lane, holding nothing
        } else {
            // Lanes are tried from the top. With A on columns 0 to 2 and B on column 1, B goes to
            // lane 1; a later C on column 3 returns to lane 0.
            for (int yi = 0; yi < result.barMax; ++yi) {
                if (map.IsFree(bar.xi, bar.barLength, yi)) {
                    lane = yi;
                    break;
                }
            }
        }
        if (lane < 0) {
            map.AddOverCount(bar.xi); // counted on its start column only
            continue;
        }
        map.Occupy(bar.xi, bar.barLength, lane);
        PlacedBar placed;
        placed.eventData = event;
        placed.bar = bar;
        placed.yi = lane;
        // Judged by the first day drawn in this row, not by the event's own start: a bar
        // continuing from January into a row that begins on 2 February is not transparent on the
        // February page.
        placed.transparent =
            Talvorn::Platform::DateTime::FromDayNumber(rowFirstDay + bar.xi).Month() != inputs.pageMonth;
        result.bars.push_back(placed);
    }
    result.overCount = map.overCount();
    return result;
}

std::function<bool(const EventData*, const EventData*)>
WeekRowLayout::OrderOf(Data::DisplayOrderOfEvents order, const Data::IEventContext& context) {
    using Data::DisplayOrderOfEvents;
    switch (order) {
    case DisplayOrderOfEvents::ENTER:
        // Layout skips sorting when the function is empty.
        return {};
    case DisplayOrderOfEvents::COLOR:
        return [&context](const EventData* a, const EventData* b) {
            return EventData::CompareColor(a, b, context) < 0;
        };
    case DisplayOrderOfEvents::SHIFT:
        return [&context](const EventData* a, const EventData* b) {
            return EventData::CompareShift(a, b, context) < 0;
        };
    case DisplayOrderOfEvents::CALENDAR:
        return [&context](const EventData* a, const EventData* b) {
            return EventData::CompareCalendar(a, b, context) < 0;
        };
    case DisplayOrderOfEvents::START_TIME:
        break;
    }
    // Reached for START_TIME and for any value without a case above.
    return [](const EventData* a, const EventData* b) { return EventData::CompareStart(a, b) < 0; };
}

// A bar starting in column 2 lies at 9 + 153 * 2 = 315; one continuing from the week before begins
// at the row's edge, 0.
float WeekRowLayout::BarX(const BarParam& bar) {
    return (bar.leftContinue ? 0.0f : kBarLeftOffset) +
           (kBarWidth + kBarHorizontalSpace) * static_cast<float>(bar.xi);
}

// The result is negative because y points up: with an offset of 40 and a bar height of 20, lane 1
// lies at -63.
float WeekRowLayout::BarY(int lane, Data::FontSize fontSize) {
    return -FontSizeExtension::BarTopOffset(fontSize) -
           (FontSizeExtension::BarHeight(fontSize) + kBarVerticalSpace) * static_cast<float>(lane);
}

// Three days measure 432 + 18 = 450. A left continuation adds the 9 that BarX takes off the start,
// so the right end stays at 459. Seven days continuing on both sides fill 1080.
float WeekRowLayout::BarWidth(const BarParam& bar) {
    float width = kBarWidth * static_cast<float>(bar.barLength) +
                  kBarHorizontalSpace * static_cast<float>(bar.barLength - 1);
    if (bar.leftContinue) {
        width += kBarLeftOffset;
    }
    if (bar.rightContinue) {
        width += kBarLeftOffset;
    }
    return width;
}

} // namespace Marrowgate::MonthCalendar
