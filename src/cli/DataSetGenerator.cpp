/*
 * Makes a synthetic data set in memory and saves it as four records in the app's own formats.
 * Write first checks the target folder and points the shared data directory at it, because the
 * savers are given a record key and no path. It then fills a LocalData and an EventList, office by
 * office and day by day, and adds the ordinary events afterwards. A single seeded random engine
 * drives the choices, so the order of the draws is part of the result. Saving comes last, so a
 * refused folder leaves no records behind.
 */
#include "cli/DataSetGenerator.h"

#include "calendar/CalendarConstant.h"
#include "calendar/Date.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/Period.h"
#include "calendar/RecurrenceRule.h"
#include "calendar/SalaryAmount.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"
#include "platform/Environment.h"
#include "salary/Office.h"
#include "salary/Shift.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
#include <array>
#include <fmt/format.h>
#include <random>
#include <system_error>
#include <vector>

namespace Talvorn::Cli {

namespace {

using namespace Marrowgate::Data;
using Marrowgate::SaveData::eSaveFile;

// Stamped on both the events and the shift templates made here, so they belong to the same
// calendar.
constexpr const char* kCalendarId = "local_000";

// Clock times only, without a date. An end at or before the start means the shift finishes on the
// following day, as with 17:00 to 03:00.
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

// Offices beyond the sixth reuse these names with a number added, so the list can grow or shrink
// without other changes.
constexpr std::array<const char*, 6> kOfficeNames = {"Harbour Hospital", "Northside Depot",
                                                     "City Care Home",   "Riverside Plant",
                                                     "Airport Lounge",   "Old Town Bakery"};

constexpr std::array<const char*, 8> kEventTitles = {
    "Dentist", "Team meeting", "Gym", "Dinner", "Haircut", "Car service", "Parents' day", "Study group"};

// Builds an event on the given day and lets MakeTimedEvent's callers pass plain clock times, even
// for shifts that run past midnight. Location, whole-day flag and recurrence are left to the
// caller.
EventData MakeTimedEvent(const std::string& id, const std::string& title, const Date& day, int startHour,
                         int startMinute, int endHour, int endMinute) {
    EventData event;
    event.SetId(id);
    event.SetTitle(title);
    event.SetCalendarID(kCalendarId);
    Period period(day.year(), day.month(), day.day(), startHour, startMinute, endHour, endMinute);
    // Compares minutes since midnight. Night gives 420 <= 1320, so its end moves to the next day;
    // Day gives 1080 against 540 and stays. Equal times would give a 24-hour event. AddDays
    // supplies year, month and day together, so a shift on 31 December ends on 1 January.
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
    // Keeps names distinct, since shifts are tied to their office by name through SetLocation.
    // Index 6 wraps to the first name and gets 6 / 6 + 1, giving "Harbour Hospital 2".
    if (index >= static_cast<int>(kOfficeNames.size())) {
        office.name += fmt::format(" {}", index / static_cast<int>(kOfficeNames.size()) + 1);
    }
    SalarySetting base;
    // Indexes 2, 5, 8 and so on are not hourly. Office 0 gets 1000 an hour and office 1 gets 1100,
    // while office 2 gets 9000 + 500 * 2 = 10000.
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
    // Copied once base is complete, so the switches and transport rules carry over. For office 0
    // the salary goes from 1000 to 1050 and the midnight amount from 1250 to 1312.5.
    SalarySetting raise = base;
    raise.salary = base.salary * 1.05;
    raise.midnightSalary.salary = raise.salary * 1.25;
    // Integer division picks the year: 2016 with 10 years gives 1 April 2021, and a one-year set
    // gets its raise in April of that same year.
    raise.startDate = Date(firstYear + years / 2, 4, 1);
    office.salarySettings = {base, raise};

    // Every cycle gets fixed dates, so that the data set does not depend on the day it is made.
    office.biWeeklySalarySetting.SetPaydaySample(Date(firstYear, 1, 8 + index));
    // Three consecutive offices cover all three pay cycles. The non-hourly offices share the
    // remainder 2, so they are the bi-weekly ones.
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

// One match is enough, and a leftover backup counts as much as the main file. The error_code
// overloads keep a failed lookup from throwing; it counts as not found.
bool HoldsSaveFiles(const std::filesystem::path& folder) {
    std::error_code code;
    for (eSaveFile file : Marrowgate::SaveData::kAllSaveFiles) {
        const std::string name = Marrowgate::SaveData::SaveFilePath(file).FileName();
        if (std::filesystem::exists(folder / (name + ".json"), code) ||
            std::filesystem::exists(folder / (name + ".bak"), code)) {
            return true;
        }
    }
    return false;
}

// The saver does its work in its constructor, so the result can be asked for at once. The data
// directory must already be set. The error text changes only on failure.
template <class T> bool SaveRecord(eSaveFile file, const T& record, std::string& error) {
    Marrowgate::SaveData::SafeJsonFileSaver saver(file, Marrowgate::Json::Serialize(record));
    if (!saver.isSuccess()) {
        error = fmt::format("cannot write {} into {}", Marrowgate::SaveData::ToString(file),
                            Talvorn::Platform::DataDirectory());
        return false;
    }
    return true;
}

} // namespace

// Adds to the counters in summary without resetting them, so pass a fresh one. They are counted
// while the data is built, before anything is saved.
bool DataSetGenerator::Write(const DataSetOptions& options, DataSetSummary& summary, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(options.outDirectory, code);
    // The second test catches a path that exists but is not a folder.
    if (code || !std::filesystem::is_directory(options.outDirectory, code)) {
        error = fmt::format("cannot create the folder \"{}\"", options.outDirectory.string());
        return false;
    }
    if (!options.force && HoldsSaveFiles(options.outDirectory)) {
        error = fmt::format("\"{}\" already holds save files (use --force to replace them)",
                            options.outDirectory.string());
        return false;
    }
    // Must come before the first SaveRecord call. The setting is not put back on return, so later
    // saves in the same process go to this folder too.
    Talvorn::Platform::SetDataDirectory(options.outDirectory.string());

    // Adding, removing or reordering a draw changes everything generated after it for the same
    // seed.
    std::mt19937 random(options.seed);
    // True for the given share of calls: 3 accepts the draws 0, 1 and 2 out of 0 to 99.
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };

