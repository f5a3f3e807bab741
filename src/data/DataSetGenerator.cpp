#include "data/DataSetGenerator.h"

#include "calendar/CalendarConstant.h"
#include "calendar/Date.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "calendar/Period.h"
#include "calendar/RecurrenceRule.h"
#include "calendar/SalaryAmount.h"
#include "salary/Office.h"
#include "salary/Shift.h"

#include <array>
#include <fmt/format.h>
#include <random>
#include <string>

namespace Marrowgate::Data {

namespace {

constexpr const char* kCalendarId = "local_000";

struct ShiftTemplate {
    const char* name;
    int startHour;
    int startMinute;
    int endHour;
    int endMinute;
    int breakMinutes;
};

// Day, evening (into the night) and night shifts, as a hospital or a factory runs them.
constexpr std::array<ShiftTemplate, 3> kShiftTemplates = {{
    {"Day", 9, 0, 18, 0, 60},
    {"Evening", 17, 0, 3, 0, 60},
    {"Night", 22, 0, 7, 0, 60},
}};

constexpr std::array<const char*, 6> kOfficeNames = {"Harbour Hospital", "Northside Depot",
                                                     "City Care Home",   "Riverside Plant",
                                                     "Airport Lounge",   "Old Town Bakery"};

constexpr std::array<const char*, 8> kEventTitles = {
    "Dentist", "Team meeting", "Gym", "Dinner", "Haircut", "Car service", "Parents' day", "Study group"};

EventData MakeTimedEvent(const std::string& id, const std::string& title, const Date& day, int startHour,
                         int startMinute, int endHour, int endMinute) {
    EventData event;
    event.SetId(id);
    event.SetTitle(title);
    event.SetCalendarID(kCalendarId);
    Period period(day.year(), day.month(), day.day(), startHour, startMinute, endHour, endMinute);
    if (endHour * 60 + endMinute <= startHour * 60 + startMinute) {
        const Date next = day.AddDays(1);
        period.endYear = next.year();
        period.endMonth = next.month();
        period.endDay = next.day();
    }
    event.SetupDate(period);
    return event;
}

// The office's rules: a base rule from the beginning and a raise part-way through the data set.
Office MakeOffice(int index, int firstYear, int years) {
    Office office(kOfficeNames[static_cast<std::size_t>(index) % kOfficeNames.size()]);
    if (index >= static_cast<int>(kOfficeNames.size())) {
        office.name += fmt::format(" {}", index / static_cast<int>(kOfficeNames.size()) + 1);
    }
    SalarySetting base;
    base.isHourlyWage = index % 3 != 2;
    base.salary = base.isHourlyWage ? 1000.0 + 100.0 * index : 9000.0 + 500.0 * index;
    base.midnightSalary.isOn = true;
    base.midnightSalary.salary = base.salary * 1.25;
    base.holidaySalary.isOn = index % 2 == 0;
    base.holidaySalary.salary = base.salary * 1.35;
    base.holidaySalary.includePublicHoliday = true;
    base.holidayMidnightSalary.isOn = index % 2 == 0;
    base.holidayMidnightSalary.salary = base.salary * 1.6;
    base.transportationExpenses.isOn = true;
    base.transportationExpenses.isDaily = index % 2 == 0;
    base.transportationExpenses.amount = base.transportationExpenses.isDaily ? 480.0 : 12000.0;
    base.overtimePay.isOn = index % 3 != 1;
    SalarySetting raise = base;
    raise.salary = base.salary * 1.05;
    raise.midnightSalary.salary = raise.salary * 1.25;
    raise.startDate = Date(firstYear + years / 2, 4, 1);
    office.salarySettings = {base, raise};

    // Every cycle gets fixed dates, so that the data set does not depend on the day it is made.
    office.biWeeklySalarySetting.SetPaydaySample(Date(firstYear, 1, 8 + index));
    switch (index % 3) {
    case 0:
        office.SetPaymentFrequency(PaymentFrequency::MONTHLY);
        office.GetMonthlySalarySetting()->SetClosingDate(CalendarConstant::END_OF_MONTH);
        office.GetMonthlySalarySetting()->SetPaydayTiming(1);
        office.GetMonthlySalarySetting()->SetPaydayDate(25);
        break;
    case 1:
        office.SetPaymentFrequency(PaymentFrequency::SEMI_MONTHLY);
        break;
    default:
        office.SetPaymentFrequency(PaymentFrequency::BI_WEEKLY);
        break;
    }
    return office;
}

} // namespace

GeneratedDataSet DataSetGenerator::Make(const DataSetShape& shape) {
    GeneratedDataSet set;
    std::mt19937 random(shape.seed);
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };

