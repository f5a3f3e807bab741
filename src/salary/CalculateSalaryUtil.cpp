/*
 * Shared arithmetic and text helpers for pay periods, amounts and working times. Nothing is kept
 * between calls: money texts, day-count texts and the digit count come from a plugin object
 * requested anew per call. Month arithmetic feeds the start of a pay period, which relies on the
 * date type to clamp the closing day before one day is added.
 */
#include "salary/CalculateSalaryUtil.h"

#include "calendar/CalendarConstant.h"
#include "platform/TextSource.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace Marrowgate::Data {

Date CalculateSalaryUtil::CreateDateTimeWithCheck(int year, int month, int day) {
    return Date(year, month, day); // the date record clamps the day to the month's length
}

void CalculateSalaryUtil::AddMonths(int& year, int& month, int months) {
    // Months are counted as one number with January as 0, so crossing a year end needs no special
    // case: 2024/1 moved by -1 gives 24287, hence year 2023 and month 11 + 1 = 12. Division
    // truncates toward zero, so the index must not go negative.
    const int index = year * 12 + (month - 1) + months;
    year = index / 12;
    month = index % 12 + 1;
}

Date CalculateSalaryUtil::GetSalaryStart(int year, int month, int closingDate) {
    AddMonths(year, month, -1);
    // The clamp has to come before the added day: for March 2024 and closing day 32, February 29
    // is found first and the period starts on March 1.
    return CreateDateTimeWithCheck(year, month, closingDate).AddDays(1);
}

Period CalculateSalaryUtil::CreateDayPeriod(const Date& start, const Date& end) {
    Period period;
    period.startYear = start.year();
    period.startMonth = start.month();
    period.startDay = start.day();
    period.startHour = 0;
    period.startMinutes = 0;
    period.endYear = end.year();
    period.endMonth = end.month();
    period.endDay = end.day();
    period.endHour = 0;
    period.endMinutes = 0;
    period.wholeday = true;
    return period;
}

std::string CalculateSalaryUtil::GetDayText(int day) {
    if (day == CalendarConstant::END_OF_MONTH) {
        return Talvorn::Platform::TextSource::GetLocalizedString("END_OF_MONTH");
    }
    return std::to_string(day);
}

std::string CalculateSalaryUtil::FormatWithArgument(const std::string& format, const std::string& value) {
    std::string out;
    out.reserve(format.size() + value.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t found = format.find("{0}", pos);
        if (found == std::string::npos) {
            out.append(format, pos, std::string::npos);
            return out;
        }
        out.append(format, pos, found - pos);
        out += value;
        // The search resumes behind the placeholder in the format, so a "{0}" inside the value is
        // copied as plain text.
        pos = found + 3;
    }
}

int CalculateSalaryUtil::GetCurrencyFractionDigits() {
    const int digits = Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()
                           ->GetLocalizedCurrencyMaximumFractionDigits();
    return digits >= 0 && digits <= 9 ? digits : 2;
}

double CalculateSalaryUtil::FloorToFractionDigits(double value, int digits) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double scale = std::pow(10.0, digits);
    // With 0.29 and 2 digits, 28.999999999999996 plus about 2.9e-12 passes 29, so the floor is 29
    // and the result 0.29.
    const double scaled = value * scale;
    // A relative tolerance of 1e-13 is a hundred times the rounding error of the few operations behind an
    // amount and far below one smallest unit for any realistic amount.
    return std::floor(scaled + std::abs(scaled) * 1e-13) / scale;
}

std::string CalculateSalaryUtil::GetLocalizedAmountString(double amount) {
    return Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()->GetLocalizedAmountString(amount);
}

std::string CalculateSalaryUtil::GetLocalizedTimesString(int minutes) {
    // Widening first keeps the magnitude of the smallest int representable. The sign is printed
    // apart, so -90 reads "-1h 30m".
    const long long total = minutes;
    const long long magnitude = std::llabs(total);
    return fmt::format("{}{}h {:02}m", total < 0 ? "-" : "", magnitude / 60, magnitude % 60);
}

std::string CalculateSalaryUtil::GetLocalizedDaysString(int days) {
    return Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()->GetLocalizedDaysString(days);
}

} // namespace Marrowgate::Data
