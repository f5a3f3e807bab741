#pragma once

// One pay rule of an office, in force from its start date: hourly or daily wage, holiday, night and
// holiday-night wages, transport costs and overtime premium. Only hourly rules use the night, holiday-night
// and overtime parts.

#include "calendar/Date.h"
#include "salary/HolidayMidnightSalary.h"
#include "salary/HolidaySalary.h"
#include "salary/MidnightSalary.h"
#include "salary/OvertimePay.h"
#include "salary/PeriodRecord.h"
#include "salary/SalaryType.h"
#include "salary/TransportationExpenses.h"

#include "json/Json.h"
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class SalarySetting {
public:
    static constexpr double FallbackHourlyWage = 10.0;

    bool isHourlyWage = true;
    double salary = FallbackHourlyWage;
    // Start month of an older format; read only by ConvertNewFormat.
    PeriodRecord period;
    // Not set: in force from the beginning of time.
    Date startDate;
    HolidaySalary holidaySalary;
    MidnightSalary midnightSalary;
    HolidayMidnightSalary holidayMidnightSalary;
    TransportationExpenses transportationExpenses;
    OvertimePay overtimePay;

    // A rule for the editor: the localised default hourly wage, in force from tomorrow.
    static SalarySetting CreateNewSalarySetting();
    // The localised text of "HOURLY_WAGE_DEFAULT" read as an invariant number (thousands commas allowed);
    // 10 when it does not read as a finite number.
    static double GetDefaultHourlyWage();
    // The number reading of GetDefaultHourlyWage, for any text.
    static bool TryParseWage(std::string_view text, double& value);

    // The wage of one kind of working minute.
    double GetSalary(SalaryType type) const;

    // Every persisted part except the older-format `period`.
    bool IsEqual(const SalarySetting& other) const;

    // The localised "HOURLY_WAGE" or "DAILY_WAGE", two blanks, and the wage as money text.
    std::string GetSalaryString() const;
    // Title of a wage item: the localised "NONE" when inactive, else as GetSalaryString for that amount.
    static std::string GetSalarySettingTitleString(bool isActive, bool isHourly, double amount);

    // Not set: the localised "ALL_PERIOD"; else the localised date followed by " 〜".
    std::string GetStartDateString() const;

    // Older format: the start month in `period` becomes the first day of the monthly pay period that closes
    // in that month under `closingDate`; no start month means "from the beginning".
    void ConvertNewFormat(int closingDate);

    MG_JSON_FIELDS(SalarySetting, isHourlyWage, salary, period, startDate, holidaySalary, midnightSalary,
                   holidayMidnightSalary, transportationExpenses, overtimePay)
};

} // namespace Marrowgate::Data
