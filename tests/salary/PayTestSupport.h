#pragma once

// Fixtures of the pay computation: an in-memory event store with a holiday cache that only knows the days
// it was asked to load (like the device bridge), an event context that knows the offices, and stamped
// shift events built the way stamping builds them.

#include "calendar/Date.h"
#include "calendar/EventAdditionalDataLinker.h"
#include "calendar/EventContext.h"
#include "calendar/EventData.h"
#include "calendar/PeriodParam.h"
#include "salary/ISalaryEventSource.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace PayTest {

using namespace Marrowgate::Data;

class InMemoryEventSource final : public ISalaryEventSource {
public:
    std::vector<EventData> events;
    // The public holidays of the device's holiday calendars.
    std::set<std::int64_t> publicHolidays;
    // Days whose holiday events are in the cache.
    std::set<std::int64_t> loadedDays;
    std::vector<std::pair<std::int64_t, std::int64_t>> ensureCalls;

    std::vector<EventData> GetOfficeEventsByStart(const PeriodParam& period,
                                                  std::string_view officeName) override {
        std::vector<EventData> found;
        for (const EventData& event : events) {
            if (event.IsRelatedStartDate(period) && event.IsRelatedOffice(officeName)) {
                found.push_back(event);
            }
        }
        return found;
    }
    void EnsureHolidaysLoaded(const PeriodParam& period) override {
        ensureCalls.emplace_back(period.FirstDayNumber(), period.LastDayNumber());
        for (std::int64_t day = period.FirstDayNumber(); day <= period.LastDayNumber(); ++day) {
            loadedDays.insert(day);
        }
    }
    bool IsHoliday(int year, int month, int day) const override {
        const std::int64_t number = DayNumber(year, month, day);
        return loadedDays.count(number) != 0 && publicHolidays.count(number) != 0;
    }

    void AddPublicHoliday(int year, int month, int day) {
        publicHolidays.insert(DayNumber(year, month, day));
    }
    static std::int64_t DayNumber(int year, int month, int day) {
        return DateTime::FromFieldsClamped(year, month, day).DayNumber();
    }
};

// Knows the office names (so that "<office>;BT=<n>;" marks a shift) and the shift markers of the linker.
class OfficeEventContext final : public IEventContext {
public:
    OfficeEventContext(std::set<std::string, std::less<>> offices, const EventAdditionalDataLinker* linker)
        : m_Offices(std::move(offices)), m_Linker(linker) {}
    std::optional<int> GetOwnColorId(const EventData&) const override { return std::nullopt; }
    int GetColorPriority(int) const override { return 0; }
    bool IsMarkedAsShift(std::string_view id) const override {
        return m_Linker != nullptr && m_Linker->IsShiftEvent(id);
    }
    bool IsWorkplaceName(std::string_view name) const override { return m_Offices.count(name) != 0; }
    std::string GetCalendarTitle(std::string_view) const override { return {}; }
    DisplayOrderOfEvents GetDisplayOrderOfEvents() const override { return DisplayOrderOfEvents::START_TIME; }

private:
    std::set<std::string, std::less<>> m_Offices;
    const EventAdditionalDataLinker* m_Linker;
};

// A stamped shift: y-m-d from sh:sm to eh:em (next day when the end is earlier), at `office` with a break.
inline EventData MakeShiftEvent(const std::string& id, const std::string& title, const std::string& office,
                                int y, int m, int d, int sh, int sm, int eh, int em, int breakMinutes = 0) {
    EventData event;
    event.SetId(id);
    event.SetTitle(title);
    Period period(y, m, d, sh, sm, eh, em);
    if (eh * 60 + em < sh * 60 + sm) {
        const Date next = Date(y, m, d).AddDays(1);
        period.endYear = next.year();
        period.endMonth = next.month();
        period.endDay = next.day();
    }
    event.SetupDate(period);
    event.SetLocation(office, breakMinutes);
    return event;
}

} // namespace PayTest
