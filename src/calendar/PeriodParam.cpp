/*
 * Builds the day range from dates, a single date-time or a month, and keeps the six fields in step
 * with the two date-times.
 */
#include "calendar/PeriodParam.h"

#include <algorithm>

namespace Marrowgate::Data {

PeriodParam::PeriodParam(int sy, int sm, int sd, int ey, int em, int ed)
    : m_Start(DateTime::FromFieldsClamped(sy, sm, sd)), m_End(DateTime::FromFieldsClamped(ey, em, ed)) {
    // Reading the fields back from the clamped date-times makes 30 February 2023 report day 28.
    const auto first = m_Start.GetCivilDate();
    const auto last = m_End.GetCivilDate();
    m_Sy = first.year;
    m_Sm = first.month;
    m_Sd = first.day;
    m_Ey = last.year;
    m_Em = last.month;
    m_Ed = last.day;
}

PeriodParam::PeriodParam(DateTime dateTime) : m_Start(dateTime), m_End(dateTime) {
    const auto day = dateTime.GetCivilDate();
    m_Sy = m_Ey = day.year;
    m_Sm = m_Em = day.month;
    m_Sd = m_Ed = day.day;
}

// The month is clamped before its length is looked up; the delegated constructor then clamps the
// month itself.
PeriodParam::PeriodParam(int year, int month)
    : PeriodParam(year, month, 1, year, month, DateTime::DaysInMonth(year, std::clamp(month, 1, 12))) {}

} // namespace Marrowgate::Data
