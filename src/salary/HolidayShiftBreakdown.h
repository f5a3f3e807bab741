#pragma once

// Holiday shifts (stamped days off) of one pay period, counted per shift name in order of first sight.

#include "salary/CalculationResultCounter.h"
#include "salary/ItemParam.h"

#include <string>
#include <utility>
#include <vector>

namespace Marrowgate::CalculateSalary {

class HolidayShiftBreakdown {
public:
    using Entry = std::pair<std::string, CalculationResultCounter>;

    explicit HolidayShiftBreakdown(Data::DateTime untilTodayDateTime = {})
        : m_UntilTodayDateTime(untilTodayDateTime) {}

    // Counts one holiday shift of that name starting on `date`; an empty name is not counted.
    void Countup(const std::string& shiftName, Data::DateTime date);
    // The counter of that name, or nullptr.
    const CalculationResultCounter* Find(const std::string& shiftName) const;
    // Name -> counter, in order of first insertion.
    const std::vector<Entry>& counters() const { return m_CounterDict; }

    // One table row per name: the name, the until-today count, the prospective count.
    std::vector<ItemParam> CreateDataTableParams() const;

private:
    Data::DateTime m_UntilTodayDateTime;
    std::vector<Entry> m_CounterDict;
};

} // namespace Marrowgate::CalculateSalary
