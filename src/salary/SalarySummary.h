#pragma once

// The sums over all results shown at once (every office, a month or a year): salaries, working minutes and
// working days, until today and prospective. Working days are distinct start days over all results, so
// two offices' shifts on one day count once.

#include "calendar/CalendarTypes.h"
#include "salary/CalcurateSalaryResult.h"

#include <string>
#include <vector>

namespace Marrowgate::Data {

class SalarySummary {
public:
    // `untilTodayDateTime` is the last start day of the until-today sums (yesterday at 00:00).
    static SalarySummary Create(const std::vector<CalcurateSalaryResult>& results,
                                DateTime untilTodayDateTime);

    double salaryUntilToday = 0.0;
    double salaryProspective = 0.0;
    double salaryWithoutTransportationUntilToday = 0.0;
    double salaryWithoutTransportationProspective = 0.0;
    int workingMinutesUntilToday = 0;
    int workingMinutesProspective = 0;
    int workingDaysUntilToday = 0;
    int workingDaysProspective = 0;

    // Localised money, duration and day-count texts.
    std::string GetSalaryString(bool untilToday) const;
    std::string GetSalaryWithoutTransportationString(bool untilToday) const;
    std::string GetWorkingTimesString(bool untilToday) const;
    std::string GetWorkingDaysString(bool untilToday) const;
};

} // namespace Marrowgate::Data
