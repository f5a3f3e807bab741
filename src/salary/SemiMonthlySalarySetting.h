#pragma once

// Paid twice a month: two paydays, each with its own pay period at the same position.

#include "salary/CalcurateSalaryPeriod.h"
#include "salary/ISalarySetting.h"

#include "json/Json.h"
#include <string>
#include <vector>

namespace Marrowgate::Data {

class SemiMonthlySalarySetting : public ISalarySetting {
public:
    // Paydays the 8th and the 23rd; the 8th pays for the second half of last month, the 23rd for the first
    // half of this month.
    SemiMonthlySalarySetting();

    std::vector<Date> GetPaydays(int year, int month) const override;
    // The pay period of the first position whose payday, clamped to the payday's month, is that day and
    // which has a period; nullopt without one.
    std::optional<Period> GetCalcuratePeriod(const Date& payday) const override;
    // The per-position texts joined with ", ".
    std::string GetPaydayString() const override;
    std::string GetClosingDateString() const override;

    // Access by position; a missing position reads as 0 / nullptr / "(null)" and is not written.
    const CalcurateSalaryPeriod* GetCalcurateSalaryPeriod(int index) const;
    CalcurateSalaryPeriod* GetCalcurateSalaryPeriod(int index);
    int GetPayday(int index) const;
    void SetPayday(int index, int day);
    std::string GetPaydayString(int index) const;
    std::string GetClosingDateString(int index) const;
    std::string GetCalcuratePeriodString(int index) const;

    const std::vector<int>& paydayDates() const { return m_PaydayDates; }
    const std::vector<CalcurateSalaryPeriod>& calcurateSalaryPeriods() const {
        return m_CalcurateSalaryPeriods;
    }

    bool IsEqual(const SemiMonthlySalarySetting& other) const;
    std::string Description() const;

    MG_JSON_FIELDS(SemiMonthlySalarySetting, m_PaydayDates, m_CalcurateSalaryPeriods)

private:
    bool HasIndex(int index, std::size_t size) const {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    }

    std::vector<int> m_PaydayDates;
    std::vector<CalcurateSalaryPeriod> m_CalcurateSalaryPeriods;
};

} // namespace Marrowgate::Data
