#pragma once

// A calendar date without time. 1990-01-01 doubles as "not set" (so a real 1 January 1990 reads as not
// set too). Persisted inside pay settings with the keys m_Year, m_Month, m_Day.

#include "calendar/CalendarTypes.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class Date {
public:
    static constexpr int NotSetYear = 1990;
    static constexpr int NotSetMonth = 1;
    static constexpr int NotSetDay = 1;

    // Not set.
    Date() = default;
    // The day is clamped to the month's length (31 April is 30 April). The month is clamped to 1..12 and
    // the year to 1..9999, so any integers make a usable date.
    Date(int year, int month, int day);
    explicit Date(DateTime dateTime);
    Date(const Date&) = default;
    Date& operator=(const Date&) = default;

    static Date CreateToday();
    void SetToday();
    // The first date from today on (today included) whose weekday is `dow` (0 = Sunday). Throws
    // std::invalid_argument for a weekday outside 0..6.
    static Date CreateJustAfterTodayWithDOW(int dow);

    Date AddDays(int days) const;
    // Midnight of this date.
    DateTime CreateDateTime() const;

    bool IsEqual(const Date& other) const;
    bool isNotSet() const;
    bool isEndOfMonth() const;
    bool isToday() const;

    int year() const { return m_Year; }
    int month() const { return m_Month; }
    int day() const { return m_Day; }

    // "{ 2024/3/9 }".
    std::string ToString() const;

    MG_JSON_FIELDS(Date, m_Year, m_Month, m_Day)

private:
    int m_Year = NotSetYear;
    int m_Month = NotSetMonth;
    int m_Day = NotSetDay;
};

} // namespace Marrowgate::Data
