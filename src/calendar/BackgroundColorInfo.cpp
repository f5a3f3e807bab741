/*
 * Holds a coloured day as the UTC ticks of its local midnight, and converts them back to a local
 * date on first use, then caches it.
 */
#include "calendar/BackgroundColorInfo.h"

#include "platform/Clock.h"

#include <algorithm>

namespace Marrowgate::Data {

using Talvorn::Platform::Clock;

BackgroundColorInfo::BackgroundColorInfo(int year, int month, int day, int colorId) : m_ColorID(colorId) {
    const DateTime localMidnight = DateTime::FromFieldsClamped(year, month, day);
    m_TicksUTC = Clock::Current()->LocalToUtc(localMidnight).Ticks();
    m_LocalDate = localMidnight;
}

DateTime BackgroundColorInfo::localDate() const {
    if (!m_LocalDate) {
        // Ticks from a file may hold anything; keep them inside the representable range.
        const int64_t ticks = std::clamp<int64_t>(m_TicksUTC, 0, DateTime::MaxTicks);
        // At UTC+9, midnight on 2 May is stored as 15:00 on 1 May; converting back before taking
        // the date restores 2 May. The cached result is not recomputed if m_TicksUTC changes.
        m_LocalDate = Clock::Current()->UtcToLocal(DateTime::FromTicks(ticks)).Date();
    }
    return *m_LocalDate;
}

bool BackgroundColorInfo::IsSameDate(int year, int month, int day) const {
    const DateTime date = localDate();
    const auto civil = date.GetCivilDate();
    return civil.year == year && civil.month == month && civil.day == day;
}

} // namespace Marrowgate::Data
