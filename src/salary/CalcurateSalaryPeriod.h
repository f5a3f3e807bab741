#pragma once

// The pay period of one twice-monthly payday: both ends given as a day of a month relative to the
// payday's month.

#include "calendar/DayWithMonthlyOffset.h"
#include "calendar/Period.h"
#include "salary/SemimonthlyPayPeriod.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class CalcurateSalaryPeriod {
public:
    // Both ends at the last day of last month.
    CalcurateSalaryPeriod() = default;
    CalcurateSalaryPeriod(DayWithMonthlyOffset start, DayWithMonthlyOffset end)
        : m_Start(start), m_End(end) {}
    CalcurateSalaryPeriod(MonthlyOffset offset, SemimonthlyPayPeriod half) {
        SetupForSemimonthly(offset, half);
    }

    Period GetCalcuratePeriod(const Date& payday) const;
    // Both ends in the month `offset`; the first half is 1-15, the second 16 to the month's end. Another
    // half value only moves the offsets.
    void SetupForSemimonthly(MonthlyOffset offset, SemimonthlyPayPeriod half);

    std::string GetClosingDateString() const { return m_End.GetLocalizedString(); }
    // "<start month> <start day> - <end day>" (the end's month is not shown).
    std::string GetCalcuratePeriodString() const;
    // "{ m_Start:{ m_MonthlyOffset:LAST_MONTH, m_Date:16 }, m_End:{ ... } }", for diagnostics.
    std::string Description() const;

    const DayWithMonthlyOffset& startOffset() const { return m_Start; }
    const DayWithMonthlyOffset& endOffset() const { return m_End; }
    DayWithMonthlyOffset& startOffset() { return m_Start; }
    DayWithMonthlyOffset& endOffset() { return m_End; }

    bool IsEqual(const CalcurateSalaryPeriod& other) const {
        return m_Start.IsEqual(other.m_Start) && m_End.IsEqual(other.m_End);
    }

    MG_JSON_FIELDS(CalcurateSalaryPeriod, m_Start, m_End)

private:
    DayWithMonthlyOffset m_Start;
    DayWithMonthlyOffset m_End;
};

} // namespace Marrowgate::Data
