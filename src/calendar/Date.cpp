/*
 * Keeps year, month and day as a valid calendar date and converts to and from DateTime. Day
 * arithmetic goes through day numbers, and today's date comes from the current Clock in local
 * time.
 */
#include "calendar/Date.h"

#include "platform/Clock.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Marrowgate::Data {

using Talvorn::Platform::CivilCalendar::DaysInMonth;

Date::Date(int year, int month, int day) {
    // The order matters: the month's length can only be looked up once year and month are in
    // range. 2023, 2, 30 becomes 28 February 2023.
    m_Year = std::clamp(year, DateTime::MinYear, DateTime::MaxYear);
    m_Month = std::clamp(month, 1, 12);
    m_Day = std::clamp(day, 1, DaysInMonth(m_Year, m_Month));
}

Date::Date(DateTime dateTime) {
    const auto civil = dateTime.GetCivilDate();
    m_Year = civil.year;
    m_Month = civil.month;
    m_Day = civil.day;
}

Date Date::CreateToday() {
    return Date(Talvorn::Platform::Clock::Current()->NowLocal());
}

void Date::SetToday() {
    *this = CreateToday();
}

Date Date::CreateJustAfterTodayWithDOW(int dow) {
    if (dow < 0 || dow > 6) {
        throw std::invalid_argument(
            fmt::format("Date.CreateJustAfterTodayWithDOW: weekday {} out of 0..6", dow));
    }
    // Today is read once, so a midnight passing during the loop cannot shift the candidates. On a
    // Wednesday (3), a `dow` of 1 is found at offset 5, and a `dow` of 3 gives today.
    const DateTime today = Talvorn::Platform::Clock::Current()->Today();
    for (int offset = 0; offset < 7; ++offset) {
        const DateTime candidate = today.AddDays(offset);
        if (candidate.DayOfWeek() == dow) {
            return Date(candidate);
        }
    }
    return Date(today); // unreachable: seven consecutive days hold every weekday
}

Date Date::AddDays(int days) const {
    // Counting in day numbers carries over month and year ends: 31 January plus 1 is 1 February.
    const int64_t dayNumber = CreateDateTime().DayNumber() + days;
    const auto civil = Talvorn::Platform::CivilCalendar::FromDayNumber(dayNumber);
    return Date(civil.year, civil.month, civil.day);
}

DateTime Date::CreateDateTime() const {
    return DateTime::FromFieldsClamped(m_Year, m_Month, m_Day);
}

bool Date::IsEqual(const Date& other) const {
    return m_Year == other.m_Year && m_Month == other.m_Month && m_Day == other.m_Day;
}

bool Date::isNotSet() const {
    return m_Year == NotSetYear && m_Month == NotSetMonth && m_Day == NotSetDay;
}

bool Date::isEndOfMonth() const {
    return m_Day == DaysInMonth(m_Year, m_Month);
}

bool Date::isToday() const {
    return IsEqual(CreateToday());
}

std::string Date::ToString() const {
    return fmt::format("{{ {}/{}/{} }}", m_Year, m_Month, m_Day);
}

} // namespace Marrowgate::Data