    LocalData& localData = set.localData;
    localData.SetCurrentAppVersion();
    EventList events;
    std::size_t nextId = 1;
    auto newId = [&nextId] { return fmt::format("gen-{:08}", nextId++); };

    const Date first(shape.firstYear, 1, 1);
    const Date end(shape.firstYear + shape.years, 1, 1);
    const int days = static_cast<int>(end.CreateDateTime().DayNumber() - first.CreateDateTime().DayNumber());
    localData.startUsingAppTicks = first.CreateDateTime().Ticks();

    for (int o = 0; o < shape.offices; ++o) {
        const Office office = MakeOffice(o, shape.firstYear, shape.years);
        for (const ShiftTemplate& t : kShiftTemplates) {
            Shift shift;
            shift.eventData =
                MakeTimedEvent("", t.name, first, t.startHour, t.startMinute, t.endHour, t.endMinute);
            shift.eventData.SetLocation(office.name, t.breakMinutes);
            shift.breakTime = fmt::format("{:02}:{:02}", t.breakMinutes / 60, t.breakMinutes % 60);
            localData.AddNewShift(shift);
            ++set.summary.shiftTemplates;
        }
        // One stamped shift a day: mostly the office's usual shift, sometimes another; a few days off and
        // a few shifts paid a fixed amount.
        for (int d = 0; d < days; ++d) {
            const Date day = first.AddDays(d);
            const std::size_t usual = static_cast<std::size_t>(o) % kShiftTemplates.size();
            const ShiftTemplate& t =
                chance(80) ? kShiftTemplates[usual]
                           : kShiftTemplates[std::uniform_int_distribution<std::size_t>(0, 2)(random)];
            const std::string id = newId();
            EventData event =
                MakeTimedEvent(id, t.name, day, t.startHour, t.startMinute, t.endHour, t.endMinute);
            event.SetLocation(office.name, t.breakMinutes);
            EventAdditionalData::DataMap side{{EventAdditionalData::KEY_IS_SHIFT_EVENT, true}};
            if (chance(3)) {
                event.SetWholeday(true);
                side[EventAdditionalData::KEY_IS_HOLIDAY] = true;
            } else if (chance(2)) {
                side[EventAdditionalData::KEY_SALARY_AMOUNT] = SalaryAmount(true, 15000.0);
            }
            localData.eventAdditionalDataLinker().SetData(id, side);
            events.AddEvent(event);
            ++set.summary.shiftEvents;
        }
        localData.offices.push_back(office);
        ++set.summary.offices;
    }

    // Other events: one in ten repeats (weekly or monthly, some ending), one in eight is a whole day.
    for (int i = 0; i < shape.otherEvents; ++i) {
        const Date day = first.AddDays(std::uniform_int_distribution<int>(0, days - 1)(random));
        const int startHour = std::uniform_int_distribution<int>(7, 20)(random);
        const std::string title = kEventTitles[static_cast<std::size_t>(i) % kEventTitles.size()];
        EventData event = MakeTimedEvent(newId(), title, day, startHour, 0, startHour + 1, 30);
        if (chance(12)) {
            event.SetWholeday(true);
        } else if (chance(10)) {
            RecurrenceRule rule(
                chance(50) ? RecurrenceRule::FREQUENCY_WEEKLY : RecurrenceRule::FREQUENCY_MONTHLY, 1);
            if (chance(50)) {
                rule.SetRecurrenceEnd(RecurrenceEnd(std::uniform_int_distribution<int>(5, 60)(random)));
            }
            event.SetRecurrenceRule(rule);
        }
        if (chance(20)) {
            event.SetMemo("Bring the letter");
        }
        events.AddEvent(event);
        ++set.summary.otherEvents;
    }

    set.localCalendarData.SetEventList(std::move(events));
    return set;
}

} // namespace Marrowgate::Data
