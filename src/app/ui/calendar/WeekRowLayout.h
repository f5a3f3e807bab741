#pragma once

// What one week row of the month page shows, worked out without drawing anything: which events get a
// bar, in which lane, how long and whether they continue into the neighbouring weeks, and how many
// events of each day found no free lane ("+N"). Days are civil day numbers throughout, so a bar never
// grows or shrinks at a daylight-saving change.

#include "app/ui/calendar/EventBarMap.h"
#include "calendar/DisplayOrderOfEvents.h"
#include "calendar/EventData.h"
#include "data/FontSize.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Marrowgate::MonthCalendar {

// Where one event's bar lies in a row.
struct BarParam {
    int xi = 0;        // start column
    int barLength = 0; // days
    bool leftContinue = false;
    bool rightContinue = false;
};

struct PlacedBar {
    const Data::EventData* eventData = nullptr;
    BarParam bar;
    int yi = 0; // lane
    bool transparent = false;
};

// An event's first day and its last day as a bar counts it (the end-at-midnight rule applied), as day
// numbers.
struct EventDays {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

struct WeekRowSettings {
    // A shift shows on its start day only.
    bool displayShiftOneDay = false;
    // Holidays show only by the red day number.
    bool holidayDisplayNoBar = false;
    Data::DisplayOrderOfEvents order = Data::DisplayOrderOfEvents::START_TIME;
    Data::FontSize fontSize = Data::FontSize::M;
};

struct WeekRowBars {
    std::vector<PlacedBar> bars;
    std::array<int, EventBarMap::kColumns> overCount{};
    int barMax = 0;
};

class WeekRowLayout {
public:
    static constexpr int kBarPutNumMax = 10;
    static constexpr float kBarVerticalSpace = 3.0f;
    static constexpr float kBarWidth = 144.0f;
    static constexpr float kBarHorizontalSpace = 9.0f;
    static constexpr float kBarLeftOffset = 9.0f;

    // The number of lanes that fit in a row of this height: the largest n up to 10 whose bars, from the
    // first lane's offset down, end inside the row; 0 when not even one fits.
    static int CalculateBarNumInSpace(float rowHeight, Data::FontSize fontSize);

    // The bar of an event covering the days `startDay` .. `endDay` (day numbers) in the row whose first
    // day is `rowFirstDay`.
    static BarParam GetBarParam(std::int64_t startDay, std::int64_t endDay, std::int64_t rowFirstDay);

    // Filters, orders and packs the page's events into the row starting at `rowFirstDay` (day number of
    // column 0). `pageMonth` is the page's month (1..12); `isHoliday` tells a holiday-calendar event,
    // `isShift` a stamped shift; `order` sorts the remaining events (the display order). The work list
    // is reused between rows.
    struct Inputs {
        std::span<const Data::EventData> pageEvents;
        // The days of each page event, in the same order, when the caller has worked them out once for
        // several rows; empty: read from the events.
        std::span<const EventDays> eventDays;
        std::int64_t rowFirstDay = 0;
        int pageMonth = 1;
        float rowHeight = 0.0f;
        WeekRowSettings settings;
        std::function<bool(const Data::EventData&)> isHoliday;
        std::function<bool(const Data::EventData&)> isShift;
        // a before b; unset: the given order is kept (ENTER).
        std::function<bool(const Data::EventData*, const Data::EventData*)> before;
    };
    WeekRowBars Layout(const Inputs& inputs);

    // The comparison `before` for a display order: ENTER keeps the given order (an empty function);
    // the context tells colours, shifts and calendars and must outlive the function.
    static std::function<bool(const Data::EventData*, const Data::EventData*)>
    OrderOf(Data::DisplayOrderOfEvents order, const Data::IEventContext& context);

    // Bar geometry in the row (top-left anchored, y up from the row top as the row lays bars out).
    static float BarX(const BarParam& bar);
    static float BarY(int lane, Data::FontSize fontSize);
    static float BarWidth(const BarParam& bar);

private:
    std::vector<const Data::EventData*> m_EventsWork;
};

} // namespace Marrowgate::MonthCalendar
