/*
 * Reads fixed-width date text by checking length and separator first, digits next and ranges last.
 * The readings nest: the full date passes its first seven characters to the year-month reading,
 * which passes its first four to the year reading, so each range rule stands in one place.
 */
#include "cli/DateArgument.h"

namespace Talvorn::Cli {

namespace {

// The app's dates run from year 1 to 9999.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Signs and spaces fail the digit test, and with the two or four digits asked for here the value
// cannot overflow an int.
std::optional<int> Digits(std::string_view text, std::size_t count) {
    if (text.size() != count) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table. February has 29 days in 2024 and
// 28 in 1900.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<int> DateArgument::ParseYear(std::string_view text) {
    const auto year = Digits(text, 4);
    if (!year || *year < kFirstYear || *year > kLastYear) {
        return std::nullopt;
    }
    return year;
}

std::optional<YearMonth> DateArgument::ParseYearMonth(std::string_view text) {
    if (text.size() != 7 || text[4] != '-') {
        return std::nullopt;
    }
    const auto year = ParseYear(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2), 2);
    if (!year || !month || *month < 1 || *month > 12) {
        return std::nullopt;
    }
    return YearMonth{*year, *month};
}

std::optional<YearMonthDay> DateArgument::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[7] != '-') {
        return std::nullopt;
    }
    const auto month = ParseYearMonth(text.substr(0, 7));
    const auto day = Digits(text.substr(8, 2), 2);
    // The order matters: an empty month or day stops the test before either is dereferenced.
    if (!month || !day || *day < 1 || *day > DaysInMonth(month->year, month->month)) {
        return std::nullopt;
    }
    return YearMonthDay{month->year, month->month, *day};
}

} // namespace Talvorn::Cli
