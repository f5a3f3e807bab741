/*
 * Keeps a sorted list of distinct minutes that cuts a span into segments.
 */
#include "salary/CalcuratePoints.h"

#include <algorithm>

namespace Marrowgate::CalculateSalary {

CalcuratePoints::CalcuratePoints(int startMinutes, int endMinutes)
    : m_StartMinutes(startMinutes), m_EndMinutes(endMinutes) {
    m_Points.push_back(startMinutes);
    // An empty span gets a single point and therefore no segment.
    if (endMinutes != startMinutes) {
        m_Points.push_back(endMinutes);
    }
    std::sort(m_Points.begin(), m_Points.end());
}

void CalcuratePoints::Add(int minute) {
    if (minute <= m_StartMinutes || minute >= m_EndMinutes) {
        return;
    }
    // One binary search finds both a duplicate and the place that keeps the order.
    const auto at = std::lower_bound(m_Points.begin(), m_Points.end(), minute);
    if (at != m_Points.end() && *at == minute) {
        return;
    }
    m_Points.insert(at, minute);
}

} // namespace Marrowgate::CalculateSalary
