#pragma once

// A day of a month given relative to another month: closing days and pay period bounds ("the 20th of last
// month", "the end of this month").

#include "calendar/CalendarConstant.h"
#include "calendar/Date.h"
#include "calendar/MonthlyOffset.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class DayWithMonthlyOffset {
public:
    // The last day of last month.
    DayWithMonthlyOffset() = default;
    DayWithMonthlyOffset(MonthlyOffset offset, int date) : m_MonthlyOffset(offset), m_Date(date) {}

    // The first day of the target's month, moved by the offset, then day m_Date of that month; a day past
    // the month's end (END_OF_MONTH included) is its last day.
    Date GetOffsetDate(const Date& target) const;
    // "<offset name> <day>", the day being the localised END_OF_MONTH text for 32.
    std::string GetLocalizedString() const;
    bool IsEqual(const DayWithMonthlyOffset& other) const;

    MonthlyOffset monthlyOffset() const { return m_MonthlyOffset; }
    void SetMonthlyOffset(MonthlyOffset offset) { m_MonthlyOffset = offset; }
    int date() const { return m_Date; }
    void SetDate(int date) { m_Date = date; }

    MG_JSON_FIELDS(DayWithMonthlyOffset, m_MonthlyOffset, m_Date)

private:
    MonthlyOffset m_MonthlyOffset = MonthlyOffset::LAST_MONTH;
    int m_Date = CalendarConstant::END_OF_MONTH;
};

} // namespace Marrowgate::Data
