/*
 * Works out a two-week pay cycle from one sample payday and a distance in days. Paydays are found
 * by day-number arithmetic relative to the sample, so month and year borders need no special
 * handling. Only the distance to the closing day is stored, so changing the sample moves the
 * closing day with it.
 */
#include "salary/BiWeeklySalarySetting.h"

#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

namespace {
constexpr int Wednesday = 3;

int64_t DayNumber(const Date& date) {
    return date.CreateDateTime().DayNumber();
}
} // namespace

BiWeeklySalarySetting::BiWeeklySalarySetting()
    : m_PaydaySample(Date::CreateJustAfterTodayWithDOW(Wednesday)) {}

std::vector<Date> BiWeeklySalarySetting::GetPaydays(int year, int month) const {
    const Date first(year, month, 1);
    const int sampleWeekday = m_PaydaySample.CreateDateTime().DayOfWeek();
    const int firstWeekday = first.CreateDateTime().DayOfWeek();
    // Adding 7 keeps the remainder from going negative: sample weekday 3 and a month starting on
    // weekday 5 give 5 days, the 6th.
    Date day = first.AddDays((sampleWeekday - firstWeekday + 7) % 7);
    // Same weekday as the sample; a week off its phase when the distance is not a whole number of cycles
    // (samples after the month asked count as well).
    const int64_t distance = DayNumber(day) - DayNumber(m_PaydaySample);
    // The distance is a multiple of 7 here, so one added week is enough: -21 leaves -7, and the
    // shift makes it -14.
    if (distance % CycleDays != 0) {
        day = day.AddDays(7);
    }
    std::vector<Date> paydays;
    while (day.year() == first.year() && day.month() == first.month()) {
        paydays.push_back(day);
        const Date next = day.AddDays(CycleDays);
        // If AddDays can't move any further, the loop would otherwise add the same day forever.
        if (DayNumber(next) == DayNumber(day)) {
            break; // the end of the calendar
        }
        day = next;
    }
    return paydays;
}

std::optional<Period> BiWeeklySalarySetting::GetCalcuratePeriod(const Date& payday) const {
    // Both ends count, hence 13 days back: a payday on the 31st with 11 days closes on the 20th
    // and starts on the 7th.
    const Date end = payday.AddDays(-m_DaysBeforeSalary);
    return CalculateSalaryUtil::CreateDayPeriod(end.AddDays(-(CycleDays - 1)), end);
}

std::string BiWeeklySalarySetting::GetPaydayString() const {
    return Talvorn::Platform::TextSource::GetDateString(m_PaydaySample.year(), m_PaydaySample.month(),
                                                        m_PaydaySample.day(), "EEEE");
}

std::string BiWeeklySalarySetting::GetClosingDateString() const {
    return CalculateSalaryUtil::FormatWithArgument(
        Talvorn::Platform::TextSource::GetLocalizedString("ALARM_BEFORE_DAY"),
        std::to_string(m_DaysBeforeSalary));
}

void BiWeeklySalarySetting::SetClosingDate(const Date& date) {
    // Inverse of GetClosingDate: a sample on the 31st and a closing day on the 20th store 11.
    m_DaysBeforeSalary = static_cast<int>(DayNumber(m_PaydaySample) - DayNumber(date));
}

std::string BiWeeklySalarySetting::ToString() const {
    return fmt::format("m_PaydaySample: {}\nm_DaysBeforeSalary: {}", m_PaydaySample.ToString(),
                       m_DaysBeforeSalary);
}

} // namespace Marrowgate::Data