    LocalData localData;
    localData.SetCurrentAppVersion();
    EventList events;
    std::size_t nextId = 1;
    // Shift events and ordinary events share this counter, so ids stay unique across both loops:
    // gen-00000001, gen-00000002 and so on.
    auto newId = [&nextId] { return fmt::format("gen-{:08}", nextId++); };

    const Date first(options.firstYear, 1, 1);
    // Exclusive end, the first day after the data set. For 2016 and 10 years the difference is
    // 3653 days, leap days included.
    const Date end(options.firstYear + options.years, 1, 1);
    const int days = static_cast<int>(end.CreateDateTime().DayNumber() - first.CreateDateTime().DayNumber());
    localData.startUsingAppTicks = first.CreateDateTime().Ticks();

    for (int o = 0; o < options.offices; ++o) {
        const Office office = MakeOffice(o, options.firstYear, options.years);
        for (const ShiftTemplate& t : kShiftTemplates) {
            Shift shift;
            // Each office gets its own copy of the templates, because the office name is stored in
            // the shift's event. The first day only serves as a date to hang the clock times on.
            shift.eventData =
                MakeTimedEvent("", t.name, first, t.startHour, t.startMinute, t.endHour, t.endMinute);
            shift.eventData.SetLocation(office.name, t.breakMinutes);
            // The same break as text: 60 minutes becomes "01:00".
            shift.breakTime = fmt::format("{:02}:{:02}", t.breakMinutes / 60, t.breakMinutes % 60);
            localData.AddNewShift(shift);
            ++summary.shiftTemplates;
        }
        // One stamped shift a day: mostly the office's usual shift, sometimes another; a few days off and
        // a few shifts paid a fixed amount.
        for (int d = 0; d < days; ++d) {
            const Date day = first.AddDays(d);
            // The random pick can land on the usual shift again, so it comes up on about 87 days
            // in 100 (80 + 20 / 3). The upper bound 2 is the last index of kShiftTemplates and
            // must follow its size.
            const std::size_t usual = static_cast<std::size_t>(o) % kShiftTemplates.size();
            const ShiftTemplate& t =
                chance(80) ? kShiftTemplates[usual]
                           : kShiftTemplates[std::uniform_int_distribution<std::size_t>(0, 2)(random)];
            const std::string id = newId();
            EventData event =
                MakeTimedEvent(id, t.name, day, t.startHour, t.startMinute, t.endHour, t.endMinute);
            event.SetLocation(office.name, t.breakMinutes);
            EventAdditionalData::DataMap side{{EventAdditionalData::KEY_IS_SHIFT_EVENT, true}};
            // A day off keeps its event and still counts as a shift event. The fixed amount is
            // tried only on the other 97 percent, so it lands on about 1.9 percent of days.
            if (chance(3)) {
                event.SetWholeday(true);
                side[EventAdditionalData::KEY_IS_HOLIDAY] = true;
            } else if (chance(2)) {
                side[EventAdditionalData::KEY_SALARY_AMOUNT] = SalaryAmount(true, 15000.0);
            }
            // Filed under the event's own id, which is what joins the two.
            localData.eventAdditionalDataLinker().SetData(id, side);
            events.AddEvent(event);
            ++summary.shiftEvents;
        }
        localData.offices.push_back(office);
        ++summary.offices;
    }

    // Other events: one in ten repeats (weekly or monthly, some ending), one in eight is a whole day.
    for (int i = 0; i < options.otherEvents; ++i) {
        // Both bounds are inclusive, so the last day can be drawn. The range needs at least one
        // day, hence at least one year when other events are asked for.
        const Date day = first.AddDays(std::uniform_int_distribution<int>(0, days - 1)(random));
        const int startHour = std::uniform_int_distribution<int>(7, 20)(random);
        const std::string title = kEventTitles[static_cast<std::size_t>(i) % kEventTitles.size()];
        // The latest start is 20:00, ending at 21:30, so these events never cross midnight.
        EventData event = MakeTimedEvent(newId(), title, day, startHour, 0, startHour + 1, 30);
        // The recurrence draw happens only for the 88 percent that are not whole days, so a
        // whole-day event never repeats and about 8.8 percent of events do.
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
        ++summary.otherEvents;
    }

    LocalCalendarData calendarData;
    calendarData.SetEventList(std::move(events));
    // Stops at the first failure, with error naming that record; records saved before it stay on
    // disk. The last two are default objects.
    return SaveRecord(eSaveFile::LocalData, localData, error) &&
           SaveRecord(eSaveFile::LocalCalendarData, calendarData, error) &&
           SaveRecord(eSaveFile::ApplicationSetting, ApplicationSetting(), error) &&
           SaveRecord(eSaveFile::TemporaryData, TemporaryData(), error);
}

} // namespace Talvorn::Cli
