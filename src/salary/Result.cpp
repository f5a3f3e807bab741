/*
 * Prices one shift under one pay rule. For an hourly wage the shift is cut wherever its rate can
 * change, the minutes of each piece go to one of six counters, the break comes off, and the
 * counters are multiplied by their rates. A daily wage skips the minutes and pays one amount for
 * the day. An amount specified for the shift replaces the calculated pay in both cases. The order
 * matters: the break must come off before pricing.
 */
#include "salary/Result.h"

#include "calendar/Date.h"
#include "salary/CalculateSalaryUtil.h"
#include "salary/CalcuratePoints.h"
#include "salary/ISalaryEventSource.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Marrowgate::CalculateSalary {

using Data::SalaryType;

// Ranges that merely touch overlap by 0: for 0-300 and 300-600 the result is 300 - 300. Callers
// test for more than 0, so a shared border doesn't count.
int Result::SettingRange::GetOverlap(const SettingRange& other) const {
    if (m_EndMinutes < other.m_StartMinutes || other.m_EndMinutes < m_StartMinutes) {
        return 0;
    }
    return std::min(m_EndMinutes, other.m_EndMinutes) - std::max(m_StartMinutes, other.m_StartMinutes);
}

Result::Result(const Data::SalarySetting& setting, const Data::EventData& event,
               const Data::SalaryAmount* amount, const Data::ISalaryEventSource* publicHolidays,
               int fractionDigits) {
    const bool specified = Data::SalaryAmount::CheckSpecified(amount);

    if (setting.transportationExpenses.isOn && setting.transportationExpenses.isDaily) {
        transportationExpenses = setting.transportationExpenses.amount;
    }

    if (!setting.isHourlyWage) {
        CalculateDaily(setting, event, amount, publicHolidays);
        return;
    }

    ClassifyMinutes(setting, event, publicHolidays);
    TakeOffBreak(event.breakTimeMinutes());

    // Runs after the minutes were counted, so the worked time is still known when a specified
    // amount replaces the pay. Transportation is cleared too, as the specified amount stands for
    // everything.
    if (specified) {
        normalSalary = midnightSalary = holidaySalary = holidayMidnightSalary = 0.0;
        transportationExpenses = overtimeSalary = 0.0;
        specifiedSalaryAmount = amount->m_SpecifiedAmount;
    } else {
        const double r0 = setting.GetSalary(SalaryType::NORMAL);
        const double r1 = setting.GetSalary(SalaryType::NORMAL_OVERTIME);
        const double r2 = setting.GetSalary(SalaryType::MIDNIGHT);
        const double r3 = setting.GetSalary(SalaryType::MIDNIGHT_OVERTIME);
        const double r4 = setting.GetSalary(SalaryType::HOLIDAY);
        const double r5 = setting.GetSalary(SalaryType::HOLIDAY_MIDNIGHT);
        // Rates are per hour and counters in minutes. At 1000 and 1250 an hour, 480 normal and 120
        // overtime minutes give (480000 + 150000) / 60 = 10500.
        normalSalary = (r0 * workingMinutesNormal + r1 * workingMinutesNormalOvertime) / 60.0;
        midnightSalary = (r2 * workingMinutesMidnight + r3 * workingMinutesMidnightOvertime) / 60.0;
        holidaySalary = r4 * workingMinutesHoliday / 60.0;
        holidayMidnightSalary = r5 * workingMinutesHolidayMidnight / 60.0;
        // Repeats money already held in the amounts above, including all holiday pay, so adding it
        // to them would count it twice. In the example above it is 150000 / 60 = 2500.
        overtimeSalary = (r1 * workingMinutesNormalOvertime + r3 * workingMinutesMidnightOvertime +
                          r4 * workingMinutesHoliday + r5 * workingMinutesHolidayMidnight) /
                         60.0;
    }
    FloorAmounts(fractionDigits);
}

void Result::CalculateDaily(const Data::SalarySetting& setting, const Data::EventData& event,
                            const Data::SalaryAmount* amount,
                            const Data::ISalaryEventSource* publicHolidays) {
    // Also clears the transportation expenses that the constructor set before calling this.
    if (Data::SalaryAmount::CheckSpecified(amount)) {
        normalSalary = midnightSalary = holidaySalary = holidayMidnightSalary = 0.0;
        transportationExpenses = overtimeSalary = 0.0;
        specifiedSalaryAmount = amount->m_SpecifiedAmount;
        return;
    }
    const Data::Period& period = event.period();
    // The start day alone decides, even when the shift runs past midnight.
    if (setting.holidaySalary.IsHoliday(period.startYear, period.startMonth, period.startDay,
                                        publicHolidays)) {
        holidaySalary = setting.GetSalary(SalaryType::HOLIDAY);
    } else {
        normalSalary = setting.GetSalary(SalaryType::NORMAL);
    }
}

