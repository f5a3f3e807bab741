// Pricing asks the bridge only for the events at each office. The reports must be exactly those made from
// every event of the pay periods, on data sets of several shapes and after every kind of change to the
// events and their side data (the workplace index of the local calendars is rebuilt after each change).

#include "DeviceHarness.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/RecurrenceEnd.h"
#include "calendar/RecurrenceRule.h"
#include "data/DataSetGenerator.h"
#include "device/DeviceSalaryEventSource.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/SalaryReport.h"
#include "salary/SalaryReportJson.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace DeviceTest;
using Marrowgate::Data::Date;
using Marrowgate::Data::EventAdditionalData;
using Marrowgate::Data::Office;
using Marrowgate::Data::RecurrenceEnd;
using Marrowgate::Data::RecurrenceRule;

namespace {

// The way pricing read its events before: every event and occurrence starting in the period, whatever its
// location; the pay computation picks the office's shifts itself.
class EveryEventSource final : public Marrowgate::Data::ISalaryEventSource {
public:
    explicit EveryEventSource(DeviceCalendarManager& manager) : m_Manager(manager) {}
    std::vector<EventData> GetOfficeEventsByStart(const PeriodParam& period, std::string_view) override {
        return m_Manager.GetEventsByStart(period).events;
    }
    void EnsureHolidaysLoaded(const PeriodParam& period) override { m_Manager.LoadHolidaysToCache(period); }
    bool IsHoliday(int year, int month, int day) const override {
        return m_Manager.IsHoliday(year, month, day);
    }

private:
    DeviceCalendarManager& m_Manager;
};

std::string Report(Marrowgate::Data::ISalaryEventSource& source, int year, int month) {
    Marrowgate::Data::SalaryCalculationContext context(source,
                                                       &Database::localData().eventAdditionalDataLinker());
    context.SetToday(Date(2017, 6, 15));
    context.SetFractionDigits(0);
    std::vector<Office>& offices = Database::localData().offices;
    return Marrowgate::Data::SalaryReportJson::Write(
        month == 0 ? Marrowgate::Data::SalaryReport::CreateAnnual(offices, year, context)
                   : Marrowgate::Data::SalaryReport::CreateMonthly(offices, year, month, context));
}

class Scenario {
public:
    explicit Scenario(unsigned seed) : m_Random(seed) {}

    int Below(int n) { return static_cast<int>(m_Random() % static_cast<unsigned>(n)); }

    std::string OfficeName() {
        const auto& offices = Database::localData().offices;
        return offices[static_cast<std::size_t>(Below(static_cast<int>(offices.size())))].name;
    }

    // A shift at an office, sometimes overnight.
    EventData Shift(const std::string& calendarId, int y, int m, int d) {
        EventData event = MakeEvent("", calendarId, y, m, d);
        event.SetupDate(Times(y, m, d, Below(24), 15 * Below(4), Below(24), 15 * Below(4)));
        event.SetTitle(Below(2) == 0 ? "Early" : "Late");
        event.SetLocation(OfficeName(), 15 * Below(5));
        return event;
    }

    // From sh:sm to eh:em, on the next day when the end is earlier.
    static Period Times(int y, int m, int d, int sh, int sm, int eh, int em) {
        Period period(y, m, d, sh, sm, eh, em);
        if (eh * 60 + em < sh * 60 + sm) {
            const Date next = Date(y, m, d).AddDays(1);
            period.endYear = next.year();
            period.endMonth = next.month();
            period.endDay = next.day();
        }
        return period;
    }

    // The side data marks some events as shifts, some of them as holiday shifts.
    void MarkRandomly(const std::string& id) {
        const int kind = Below(4);
        if (kind == 0) {
            return;
        }
        EventAdditionalData::DataMap side{{EventAdditionalData::KEY_IS_SHIFT_EVENT, true}};
        if (kind == 1) {
            side[EventAdditionalData::KEY_IS_HOLIDAY] = true;
        }
        Database::localData().eventAdditionalDataLinker().SetData(id, side);
    }

private:
    std::mt19937 m_Random;
};

void ExpectSameReports(DeviceCalendarManager& manager, const std::string& stage) {
    Marrowgate::Data::DeviceSalaryEventSource byOffice(manager);
    EveryEventSource everyEvent(manager);
    for (const auto& [year, month] :
         std::vector<std::pair<int, int>>{{2016, 0}, {2017, 0}, {2017, 3}, {2016, 10}}) {
        const std::string expected = Report(everyEvent, year, month);
        ASSERT_EQ(Report(byOffice, year, month), expected) << stage << " " << year << "-" << month;
        ASSERT_NE(expected.find("\"shiftName\""), std::string::npos) << "no shift was priced: " << stage;
    }
}

} // namespace

