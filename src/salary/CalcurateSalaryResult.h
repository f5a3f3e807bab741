#pragma once

// The salary of one payday of one office: the stamped shifts that start inside the payday's pay period,
// each priced with the rule in force on its start day, and their sums. Every sum exists twice: "until
// today" (shifts that started on or before yesterday) and "prospective" (all shifts of the period).
// Computed on demand and never saved.

#include "calendar/Date.h"
#include "calendar/Period.h"
#include "salary/HolidayShiftBreakdown.h"
#include "salary/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Data {

class Office;
class SalaryCalculationContext;

class CalcurateSalaryResult {
public:
    // One priced shift.
    class ByDay {
    public:
        ByDay(int year, int month, int day, std::string shiftName, CalculateSalary::Result result)
            : m_Year(year), m_Month(month), m_Day(day), m_ShiftName(std::move(shiftName)),
              m_CalcResult(std::move(result)) {}

        int m_Year;
        int m_Month;
        int m_Day;
        std::string m_ShiftName;
        CalculateSalary::Result m_CalcResult;

        // By date only.
        bool operator==(const ByDay& other) const {
            return m_Year == other.m_Year && m_Month == other.m_Month && m_Day == other.m_Day;
        }
        std::size_t Hash() const { return static_cast<std::size_t>(m_Year ^ m_Month ^ m_Day); }
        Date date() const { return Date(m_Year, m_Month, m_Day); }

        // Device-locale "MMMdEEE" date text.
        std::string GetDateString() const;
        // "{h,2}h{mm}m" of the working minutes (" 7h30m").
        std::string GetWorkHoursString() const;
        // The day's pay without transport, as money text.
        std::string GetSalaryString() const;
    };

    // Orders by date, ascending.
    struct ByDayComparere {
        bool operator()(const ByDay& a, const ByDay& b) const;
    };

    struct Breakdown {
        double m_TransportationExpenses = 0.0;
        double m_NormalWork = 0.0;
        double m_MidnightWork = 0.0;
        double m_HolidayWork = 0.0;
        double m_HolidayMidnightWork = 0.0;
        double m_SpecifiedSalaryAmount = 0.0;

        void Add(const CalculateSalary::Result& result);
    };

    struct Overtime {
        int m_WorkingMinutes = 0;
        double m_Salary = 0.0;

        std::string CreateTimesString() const;
        std::string CreateSalaryString() const;
    };

    struct ShiftCount {
        std::string shiftName;
        int count = 0;
    };

    struct ShiftBreakdown {
        // In order of first appearance.
        std::vector<ShiftCount> m_ShiftCounts;

        void Countup(const std::string& shiftName);
        int GetCount(const std::string& shiftName) const;
    };

    // The result of that payday, or nullopt when the office gives no pay period for it. Throws what the pay
    // cycle throws for broken data (a monthly payday timing outside 0..2).
    static std::optional<CalcurateSalaryResult> CreateNewResult(const Date& payday, Office& office,
                                                                const SalaryCalculationContext& context);

    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
    std::string m_OfficeName;
    Period m_CalcuratePeriod;
    // Yesterday at 00:00 when computed: the last start day of the until-today sums.
    DateTime m_UntilTodayDateTime;
    CalculateSalary::HolidayShiftBreakdown m_HolidayShiftBreakdown;
    double m_SalaryUntilToday = 0.0;
    double m_SalaryProspective = 0.0;
    double m_SalaryWithoutTransportationUntilToday = 0.0;
    double m_SalaryWithoutTransportationProspective = 0.0;
    int m_WorkingMinutesUntilToday = 0;
    int m_WorkingMinutesProspective = 0;
    // Distinct start days among the shifts until today.
    int m_WorkingDates = 0;
    // Sorted by start day.
    std::vector<ByDay> m_ByDays;
    Breakdown m_BreakdownUntilToday;
    Breakdown m_BreakdownProspective;
    Overtime m_OvertimeUntilToday;
    Overtime m_OvertimeProspective;
    ShiftBreakdown m_ShiftBreakdownUntilToday;
    ShiftBreakdown m_ShiftBreakdownProspective;

    Date payday() const { return Date(m_Year, m_Month, m_Day); }
    // The start day is on or before the until-today limit.
    bool IsUntilToday(int year, int month, int day) const;

    // ----- Texts of the salary screen
    // The localised "SALARY_FOR" format with the payday's "yyyyMMddEEE" date text.
    std::string GetPaydayString() const;
    std::string GetSalaryString(bool untilToday) const;
    std::string GetWorkingTimesString() const;
    std::string GetProspectiveWorkingTimesString() const;
    std::string GetWorkingDaysString() const;
    // "MM/DD" of the payday.
    std::string GetPaydaySimpleString() const;
    // "MM/DD - MM/DD" of the pay period.
    std::string GetCalcuratePeriodString() const;
};

} // namespace Marrowgate::Data
