#pragma once

// A range of days for which an events cache holds everything the device had: midnights of its first and
// last day, both included.

#include "calendar/CalendarTypes.h"
#include "calendar/PeriodParam.h"

namespace Marrowgate::Data {

class LoadedPeriod {
public:
    LoadedPeriod(DateTime start, DateTime end) : m_Start(start), m_End(end) {}
    explicit LoadedPeriod(const PeriodParam& range) : m_Start(range.start()), m_End(range.end()) {}

    DateTime start() const { return m_Start; }
    DateTime end() const { return m_End; }

    bool Overlaps(DateTime start, DateTime end) const;
    bool Contains(DateTime start, DateTime end) const { return m_Start <= start && m_End >= end; }
    // Widens this period to cover [start, end] as well.
    void Cover(DateTime start, DateTime end);

    bool operator==(const LoadedPeriod&) const = default;

private:
    DateTime m_Start;
    DateTime m_End;
};

} // namespace Marrowgate::Data