TEST(OfficeEventsSamenessTest, OfficeQueriesPriceLikeEveryEventOverRandomDataSets) {
    for (const unsigned seed : {3U, 17U, 29U}) {
        SCOPED_TRACE(seed);
        Marrowgate::Data::DataSetShape shape;
        shape.offices = 1 + static_cast<int>(seed % 3);
        shape.years = 2;
        shape.otherEvents = 400;
        shape.seed = seed;
        shape.rota = seed % 2 == 1;
        shape.deviceCalendar = true;
        shape.holidays = true;
        const Marrowgate::Data::GeneratedDataSet set = Marrowgate::Data::DataSetGenerator::Make(shape);

        DeviceHarness app;
        Database::localData() = set.localData;
        Database::localCalendarData() = set.localCalendarData;
        for (EventData event : set.deviceEvents) {
            event.SetCalendarID("dev-work");
            app.device.Add(event);
        }
        for (EventData event : set.holidays) {
            event.SetCalendarID("dev-holidays");
            app.device.Add(event);
        }
        Scenario scenario(seed);
        // Shifts kept in the device calendar, some marked by side data.
        for (int i = 0; i < 40; ++i) {
            EventData shift = scenario.Shift("dev-work", 2016 + scenario.Below(2), 1 + scenario.Below(12),
                                             1 + scenario.Below(28));
            shift.SetId("dev-shift-" + std::to_string(i));
            app.device.Add(shift);
        }
        DeviceCalendarManager& manager = app.Start(true, true);
        for (int i = 0; i < 40; ++i) {
            scenario.MarkRandomly("dev-shift-" + std::to_string(i));
        }

        // Repeating shifts, with and without an end, and shifts across the daylight-saving changes of
        // Europe and North America (wall-clock times, so 02:30 on a spring-forward day is a real minute).
        for (int i = 0; i < 6; ++i) {
            EventData series =
                scenario.Shift("local_000", 2016, 1 + scenario.Below(12), 1 + scenario.Below(28));
            RecurrenceRule rule(scenario.Below(3), 1 + scenario.Below(2));
            if (scenario.Below(2) == 0) {
                rule.SetRecurrenceEnd(
                    RecurrenceEnd::FromLastDay(2017, 1 + scenario.Below(12), 1 + scenario.Below(28)));
            }
            series.SetRecurrenceRule(rule);
            scenario.MarkRandomly(Database::SaveNewEvent(series));
        }
        for (const auto& [y, m, d] : std::vector<std::tuple<int, int, int>>{{2016, 3, 27},
                                                                            {2016, 10, 30},
                                                                            {2017, 3, 26},
                                                                            {2017, 10, 29},
                                                                            {2016, 3, 13},
                                                                            {2016, 11, 6}}) {
            EventData overnight = scenario.Shift("local_000", y, m, d);
            overnight.SetupDate(Scenario::Times(y, m, d, 22, 0, 6, 30));
            scenario.MarkRandomly(Database::SaveNewEvent(overnight));
            EventData early = scenario.Shift("local_000", y, m, d);
            early.SetupDate(Scenario::Times(y, m, d, 1, 30, 3, 30));
            scenario.MarkRandomly(Database::SaveNewEvent(early));
        }
        ExpectSameReports(manager, "loaded");

        // Deleted shifts: plain ones, and a repeating series ended at one of its later occurrences.
        for (int i = 0; i < 30; ++i) {
            const auto& stored = Database::localCalendarData().eventList().events;
            const EventData victim =
                stored[static_cast<std::size_t>(scenario.Below(static_cast<int>(stored.size())))];
            Database::DeleteEvent(victim);
        }
        for (const EventData& event : manager.GetEventsByStart(PeriodParam(2017, 2)).events) {
            if (event.IsRepeatInstance() && !event.GetLocation().empty()) {
                Database::DeleteEvent(event);
                break;
            }
        }
        ExpectSameReports(manager, "deleted");

        // Edits: shifts moved to another office or off every office, other events moved to an office, and
        // side data that changes a shift into a holiday shift or back.
        for (int i = 0; i < 40; ++i) {
            const auto& stored = Database::localCalendarData().eventList().events;
            const EventData previous =
                stored[static_cast<std::size_t>(scenario.Below(static_cast<int>(stored.size())))];
            EventData modified = previous;
            switch (scenario.Below(3)) {
            case 0:
                modified.SetLocation(scenario.OfficeName(), 30);
                break;
            case 1:
                modified.SetLocationRawData("Somewhere else");
                break;
            default:
                modified.SetupDate(Period(2017, 1 + scenario.Below(12), 1 + scenario.Below(28), 8, 0, 17, 0));
                break;
            }
            Database::ReplaceEvent(previous, modified);
            scenario.MarkRandomly(previous.id());
        }
        app.device.events.erase("dev-shift-0");
        manager.ClearEventCache();
        ExpectSameReports(manager, "edited");
    }
}
