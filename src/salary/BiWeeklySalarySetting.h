#pragma once

// Paid every two weeks: one known payday and every 14th day before and after it; each pay period is the
// 14 days that close `m_DaysBeforeSalary` days before its payday.

#include "salary/ISalarySetting.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class BiWeeklySalarySetting : public ISalarySetting {
public:
    static constexpr int CycleDays = 14;

    // The sample is the first Wednesday from today on; 11 days from closing to payday.
    BiWeeklySalarySetting();

    std::vector<Date> GetPaydays(int year, int month) const override;
    std::optional<Period> GetCalcuratePeriod(const Date& payday) const override;
    // The device-locale full weekday name of the sample.
    std::string GetPaydayString() const override;
    std::string GetClosingDateString() const override;

    const Date& paydaySample() const { return m_PaydaySample; }
    int daysBeforeSalary() const { return m_DaysBeforeSalary; }
    void SetPaydaySample(const Date& date) { m_PaydaySample = date; }
    void SetDaysBeforeSalary(int days) { m_DaysBeforeSalary = days; }
    // The days from `date` to the sample become the distance from closing day to payday.
    void SetClosingDate(const Date& date);
    Date GetClosingDate() const { return m_PaydaySample.AddDays(-m_DaysBeforeSalary); }
    // A pay period ends on its payday at the latest (the period's last day is the payday minus
    // m_DaysBeforeSalary, so 0 days means the payday itself); a later day would pay for days not yet
    // worked. Editors offer closing days up to this one.
    static constexpr int MinDaysBeforeSalary = 0;
    Date GetLatestClosingDate() const { return m_PaydaySample.AddDays(-MinDaysBeforeSalary); }

    bool IsEqual(const BiWeeklySalarySetting& other) const {
        return m_PaydaySample.IsEqual(other.m_PaydaySample) && m_DaysBeforeSalary == other.m_DaysBeforeSalary;
    }
    std::string ToString() const;

    MG_JSON_FIELDS(BiWeeklySalarySetting, m_PaydaySample, m_DaysBeforeSalary)

private:
    Date m_PaydaySample;
    int m_DaysBeforeSalary = 11;
};

} // namespace Marrowgate::Data
