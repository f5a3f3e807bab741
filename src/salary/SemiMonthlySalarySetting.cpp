/*
 * Maps the paydays of a month to the pay periods they settle, using two parallel lists in which
 * equal positions belong together. GetPaydays turns the stored day numbers into dates of a given
 * month; GetCalcuratePeriod goes the other way, from a payday to its position and on to the period
 * stored there. Nothing here ties the lengths of the two lists together, so access by position
 * checks the list it is about to read.
 */
#include "salary/SemiMonthlySalarySetting.h"

#include "salary/CalculateSalaryUtil.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

SemiMonthlySalarySetting::SemiMonthlySalarySetting()
    : m_PaydayDates{8, 23},
      m_CalcurateSalaryPeriods{
          CalcurateSalaryPeriod(MonthlyOffset::LAST_MONTH, SemimonthlyPayPeriod::FROM_16TH_TO_END),
          CalcurateSalaryPeriod(MonthlyOffset::THIS_MONTH, SemimonthlyPayPeriod::FROM_1ST_TO_15TH)} {}

std::vector<Date> SemiMonthlySalarySetting::GetPaydays(int year, int month) const {
    std::vector<Date> paydays;
    paydays.reserve(m_PaydayDates.size());
    // Dates come back in list order, unsorted, and day numbers that clamp to the same date are
    // both returned: 30 and 31 each give the 28th in February 2023.
    for (const int day : m_PaydayDates) {
        paydays.push_back(CalculateSalaryUtil::CreateDateTimeWithCheck(year, month, day));
    }
    return paydays;
}

std::optional<Period> SemiMonthlySalarySetting::GetCalcuratePeriod(const Date& payday) const {
    for (std::size_t i = 0; i < m_PaydayDates.size(); ++i) {
        // The stored day is clamped before it is compared: with 31 stored, a payday of 30 April
        // matches because the candidate becomes 30 April. Year and month are taken from the payday
        // itself, so comparing the day is enough.
        const Date candidate =
            CalculateSalaryUtil::CreateDateTimeWithCheck(payday.year(), payday.month(), m_PaydayDates[i]);
        // The bound check is part of the match, so a position without a period is passed over and
        // a later position with the same day can still answer.
        if (candidate.day() == payday.day() && i < m_CalcurateSalaryPeriods.size()) {
            return m_CalcurateSalaryPeriods[i].GetCalcuratePeriod(payday);
        }
    }
    return std::nullopt;
}

const CalcurateSalaryPeriod* SemiMonthlySalarySetting::GetCalcurateSalaryPeriod(int index) const {
    return HasIndex(index, m_CalcurateSalaryPeriods.size())
               ? &m_CalcurateSalaryPeriods[static_cast<std::size_t>(index)]
               : nullptr;
}

// The pointer leads into the vector, so edits through it change this setting directly; do not hold
// it after the setting is reassigned or destroyed.
CalcurateSalaryPeriod* SemiMonthlySalarySetting::GetCalcurateSalaryPeriod(int index) {
    return HasIndex(index, m_CalcurateSalaryPeriods.size())
               ? &m_CalcurateSalaryPeriods[static_cast<std::size_t>(index)]
               : nullptr;
}

int SemiMonthlySalarySetting::GetPayday(int index) const {
    return HasIndex(index, m_PaydayDates.size()) ? m_PaydayDates[static_cast<std::size_t>(index)] : 0;
}

// The day is stored as given and clamped when a date is built from it, so 31 survives short
// months.
void SemiMonthlySalarySetting::SetPayday(int index, int day) {
    if (HasIndex(index, m_PaydayDates.size())) {
        m_PaydayDates[static_cast<std::size_t>(index)] = day;
    }
}

std::string SemiMonthlySalarySetting::GetPaydayString(int index) const {
    if (!HasIndex(index, m_PaydayDates.size())) {
        return "(null)";
    }
    return CalculateSalaryUtil::GetDayText(m_PaydayDates[static_cast<std::size_t>(index)]);
}

std::string SemiMonthlySalarySetting::GetClosingDateString(int index) const {
    const CalcurateSalaryPeriod* period = GetCalcurateSalaryPeriod(index);
    return period != nullptr ? period->GetClosingDateString() : "(null)";
}

std::string SemiMonthlySalarySetting::GetCalcuratePeriodString(int index) const {
    const CalcurateSalaryPeriod* period = GetCalcurateSalaryPeriod(index);
    return period != nullptr ? period->GetCalcuratePeriodString() : "(null)";
}

std::string SemiMonthlySalarySetting::GetPaydayString() const {
    std::string text;
    for (std::size_t i = 0; i < m_PaydayDates.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += GetPaydayString(static_cast<int>(i));
    }
    return text;
}

std::string SemiMonthlySalarySetting::GetClosingDateString() const {
    std::string text;
    for (std::size_t i = 0; i < m_CalcurateSalaryPeriods.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += GetClosingDateString(static_cast<int>(i));
    }
    return text;
}

bool SemiMonthlySalarySetting::IsEqual(const SemiMonthlySalarySetting& other) const {
    if (m_PaydayDates != other.m_PaydayDates ||
        m_CalcurateSalaryPeriods.size() != other.m_CalcurateSalaryPeriods.size()) {
        return false;
    }
    // The size comparison above must stay ahead of this loop, which indexes both lists with one
    // counter.
    for (std::size_t i = 0; i < m_CalcurateSalaryPeriods.size(); ++i) {
        if (!m_CalcurateSalaryPeriods[i].IsEqual(other.m_CalcurateSalaryPeriods[i])) {
            return false;
        }
    }
    return true;
}

std::string SemiMonthlySalarySetting::Description() const {
    std::string text = "m_PaydayDates:";
    for (std::size_t i = 0; i < m_PaydayDates.size(); ++i) {
        text += fmt::format("\n[{}] {}", i, m_PaydayDates[i]);
    }
    text += "\nm_CalcurateSalaryPeriods:";
    for (std::size_t i = 0; i < m_CalcurateSalaryPeriods.size(); ++i) {
        text += fmt::format("\n[{}] {}", i, m_CalcurateSalaryPeriods[i].Description());
    }
    return text;
}

} // namespace Marrowgate::Data
