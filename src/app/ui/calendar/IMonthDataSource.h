#pragma once

// What the month pages read from the rest of the app: the events of a range of days, what kind of event
// one is and its colour, the day colours, the display settings and today's date. The running app reads
// the device calendar bridge and the central store (DeviceMonthDataSource); tests give their own.

#include "app/ui/calendar/WeekRowLayout.h"
#include "calendar/EventContext.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "calendar/PeriodParam.h"
#include "color/Color.h"
#include "platform/DateTime.h"

#include <optional>
#include <string_view>

namespace Marrowgate::MonthCalendar {

struct MonthDisplaySettings {
    int startWeekday = 0; // 0 = Sunday
    WeekRowSettings row;
};

class IMonthDataSource {
public:
    virtual ~IMonthDataSource() = default;

    // Every shown event that touches a day of the range.
    virtual Data::EventList GetEvents(const Data::PeriodParam& range) = 0;
    virtual bool IsHolidayCalendarEvent(const Data::EventData& event) const = 0;
    virtual bool IsShiftEvent(const Data::EventData& event) const = 0;
    // The colour the event's bar is drawn in.
    virtual Data::Color GetEventColor(const Data::EventData& event) const = 0;
    // Any colour of the colour table (the font-size sample's bars).
    virtual Data::Color GetRandomColor() const = 0;
    // The colour the user gave the day, if any.
    virtual std::optional<Data::Color> GetBackgroundColor(int year, int month, int day) const = 0;
    virtual MonthDisplaySettings Settings() const = 0;
    // The context the display order compares events with; lives as long as the source.
    virtual const Data::IEventContext& EventContext() const = 0;
    // Today at midnight.
    virtual Talvorn::Platform::DateTime Today() const = 0;

    // Whether the day detail has anything to list for the date.
    virtual bool HasDisplayEvents(Talvorn::Platform::DateTime date) = 0;
    // After a change of events: forget the cached device events of a calendar, or read those of a range
    // again, or read the calendar list again and forget every cached event.
    virtual void ClearEventCache(std::string_view calendarId) = 0;
    virtual void LoadEventsToCache(std::string_view calendarId, const Data::PeriodParam& range) = 0;
    virtual void ReloadCalendars() = 0;
};

} // namespace Marrowgate::MonthCalendar
