/*
 * Builds a synthetic data set of settings, offices, shifts, events, holidays and day colours from
 * one DataSetShape. Make takes its random choices from a single generator seeded by the shape, so
 * the order of the draws is part of the result: adding, dropping or moving one changes what
 * follows it. The helpers draw nothing; they turn dates, names and indexes into events, holidays
 * and offices. Shifts and other local events gather in one EventList that is handed over last,
 * while device events and holidays go to lists of their own.
 */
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

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Marrowgate::Data {

namespace {

constexpr const char* kCalendarId = "local_000";

// Start and end are clock times. An end that is not later than the start belongs to the next day;
// MakeTimedEvent works that out, so 22:00 to 7:00 needs no mark here.
struct ShiftTemplate {
    int startHour;
    int startMinute;
    int endHour;
    int endMinute;
    int breakMinutes;
};

// Day, evening (into the night) and night shifts, as a hospital or a factory runs them.
constexpr std::array<ShiftTemplate, 3> kShiftTemplates = {{
    {9, 0, 18, 0, 60},
    {17, 0, 3, 0, 60},
    {22, 0, 7, 0, 60},
}};

// The names of one language.
struct Names {
    // Same order as kShiftTemplates: shifts[t] names the shift whose times are in
    // kShiftTemplates[t], so reorder both together.
    std::array<const char*, 3> shifts;
    std::array<const char*, 6> offices;
    std::array<const char*, 8> events;
    const char* memo;
    const char* deviceCalendar;
    const char* holidayCalendar;
};

constexpr Names kEnglish = {
    {"Day", "Evening", "Night"},
    {"Harbour Hospital", "Northside Depot", "City Care Home", "Riverside Plant", "Airport Lounge",
     "Old Town Bakery"},
    {"Dentist", "Team meeting", "Gym", "Dinner", "Haircut", "Car service", "Parents' day", "Study group"},
    "Bring the letter",
    "Personal",
    "Public holidays",
};

constexpr Names kJapanese = {
    {"日勤", "準夜勤", "夜勤"},
    {"みなと病院", "北町配送センター", "ケアホームさくら", "川辺工場", "空港ラウンジ", "旧市街ベーカリー"},
    {"歯医者", "チーム会議", "ジム", "夕食会", "美容院", "車の点検", "保護者会", "勉強会"},
    "書類を持っていく",
    "プライベート",
    "日本の祝日",
};

// Colours of the offices' shifts (colour table identifiers: blue, orange, green, purple, teal, pink).
constexpr std::array<int, 6> kOfficeColors = {10001, 10009, 10004, 10015, 10003, 10013};
// Day colours, light ones as people choose under text: the payday in yellow, other days in mint, light
// blue or beige.
constexpr int kPaydayColor = 10007;
constexpr std::array<int, 3> kDayColors = {10022, 10000, 10019};

// A day of 0 stands for the third Monday of the month. Only the Japanese branch of HolidaysOf
// resolves it; the English table goes to Date as it is and so must hold real days.
struct Holiday {
    int month;
    int day;
    const char* name;
};

// Public holidays on fixed dates, and (English) two on a weekday of the month.
constexpr std::array<Holiday, 4> kEnglishHolidays = {{
    {1, 1, "New Year's Day"},
    {5, 1, "Labour Day"},
    {12, 25, "Christmas Day"},
    {12, 26, "Boxing Day"},
}};
constexpr std::array<Holiday, 12> kJapaneseHolidays = {{
    {1, 1, "元日"},
    {2, 11, "建国記念の日"},
    {2, 23, "天皇誕生日"},
    {4, 29, "昭和の日"},
    {5, 3, "憲法記念日"},
    {5, 4, "みどりの日"},
    {5, 5, "こどもの日"},
    {8, 11, "山の日"},
    {11, 3, "文化の日"},
    {11, 23, "勤労感謝の日"},
    {7, 0, "海の日"},
    {9, 0, "敬老の日"},
}};

// Makes an event in the local calendar from a start day and two clock times. An end at or before
// the start moves to the next day: 17:00 to 3:00 compares 180 with 1020 minutes and ends the day
// after. Equal times therefore span 24 hours.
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

EventData MakeWholeDay(const std::string& id, const std::string& title, const std::string& calendarId,
                       const Date& day) {
    EventData event;
    event.SetId(id);
    event.SetTitle(title);
    event.SetCalendarID(calendarId);
    Period period(day.year(), day.month(), day.day(), 0, 0, 0, 0);
    period.wholeday = true;
    event.SetupDate(period);
    return event;
}

// The `nth` (1..) Monday of a month; 0 for the last one.
Date MondayOf(int year, int month, int nth) {
    if (nth == 0) {
        const Date last = Date(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1).AddDays(-1);
        // DayOfWeek is 0 for Sunday, so (day + 6) % 7 is the number of days since Monday. 31 May
        // 2024 is a Friday: (5 + 6) % 7 = 4, which gives Monday the 27th.
        return last.AddDays(-((last.CreateDateTime().DayOfWeek() + 6) % 7));
    }
    const Date first(year, month, 1);
    // Days from the 1st to the first Monday, then whole weeks. 1 July 2024 is a Monday: (8 - 1) %
    // 7 = 0, and the third Monday is 14 days on, the 15th.
    return first.AddDays((8 - first.CreateDateTime().DayOfWeek()) % 7 + 7 * (nth - 1));
}

std::vector<std::pair<Date, std::string>> HolidaysOf(int year, bool japanese) {
    std::vector<std::pair<Date, std::string>> days;
    if (japanese) {
        for (const Holiday& holiday : kJapaneseHolidays) {
            // The two Monday holidays: the third Monday of July and of September.
            days.emplace_back(holiday.day == 0 ? MondayOf(year, holiday.month, 3)
                                               : Date(year, holiday.month, holiday.day),
                              holiday.name);
        }
        // A holiday on a Sunday moves its rest day to the Monday after (when that is not a holiday).
        const std::size_t fixed = days.size();
        // Only the listed holidays are examined, not the rest days appended here. The loop goes by
        // index because emplace_back may reallocate the vector and would invalidate iterators.
        for (std::size_t i = 0; i < fixed; ++i) {
            if (days[i].first.CreateDateTime().DayOfWeek() != 0) {
                continue;
            }
            Date substitute = days[i].first.AddDays(1);
            // In 2020, 3 May is a Sunday and the 4th and 5th are holidays themselves, so the rest
            // day moves on to the 6th.
            while (std::any_of(days.begin(), days.end(),
                               [&](const auto& other) { return other.first.IsEqual(substitute); })) {
                substitute = substitute.AddDays(1);
            }
            days.emplace_back(substitute, "振替休日");
        }
        return days;
    }
    for (const Holiday& holiday : kEnglishHolidays) {
        days.emplace_back(Date(year, holiday.month, holiday.day), holiday.name);
    }
    days.emplace_back(MondayOf(year, 5, 0), "Spring Bank Holiday");
    days.emplace_back(MondayOf(year, 8, 0), "Summer Bank Holiday");
    return days;
}

// The office's rules: a base rule from the beginning and a raise part-way through the data set.
Office MakeOffice(const Names& names, int index, int firstYear, int years) {
    Office office(names.offices[static_cast<std::size_t>(index) % names.offices.size()]);
    // Names repeat after six offices, and a number keeps them apart: index 6 becomes "Harbour
    // Hospital 2".
    if (index >= static_cast<int>(names.offices.size())) {
        office.name += fmt::format(" {}", index / static_cast<int>(names.offices.size()) + 1);
    }
    SalarySetting base;
    base.isHourlyWage = index % 3 != 2;
    // The two wage kinds have separate scales: index 1 gets 1000 + 100 = 1100 an hour, while index
    // 2 is not hourly and gets 9000 + 1000 = 10000.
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
    // The raise starts as a copy, so the transport and overtime rules carry over. Night pay is
    // worked out anew from the raised wage: 1000 becomes 1050, and its night rate 1312.5.
    SalarySetting raise = base;
    raise.salary = base.salary * 1.05;
    raise.midnightSalary.salary = raise.salary * 1.25;
    // Integer division picks the year: three years from 2022 put the raise on 1 April 2023, and a
    // single year keeps it in that year.
    raise.startDate = Date(firstYear + years / 2, 4, 1);
    office.salarySettings = {base, raise};

    // Every cycle gets fixed dates, so that the data set does not depend on the day it is made.
    office.biWeeklySalarySetting.SetPaydaySample(Date(firstYear, 1, 8 + index));
    // Three offices are enough to cover all three payment cycles. The first office is a monthly
    // one, and its payday, the 25th, is the day Make colours later, so change both together.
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
        // The draw runs from 0 to 99, so chance(3) holds for 0, 1 and 2. A call skipped by && or
        // an else branch takes no draw.
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const bool japanese = shape.language == "ja";
    const Names& names = japanese ? kJapanese : kEnglish;

    set.applicationSetting.SetStartWeekday(shape.startWeekday);
    set.applicationSetting.SetFontSize(shape.fontSize);
    set.applicationSetting.SetHolidayDisplayStyle(shape.holidayStyle);
    LocalData& localData = set.localData;
    localData.SetCurrentAppVersion();
    if (!shape.tutorialDue) {
        TutorialInfo& tutorial = localData.tutorialInfo;
        for (int i = 0; i < static_cast<int>(TutorialHintType::NUM); ++i) {
            tutorial.SetDone(static_cast<TutorialHintType>(i));
        }
        for (int i = 0; i < static_cast<int>(TutorialCard::NUM); ++i) {
            tutorial.SetDone(static_cast<TutorialCard>(i));
        }
    }
    EventList events;
    std::size_t nextId = 1;
    // Ids are numbered in the order they are handed out, "gen-00000001" first. Shifts, other
    // events and holidays share the counter, so no two of them get the same id.
    auto newId = [&nextId] { return fmt::format("gen-{:08}", nextId++); };

    const Date first(shape.firstYear, 1, 1);
    const Date end(shape.firstYear + shape.years, 1, 1);
    const int days = static_cast<int>(end.CreateDateTime().DayNumber() - first.CreateDateTime().DayNumber());
    localData.startUsingAppTicks = first.CreateDateTime().Ticks();

    std::vector<Office> offices;
    for (int o = 0; o < shape.offices; ++o) {
        offices.push_back(MakeOffice(names, o, shape.firstYear, shape.years));
        for (std::size_t t = 0; t < kShiftTemplates.size(); ++t) {
            const ShiftTemplate& kind = kShiftTemplates[t];
            Shift shift;
            // stamp does not read these stored shifts; it builds its events from the same
            // kShiftTemplates row, which keeps times, name and break in step.
            shift.eventData = MakeTimedEvent("", names.shifts[t], first, kind.startHour, kind.startMinute,
                                             kind.endHour, kind.endMinute);
            shift.eventData.SetLocation(offices.back().name, kind.breakMinutes);
            shift.breakTime = fmt::format("{:02}:{:02}", kind.breakMinutes / 60, kind.breakMinutes % 60);
            localData.AddNewShift(shift);
            ++set.summary.shiftTemplates;
        }
    }
    // One stamped shift: mostly the office's usual shift, sometimes another; a few days off and a few
    // shifts paid a fixed amount.
    auto stamp = [&](int o, const Date& day) {
        // The usual shift cycles with the office index: offices 0 and 3 work days, 1 and 4
        // evenings. The second draw may pick the usual shift again, so it comes up in about 87 of
        // 100 cases.
        const std::size_t usual = static_cast<std::size_t>(o) % kShiftTemplates.size();
        const std::size_t kind =
            chance(80) ? usual
                       : std::uniform_int_distribution<std::size_t>(0, kShiftTemplates.size() - 1)(random);
        const ShiftTemplate& t = kShiftTemplates[kind];
        const std::string id = newId();
        EventData event =
            MakeTimedEvent(id, names.shifts[kind], day, t.startHour, t.startMinute, t.endHour, t.endMinute);
        event.SetLocation(offices[static_cast<std::size_t>(o)].name, t.breakMinutes);
        EventAdditionalData::DataMap side{{EventAdditionalData::KEY_IS_SHIFT_EVENT, true}};
        if (chance(3)) {
            event.SetWholeday(true);
            side[EventAdditionalData::KEY_IS_HOLIDAY] = true;
        } else if (chance(2)) {
            side[EventAdditionalData::KEY_SALARY_AMOUNT] = SalaryAmount(true, 15000.0);
        }
        if (shape.officeColors) {
            side[EventAdditionalData::KEY_COLOR_ID] =
                kOfficeColors[static_cast<std::size_t>(o) % kOfficeColors.size()];
        }
        localData.eventAdditionalDataLinker().SetData(id, side);
        events.AddEvent(event);
        ++set.summary.shiftEvents;
    };
    if (shape.rota) {
        // Each week two days off at the first office; one of them, every other week, at another office.
        for (int week = 0; week * 7 < days; ++week) {
            const int off1 = std::uniform_int_distribution<int>(0, 6)(random);
            // A distance of 2 to 5 days, wrapped within the block, keeps the two days off distinct
            // and not adjacent inside it: day 5 and a distance of 4 give 9 % 7 = 2.
            const int off2 = (off1 + std::uniform_int_distribution<int>(2, 5)(random)) % 7;
            const bool second = shape.offices > 1 && chance(50);
            const int o =
                shape.offices > 1 ? 1 + std::uniform_int_distribution<int>(0, shape.offices - 2)(random) : 0;
            // Weeks are blocks of seven days counted from 1 January, not calendar weeks, and min
            // cuts the last one short: 365 days leave a 53rd block of one day.
            for (int d = week * 7; d < std::min(days, week * 7 + 7); ++d) {
                const int weekday = d - week * 7;
                if (weekday != off1 && weekday != off2) {
                    stamp(0, first.AddDays(d));
                } else if (second && weekday == off1) {
                    stamp(o, first.AddDays(d));
                }
            }
        }
    } else {
        for (int o = 0; o < shape.offices; ++o) {
            for (int d = 0; d < days; ++d) {
                stamp(o, first.AddDays(d));
            }
        }
    }
    // Moved only now, because stamp reads the office names from this vector.
    for (Office& office : offices) {
        localData.offices.push_back(std::move(office));
        ++set.summary.offices;
    }

    if (shape.deviceCalendar) {
        set.deviceCalendar = {"personal", names.deviceCalendar, "#33B679"};
        set.applicationSetting.SetUseDeviceCalendar(true);
    }
    // Other events: one in ten repeats (weekly or monthly, some ending), one in eight is a whole day.
    // Device events are timed, single and one to an hour of a day: the calendar store names its files by
    // new random identifiers, so events that tie in the display order would swap places between runs.
    std::set<std::pair<int, int>> deviceHours;
    for (int i = 0; i < shape.otherEvents; ++i) {
        const int dayIndex = std::uniform_int_distribution<int>(0, days - 1)(random);
        const Date day = first.AddDays(dayIndex);
        int startHour = std::uniform_int_distribution<int>(7, 20)(random);
        // The device calendar takes every fourth event, with titles of its own turn.
        const bool onDevice = shape.deviceCalendar && i % 4 == 3;
        if (onDevice) {
            // insert reports whether the pair was new, so a taken hour moves the event on by one.
            // The search ends at 22, where an event still finishes on the same day, at 23:30.
            while (!deviceHours.insert({dayIndex, startHour}).second && startHour < 22) {
                ++startHour;
            }
        }
        // Device events have i = 3, 7, 11 and so on. Using i itself would reach only titles 3 and
        // 7 of the eight, while i / 4 steps through them all.
        const std::string title =
            names.events[static_cast<std::size_t>(onDevice ? i / 4 : i) % names.events.size()];
        EventData event = MakeTimedEvent(newId(), title, day, startHour, 0, startHour + 1, 30);
        // With onDevice tested first, device events take neither draw. The repeat is tried only on
        // events that did not become whole days, so it reaches about 9 in 100 local events.
        if (!onDevice && chance(12)) {
            event.SetWholeday(true);
        } else if (!onDevice && chance(10)) {
            RecurrenceRule rule(
                chance(50) ? RecurrenceRule::FREQUENCY_WEEKLY : RecurrenceRule::FREQUENCY_MONTHLY, 1);
            if (chance(50)) {
                rule.SetRecurrenceEnd(RecurrenceEnd(std::uniform_int_distribution<int>(5, 60)(random)));
            }
            event.SetRecurrenceRule(rule);
        }
        if (chance(20)) {
            event.SetMemo(names.memo);
        }
        if (onDevice) {
            // Replaces the local calendar that MakeTimedEvent set; the continue below then keeps
            // the event out of the local EventList.
            event.SetCalendarID(set.deviceCalendar.id);
            set.deviceEvents.push_back(std::move(event));
            ++set.summary.deviceEvents;
            continue;
        }
        events.AddEvent(event);
        ++set.summary.otherEvents;
    }

    if (shape.holidays) {
        set.holidayCalendar = {"holidays", names.holidayCalendar, "#D50000"};
        set.applicationSetting.SetDisplayHolidays(true);
        for (int year = shape.firstYear; year < shape.firstYear + shape.years; ++year) {
            for (const auto& [day, name] : HolidaysOf(year, japanese)) {
                set.holidays.push_back(MakeWholeDay(newId(), name, set.holidayCalendar.id, day));
                ++set.summary.holidays;
            }
        }
    }

    // Day colours: the first office's payday (the 25th) and two other days of each month.
    if (shape.dayColors) {
        for (int year = shape.firstYear; year < shape.firstYear + shape.years; ++year) {
            for (int month = 1; month <= 12; ++month) {
                localData.SetBackgroundColor(year, month, 25, kPaydayColor);
                ++set.summary.dayColors;
                // Days are drawn from 1 to 24, so the payday colour is not touched. A day already
                // coloured is skipped without another try, so a month may end up with one extra
                // colour instead of two.
                for (int n = 0; n < 2; ++n) {
                    const int day = std::uniform_int_distribution<int>(1, 24)(random);
                    int existing = 0;
                    if (localData.GetBackgroundColor(year, month, day, existing)) {
                        continue;
                    }
                    localData.SetBackgroundColor(year, month, day,
                                                 kDayColors[std::uniform_int_distribution<std::size_t>(
                                                     0, kDayColors.size() - 1)(random)]);
                    ++set.summary.dayColors;
                }
            }
        }
    }

    // Comes last because events is given up here, and nothing may be added to it afterwards.
    set.localCalendarData.SetEventList(std::move(events));
    return set;
}

} // namespace Marrowgate::Data
