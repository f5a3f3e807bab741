#pragma once

// The pay of one stamped shift under the pay rule in force on its start day. An hourly rule cuts the
// working time into six kinds of minute (normal, normal overtime, night, night overtime, holiday, holiday
// night), takes the break off one of them and pays each kind at its wage; a daily rule pays one day wage;
// a fixed amount on the event replaces the calculated pay. Every amount of an hourly shift is floored to
// the currency's smallest unit. Everything is computed in the constructor; nothing is saved.

#include "calendar/EventData.h"
#include "calendar/SalaryAmount.h"
#include "salary/SalarySetting.h"

namespace Marrowgate::Data {
class ISalaryEventSource;
}

namespace Marrowgate::CalculateSalary {

class Result {
public:
    static constexpr int ONE_DAY_MINUTES = 1440;

    // A range of minutes from 00:00 of the shift's start day.
    class SettingRange {
    public:
        SettingRange() = default;
        SettingRange(int startMinutes, int endMinutes)
            : m_StartMinutes(startMinutes), m_EndMinutes(endMinutes) {}
        // Minutes the two ranges share; 0 when they only touch or are apart.
        int GetOverlap(const SettingRange& other) const;

        int m_StartMinutes = 0;
        int m_EndMinutes = 0;
    };

    // `amount` is the event's fixed amount (may be null: not specified). `publicHolidays` answers the
    // public-holiday part of the holiday test (may be null: no public holidays). `fractionDigits` is the
    // currency's maximum number of fraction digits.
    Result(const Data::SalarySetting& setting, const Data::EventData& event, const Data::SalaryAmount* amount,
           const Data::ISalaryEventSource* publicHolidays, int fractionDigits);

    double normalSalary = 0.0;
    double midnightSalary = 0.0;
    double holidaySalary = 0.0;
    double holidayMidnightSalary = 0.0;
    double transportationExpenses = 0.0;
    // Pay of overtime, night overtime, holiday and holiday-night minutes: already inside the amounts above,
    // shown apart and never added to totals.
    double overtimeSalary = 0.0;
    double specifiedSalaryAmount = 0.0;
    int workingMinutesNormal = 0;
    int workingMinutesMidnight = 0;
    int workingMinutesNormalOvertime = 0;
    int workingMinutesMidnightOvertime = 0;
    int workingMinutesHoliday = 0;
    int workingMinutesHolidayMidnight = 0;

    double totalSalary() const { return totalSalaryWithouttransportationExpenses() + transportationExpenses; }
    double totalSalaryWithouttransportationExpenses() const {
        return normalSalary + midnightSalary + holidaySalary + holidayMidnightSalary + specifiedSalaryAmount;
    }
    int workingMinutes() const {
        return workingMinutesNormal + workingMinutesMidnight + workingMinutesNormalOvertime +
               workingMinutesMidnightOvertime + workingMinutesHoliday + workingMinutesHolidayMidnight;
    }
    int workingMinutesOvertime() const {
        return workingMinutesNormalOvertime + workingMinutesMidnightOvertime + workingMinutesHoliday +
               workingMinutesHolidayMidnight;
    }

private:
    void CalculateDaily(const Data::SalarySetting& setting, const Data::EventData& event,
                        const Data::SalaryAmount* amount, const Data::ISalaryEventSource* publicHolidays);
    void ClassifyMinutes(const Data::SalarySetting& setting, const Data::EventData& event,
                         const Data::ISalaryEventSource* publicHolidays);
    void TakeOffBreak(int breakMinutes);
    void FloorAmounts(int fractionDigits);
};

} // namespace Marrowgate::CalculateSalary
