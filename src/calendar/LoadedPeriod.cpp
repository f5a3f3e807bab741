/*
 * Overlap test and widening for a range of days; widening also takes in any gap between the two
 * ranges.
 */
#include "calendar/LoadedPeriod.h"

#include "calendar/Util.h"

#include <algorithm>

namespace Marrowgate::Data {

bool LoadedPeriod::Overlaps(DateTime start, DateTime end) const {
    return Util::CheckPeriodOverlap(m_Start, m_End, start, end);
}

void LoadedPeriod::Cover(DateTime start, DateTime end) {
    m_Start = std::min(m_Start, start);
    m_End = std::max(m_End, end);
}

} // namespace Marrowgate::Data
