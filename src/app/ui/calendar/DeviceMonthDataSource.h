#pragma once

// The month pages' data in the running app: events through the device calendar bridge (local and device
// calendars joined), day colours and display settings from the central store, today from the clock.
// Without a live bridge or store it shows an empty month with the default settings.

#include "app/ui/calendar/IMonthDataSource.h"

#include <memory>

namespace Marrowgate::MonthCalendar {

class DeviceMonthDataSource final : public IMonthDataSource {
public:
    DeviceMonthDataSource();

    Data::EventList GetEvents(const Data::PeriodParam& range) override;
    bool IsHolidayCalendarEvent(const Data::EventData& event) const override;
    bool IsShiftEvent(const Data::EventData& event) const override;
    Data::Color GetEventColor(const Data::EventData& event) const override;
    Data::Color GetRandomColor() const override;
    std::optional<Data::Color> GetBackgroundColor(int year, int month, int day) const override;
    MonthDisplaySettings Settings() const override;
    const Data::IEventContext& EventContext() const override { return *m_Context; }
    Talvorn::Platform::DateTime Today() const override;
    bool HasDisplayEvents(Talvorn::Platform::DateTime date) override;
    void ClearEventCache(std::string_view calendarId) override;
    void LoadEventsToCache(std::string_view calendarId, const Data::PeriodParam& range) override;
    void ReloadCalendars() override;

    // Reads the device calendars' events of the three pages the carousel opens with (today's month and
    // the months either side) in one read per calendar, before the pages ask for them one by one: every
    // read of the device walks the whole calendar, whatever the range.
    void PreloadStartPages();

private:
    std::shared_ptr<const Data::IEventContext> m_Context;
};

} // namespace Marrowgate::MonthCalendar
