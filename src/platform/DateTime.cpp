/*
 * Builds, checks and moves tick-based date-times, keeping each value within 0..MaxTicks. The
 * private tick constructor checks nothing, so code here proves the range before using it. Moves by
 * days, hours, minutes and seconds are turned into ticks and end in AddTicks, which makes the
 * exact range check. Months and years go through calendar fields instead, because their length
 * varies. The Add methods return a new value and leave this one unchanged.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <ostream>
#include <stdexcept>

namespace Talvorn::Platform {

namespace {

constexpr int64_t kDayTicks = TimeSpan::TicksPerDay;

[[noreturn]] void ThrowRange(const char* what) {
    throw std::out_of_range(what);
}

// Shared by the throwing constructor, TryCreate and IsValidDate, so they accept the same dates.
// The day limit depends on year and month: 29 February passes for 2024 and fails for 2023. A
// second of 60 is rejected.
bool FieldsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= DateTime::MinYear && year <= DateTime::MaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= CivilCalendar::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60;
}

// Does no checking; callers validate or clamp the fields first. 0001-01-02 01:00:00 is day 1 plus
// one hour: 864,000,000,000 + 36,000,000,000 = 900,000,000,000 ticks.
int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    return CivilCalendar::DayNumber(year, month, day) * kDayTicks + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!FieldsValid(year, month, day, hour, minute, second)) {
        throw std::out_of_range(fmt::format("DateTime: invalid fields {}-{}-{} {}:{}:{}", year, month, day,
                                            hour, minute, second));
    }
    m_Ticks = TicksOf(year, month, day, hour, minute, second);
}

DateTime DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) {
        ThrowRange("DateTime: ticks out of range");
    }
    return DateTime(ticks);
}

DateTime DateTime::FromDayNumber(int64_t dayNumber) {
    // MaxTicks is one tick short of 3,652,059 days, so the division gives 3,652,058, the day
    // number of 9999-12-31.
    if (dayNumber < 0 || dayNumber > MaxTicks / kDayTicks) {
        ThrowRange("DateTime: day out of range");
    }
    return DateTime(dayNumber * kDayTicks);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second) {
    if (!FieldsValid(year, month, day, hour, minute, second)) {
        return std::nullopt;
    }
    return DateTime(TicksOf(year, month, day, hour, minute, second));
}

DateTime DateTime::FromFieldsClamped(int year, int month, int day, int hour, int minute, int second) {
    year = std::clamp(year, MinYear, MaxYear);
    month = std::clamp(month, 1, 12);
    // Year and month must be clamped before this line, since they set the day's upper limit:
    // 2023-14-31 becomes 2023-12-31, and 2023-02-31 becomes 2023-02-28.
    day = std::clamp(day, 1, CivilCalendar::DaysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    return DateTime(TicksOf(year, month, day, hour, minute, second));
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return FieldsValid(year, month, day, 0, 0, 0);
}

int DateTime::DayOfYear() const {
    const CivilDate date = GetCivilDate();
    // The added 1 makes 1 January day 1, so 31 December is 365, or 366 in a leap year.
    return static_cast<int>(DayNumber() - CivilCalendar::DayNumber(date.year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands are within a few times 10^18, so compare before adding to stay clear of overflow.
    if ((ticks > 0 && ticks > MaxTicks - m_Ticks) || (ticks < 0 && ticks < -m_Ticks)) {
        ThrowRange("DateTime: result out of range");
    }
    return DateTime(m_Ticks + ticks);
}

DateTime DateTime::AddDays(int64_t days) const {
    // Limits the factor so that the multiplication below cannot overflow. This is only a coarse
    // bound; whether the sum fits is left to AddTicks. AddHours and AddMinutes work the same way.
    if (days > MaxTicks / kDayTicks || days < -(MaxTicks / kDayTicks)) {
        ThrowRange("DateTime: result out of range");
    }
    return AddTicks(days * kDayTicks);
}

DateTime DateTime::AddHours(int64_t hours) const {
    if (hours > MaxTicks / TimeSpan::TicksPerHour || hours < -(MaxTicks / TimeSpan::TicksPerHour)) {
        ThrowRange("DateTime: result out of range");
    }
    return AddTicks(hours * TimeSpan::TicksPerHour);
}

DateTime DateTime::AddMinutes(int64_t minutes) const {
    if (minutes > MaxTicks / TimeSpan::TicksPerMinute || minutes < -(MaxTicks / TimeSpan::TicksPerMinute)) {
        ThrowRange("DateTime: result out of range");
    }
    return AddTicks(minutes * TimeSpan::TicksPerMinute);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TimeSpan::TicksPerSecond));
    // NaN, infinity and huge values must be stopped before the cast, which is undefined for a
    // double that int64_t cannot hold. MaxTicks rounds up by one as a double, so a count one too
    // large can pass here; AddTicks then rejects it exactly.
    if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(MaxTicks)) {
        ThrowRange("DateTime: result out of range");
    }
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddMonths(int64_t months) const {
    // 119,988 months, enough to cross the whole range; the bound also keeps the index sum below
    // from overflowing.
    constexpr int64_t kMaxMonths = 12LL * MaxYear;
    if (months > kMaxMonths || months < -kMaxMonths) {
        ThrowRange("DateTime: result out of range");
    }
    const CivilDate date = GetCivilDate();
    // 2024-01-31 plus 13 months: 2024 * 12 + 0 + 13 = 24301, which is year 2025, month 2. The day
    // is then cut from 31 to 28.
    const int64_t index = CivilCalendar::MonthIndex(date.year, date.month) + months;
    const int year = CivilCalendar::YearOfMonthIndex(index);
    const int month = CivilCalendar::MonthOfMonthIndex(index);
    if (year < MinYear || year > MaxYear) {
        ThrowRange("DateTime: result out of range");
    }
    const int day = std::min(date.day, CivilCalendar::DaysInMonth(year, month));
    return DateTime(CivilCalendar::DayNumber(year, month, day) * kDayTicks + TimeOfDay().Ticks());
}

DateTime DateTime::AddYears(int64_t years) const {
    // Checked before multiplying, so that years * 12 cannot overflow.
    if (years > MaxYear || years < -MaxYear) {
        ThrowRange("DateTime: result out of range");
    }
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
    const CivilDate date = GetCivilDate();
    const TimeSpan time = TimeOfDay();
    // Ranges from 0 to 9,999,999, hence the seven padded digits: 5 ticks print as ".0000005".
    const int64_t fraction = m_Ticks % TimeSpan::TicksPerSecond;
    std::string text = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day,
                                   time.Hours(), time.Minutes(), time.Seconds());
    if (fraction != 0) {
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    return out << value.ToString();
}

} // namespace Talvorn::Platform
