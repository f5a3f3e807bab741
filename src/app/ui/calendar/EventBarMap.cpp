/*
 * Keeps the occupied flags of a week row in one flat vector, where a run of columns is tested with
 * IsFree before Occupy claims it.
 */
#include "app/ui/calendar/EventBarMap.h"

#include <algorithm>
#include <cstddef>

namespace Marrowgate::MonthCalendar {

// A negative lane count becomes zero, and then every cell reads as occupied.
EventBarMap::EventBarMap(int barMax)
    : m_BarMax(std::max(barMax, 0)), m_Map(static_cast<std::size_t>(kColumns * std::max(barMax, 0)), false) {}

bool EventBarMap::IsOccupied(int column, int lane) const {
    if (column < 0 || column >= kColumns || lane < 0 || lane >= m_BarMax) {
        return true;
    }
    // With three lanes, column 2 and lane 1 give index 2 * 3 + 1 = 7.
    return m_Map[static_cast<std::size_t>(column * m_BarMax + lane)];
}

void EventBarMap::SetOccupied(int column, int lane) {
    if (column < 0 || column >= kColumns || lane < 0 || lane >= m_BarMax) {
        return;
    }
    m_Map[static_cast<std::size_t>(column * m_BarMax + lane)] = true;
}

// A length of zero or less tests nothing and returns true.
bool EventBarMap::IsFree(int column, int length, int lane) const {
    for (int x = column; x < column + length; ++x) {
        if (IsOccupied(x, lane)) {
            return false;
        }
    }
    return true;
}

void EventBarMap::Occupy(int column, int length, int lane) {
    for (int x = column; x < column + length; ++x) {
        SetOccupied(x, lane);
    }
}

void EventBarMap::AddOverCount(int column) {
    if (column >= 0 && column < kColumns) {
        ++m_OverCount[static_cast<std::size_t>(column)];
    }
}

} // namespace Marrowgate::MonthCalendar
