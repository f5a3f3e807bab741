#pragma once

// The lanes of one week row: seven columns by `barMax` lanes of occupied flags, and per column the
// number of events that found no free lane. Cells outside the grid read as occupied and ignore
// writes, so no bar is ever placed beyond the seventh column or below the last lane.

#include <array>
#include <vector>

namespace Marrowgate::MonthCalendar {

class EventBarMap {
public:
    static constexpr int kColumns = 7;

    explicit EventBarMap(int barMax);

    int barMax() const { return m_BarMax; }
    bool IsOccupied(int column, int lane) const;
    void SetOccupied(int column, int lane);
    // True when the columns `column` .. `column` + `length` - 1 of the lane are all free.
    bool IsFree(int column, int length, int lane) const;
    void Occupy(int column, int length, int lane);

    const std::array<int, kColumns>& overCount() const { return m_OverCount; }
    // Counts one more hidden event on the column (ignored outside the row).
    void AddOverCount(int column);

private:
    int m_BarMax;
    std::vector<bool> m_Map; // column-major: column * barMax + lane
    std::array<int, kColumns> m_OverCount{};
};

} // namespace Marrowgate::MonthCalendar
