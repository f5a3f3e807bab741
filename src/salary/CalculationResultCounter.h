#pragma once

// A count kept twice: over everything ("prospective") and over what happened on or before a limit day
// ("until today").

#include "calendar/CalendarTypes.h"

#include <string>

namespace Marrowgate::CalculateSalary {

class CalculationResultCounter {
public:
    explicit CalculationResultCounter(Data::DateTime untilTodayDateTime)
        : m_UntilTodayDateTime(untilTodayDateTime) {}

    // Adds `n` to the prospective count, and to the until-today count when `date` is on or before the limit.
    void Add(Data::DateTime date, int n);
    void Countup(Data::DateTime date) { Add(date, 1); }

    int untilToday() const { return m_UntilToday; }
    int prospective() const { return m_Prospective; }
    std::string untilTodayString() const { return std::to_string(m_UntilToday); }
    std::string prospectiveString() const { return std::to_string(m_Prospective); }

private:
    Data::DateTime m_UntilTodayDateTime;
    int m_UntilToday = 0;
    int m_Prospective = 0;
};

} // namespace Marrowgate::CalculateSalary
