/*
 * Counts holiday shifts per shift name and turns the counts into table rows. Names sit in a list
 * searched from the front, so rows come out in the order in which names were first counted. A
 * counter is created on a name's first use and copies the limit held at that moment.
 */
#include "salary/HolidayShiftBreakdown.h"

#include <algorithm>

namespace Marrowgate::CalculateSalary {

void HolidayShiftBreakdown::Countup(const std::string& shiftName, Data::DateTime date) {
    // Events without a title get no row.
    if (shiftName.empty()) {
        return;
    }
    auto found = std::find_if(m_CounterDict.begin(), m_CounterDict.end(),
                              [&shiftName](const Entry& entry) { return entry.first == shiftName; });
    if (found == m_CounterDict.end()) {
        m_CounterDict.emplace_back(shiftName, CalculationResultCounter(m_UntilTodayDateTime));
        // The search had stopped at the end position, so the iterator is moved to the new entry
        // before it is used below.
        found = std::prev(m_CounterDict.end());
    }
    found->second.Countup(date);
}

const CalculationResultCounter* HolidayShiftBreakdown::Find(const std::string& shiftName) const {
    const auto found = std::find_if(m_CounterDict.begin(), m_CounterDict.end(),
                                    [&shiftName](const Entry& entry) { return entry.first == shiftName; });
    // Null means the name was not counted; otherwise the pointer refers to the counter inside this
    // object, which keeps ownership.
    return found == m_CounterDict.end() ? nullptr : &found->second;
}

std::vector<ItemParam> HolidayShiftBreakdown::CreateDataTableParams() const {
    std::vector<ItemParam> rows;
    rows.reserve(m_CounterDict.size());
    for (const auto& [name, counter] : m_CounterDict) {
        rows.push_back(
            ItemParam{name, counter.untilTodayString(), counter.prospectiveString(), std::nullopt, false});
    }
    return rows;
}

} // namespace Marrowgate::CalculateSalary