void Result::ClassifyMinutes(const Data::SalarySetting& setting, const Data::EventData& event,
                             const Data::ISalaryEventSource* publicHolidays) {
    const Data::Period& period = event.period();
    const bool overnight = period.IsEndTimeEarlierThanStartTime();
    const int start = period.startMinuteOfDay();
    // All times lie on one axis of minutes from midnight of the start day. A shift from 20:00 to
    // 6:00 becomes 1200 to 1800.
    const int end = period.endMinuteOfDay() + (overnight ? ONE_DAY_MINUTES : 0);
    const int breakMinutes = event.breakTimeMinutes();

    CalcuratePoints points(start, end);

    std::optional<SettingRange> earlyNight;
    std::optional<SettingRange> mainNight;
    if (setting.midnightSalary.isOn) {
        const int nightStart = setting.midnightSalary.GetStartMinutes();
        int nightEnd = setting.midnightSalary.GetEndMinutes();
        // A window over midnight touches the start day twice. 22:00 to 5:00 gives 0-300 for a
        // shift that begins in the early morning, and 1320-1740 for the night that follows. Equal
        // start and end times leave an empty window with no night minutes.
        if (nightEnd < nightStart) {
            points.Add(0);
            points.Add(nightEnd);
            earlyNight = SettingRange(0, nightEnd);
            nightEnd += ONE_DAY_MINUTES;
        }
        points.Add(nightStart);
        points.Add(nightEnd);
        mainNight = SettingRange(nightStart, nightEnd);
    }

    std::optional<SettingRange> holiday;
    if (setting.holidaySalary.isOn) {
        const Data::Date startDay(period.startYear, period.startMonth, period.startDay);
        const bool firstDay = setting.holidaySalary.IsHoliday(startDay.year(), startDay.month(),
                                                              startDay.day(), publicHolidays);
        bool nextDay = false;
        if (overnight) {
            const Data::Date next = startDay.AddDays(1);
            nextDay = setting.holidaySalary.IsHoliday(next.year(), next.month(), next.day(), publicHolidays);
        }
        // With both days holidays the rate doesn't change at midnight, so no cut is needed there.
        // If just one is, the cut at 1440 keeps a piece from being half holiday.
        if (firstDay && nextDay) {
            holiday = SettingRange(0, 2 * ONE_DAY_MINUTES);
        } else if (firstDay) {
            holiday = SettingRange(0, ONE_DAY_MINUTES);
            points.Add(ONE_DAY_MINUTES);
        } else if (nextDay) {
            holiday = SettingRange(ONE_DAY_MINUTES, 2 * ONE_DAY_MINUTES);
            points.Add(ONE_DAY_MINUTES);
        }
    }

    std::optional<SettingRange> overtime;
    if (setting.overtimePay.isOn) {
        const double threshold = setting.overtimePay.applicationTime * 60.0;
        // A threshold beyond two days can never be reached by one shift; a broken value (NaN, infinite)
        // counts as never reached rather than as undefined arithmetic.
        if (std::isfinite(threshold) && threshold < 2.0 * ONE_DAY_MINUTES) {
            // The break is added because it is not work: from 9:00 with a 60 minute break and 8
            // hours, overtime starts at 540 + 60 + 480 = 1080, or 18:00. The lower bound keeps a
            // hugely negative threshold within what an int can hold.
            const int from =
                start + breakMinutes + static_cast<int>(std::max(threshold, -2.0 * ONE_DAY_MINUTES));
            if (from < end) {
                points.Add(from);
                overtime = SettingRange(from, end);
            }
        }
    }

    const std::vector<int>& cuts = points.points();
    // Each neighbouring pair of cuts is one piece, and any overlap puts the whole piece into a
    // range. That is right only while every border where the rate changes has been added as a cut.
    // Cuts at 1200, 1320, 1740 and 1800 with the night at 1320-1740 give 120 normal, 420 night and
    // 60 normal minutes.
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const SettingRange segment(cuts[i], cuts[i + 1]);
        const int length = segment.m_EndMinutes - segment.m_StartMinutes;
        const bool isNight = (mainNight && segment.GetOverlap(*mainNight) > 0) ||
                             (earlyNight && segment.GetOverlap(*earlyNight) > 0);
        const bool isHoliday = holiday && segment.GetOverlap(*holiday) > 0;
        const bool isOvertime = overtime && segment.GetOverlap(*overtime) > 0;
        // Holiday is tested first and has no overtime counter, so overtime on a holiday is paid at
        // the plain holiday rates.
        if (isHoliday && isNight) {
            workingMinutesHolidayMidnight += length;
        } else if (isHoliday) {
            workingMinutesHoliday += length;
        } else if (isNight && isOvertime) {
            workingMinutesMidnightOvertime += length;
        } else if (isNight) {
            workingMinutesMidnight += length;
        } else if (isOvertime) {
            workingMinutesNormalOvertime += length;
        } else {
            workingMinutesNormal += length;
        }
    }
}

void Result::TakeOffBreak(int breakMinutes) {
    if (breakMinutes <= 0) {
        return;
    }
    // The break comes whole off the first counter that can hold it and is never split. With 30
    // normal and 300 night minutes, a 60 minute break leaves 30 and 240.
    for (int* count : {&workingMinutesNormal, &workingMinutesHoliday, &workingMinutesMidnight}) {
        if (*count >= breakMinutes) {
            *count -= breakMinutes;
            return;
        }
    }
}

void Result::FloorAmounts(int fractionDigits) {
    // Each amount is floored separately, before anything adds them up.
    for (double* amount : {&normalSalary, &midnightSalary, &holidaySalary, &holidayMidnightSalary,
                           &transportationExpenses, &overtimeSalary, &specifiedSalaryAmount}) {
        *amount = Data::CalculateSalaryUtil::FloorToFractionDigits(*amount, fractionDigits);
    }
}

} // namespace Marrowgate::CalculateSalary
