/*
 * Creates, prices, compares and describes one pay rule. GetSalary gives the wage for a kind of
 * minute, built on the base wage in `salary`. TryParseWage turns wage text into a number and also
 * reads the localised default that a new rule starts with. ConvertNewFormat derives startDate from
 * the `period` fields, so for data that has only those it must run before startDate is read.
 */
#include "salary/SalarySetting.h"

#include "base/NumberText.h"
#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

#include <string>

namespace Marrowgate::Data {

// The rule starts tomorrow, not today; members not set here keep their defaults.
SalarySetting SalarySetting::CreateNewSalarySetting() {
    SalarySetting setting;
    setting.salary = GetDefaultHourlyWage();
    setting.startDate = Date::CreateToday().AddDays(1);
    return setting;
}

// `value` is written only on success, so the caller's number survives a refused text.
bool SalarySetting::TryParseWage(std::string_view text, double& value) {
    // Invariant culture, any number style: surrounding blanks, a sign, thousands commas, a decimal point
    // and an exponent are accepted; a value in parentheses is negative.
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    // "(1,200)" loses its parentheses here and its comma below, is parsed as 1200 and comes back
    // as -1200.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = text.substr(1, text.size() - 2);
    }
    std::string digits;
    digits.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Commas are dropped, so "1,200" is parsed as "1200"; the number of digits between them is
        // not checked.
        if (c == ',') {
            // A thousands separator sits between digits, before the decimal point.
            if (i == 0 || i + 1 >= text.size() || digits.find_first_of(".eE") != std::string::npos) {
                return false;
            }
            continue;
        }
        digits += c;
    }
    std::string_view number(digits);
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        // Only one sign may follow the blanks: "+-5" is refused here instead of being read as -5.
        if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
            return false;
        }
    }
    double parsed = 0.0;
    if (!Talvorn::Base::NumberText::ParseDouble(number, parsed)) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

double SalarySetting::GetDefaultHourlyWage() {
    double wage = 0.0;
    if (TryParseWage(Talvorn::Platform::TextSource::GetLocalizedString("HOURLY_WAGE_DEFAULT"), wage)) {
        return wage;
    }
    return FallbackHourlyWage;
}

// A night or holiday wage that is switched off gives way to the base wage. Holiday minutes get no
// overtime premium, whichever of the two applies.
double SalarySetting::GetSalary(SalaryType type) const {
    switch (type) {
    case SalaryType::NORMAL:
        return salary;
    case SalaryType::NORMAL_OVERTIME:
        return overtimePay.ApplyTo(salary);
    case SalaryType::MIDNIGHT:
        return midnightSalary.isOn ? midnightSalary.salary : salary;
    case SalaryType::MIDNIGHT_OVERTIME:
        // The night wage plus the premium worked out on the base wage.
        if (midnightSalary.isOn && overtimePay.isOn) {
            // With a base wage of 1000, 1250 after ApplyTo and a night wage of 1300, the premium
            // is 250 and the result 1550.
            return midnightSalary.salary + (overtimePay.ApplyTo(salary) - salary);
        }
        return salary;
    case SalaryType::HOLIDAY:
        return holidaySalary.isOn ? holidaySalary.salary : salary;
    case SalaryType::HOLIDAY_MIDNIGHT:
        return holidayMidnightSalary.isOn ? holidayMidnightSalary.salary : salary;
    }
    return salary;
}

// Wages are compared exactly, without a tolerance, and `period` takes no part.
bool SalarySetting::IsEqual(const SalarySetting& other) const {
    return isHourlyWage == other.isHourlyWage && salary == other.salary &&
           startDate.IsEqual(other.startDate) && holidaySalary.IsEqual(other.holidaySalary) &&
           midnightSalary.IsEqual(other.midnightSalary) &&
           holidayMidnightSalary.IsEqual(other.holidayMidnightSalary) &&
           transportationExpenses.IsEqual(other.transportationExpenses) &&
           overtimePay.IsEqual(other.overtimePay);
}

// The base wage is passed as active, so this text is never "NONE".
std::string SalarySetting::GetSalaryString() const {
    return GetSalarySettingTitleString(true, isHourlyWage, salary);
}

std::string SalarySetting::GetSalarySettingTitleString(bool isActive, bool isHourly, double amount) {
    using Talvorn::Platform::TextSource::GetLocalizedString;
    if (!isActive) {
        return GetLocalizedString("NONE");
    }
    return GetLocalizedString(isHourly ? "HOURLY_WAGE" : "DAILY_WAGE") + "  " +
           CalculateSalaryUtil::GetLocalizedAmountString(amount);
}

std::string SalarySetting::GetStartDateString() const {
    using namespace Talvorn::Platform;
    if (startDate.isNotSet()) {
        return TextSource::GetLocalizedString("ALL_PERIOD");
    }
    return TextSource::GetDateString(startDate.year(), startDate.month(), startDate.day(), "yyyyMMMd") +
           " 〜";
}

void SalarySetting::ConvertNewFormat(int closingDate) {
    // All five fields must be -1 to count as no start; one other value among them leads to the
    // calculation below.
    if (period.startYear == -1 && period.startMonth == -1 && period.startDay == -1 &&
        period.startHour == -1 && period.startMinutes == -1) {
        startDate = Date();
        return;
    }
    // Replaces any earlier startDate. Only the year and month of the period go in, together with
    // closingDate; its day, hour and minutes matter just for the test above.
    startDate = CalculateSalaryUtil::GetSalaryStart(period.startYear, period.startMonth, closingDate);
}

} // namespace Marrowgate::Data
