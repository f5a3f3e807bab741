#pragma once

// The cut points of one shift's span, in minutes from 00:00 of its start day: always the span's start and
// end, plus every rule boundary (night window, midnight of a holiday, start of overtime) strictly inside.
// Neighbouring points bound the segments that are each of one kind of working minute.

#include <vector>

namespace Marrowgate::CalculateSalary {

class CalcuratePoints {
public:
    CalcuratePoints(int startMinutes, int endMinutes);

    // Inserted only when strictly inside the span and not yet present; the list stays sorted.
    void Add(int minute);

    int startMinutes() const { return m_StartMinutes; }
    int endMinutes() const { return m_EndMinutes; }
    const std::vector<int>& points() const { return m_Points; }

private:
    int m_StartMinutes;
    int m_EndMinutes;
    std::vector<int> m_Points;
};

} // namespace Marrowgate::CalculateSalary
