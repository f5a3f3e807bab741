#pragma once

// An inclusive range of whole days for queries: an event lies in the range when its day span touches any
// day from the first to the last. `start` and `end` are the midnights of the first and the last day.

#include "calendar/CalendarTypes.h"

#include <cstdint>

namespace Marrowgate::Data {

class PeriodParam {
public:
    // First and last day. Out-of-range fields are clamped (day to the month's length), and the six fields
    // read back as the clamped date.
    PeriodParam(int sy, int sm, int sd, int ey, int em, int ed);
    // One day; `start` and `end` both keep `dateTime` as given (callers pass midnight).
    explicit PeriodParam(DateTime dateTime);
    // The whole month.
    PeriodParam(int year, int month);

    int sy() const { return m_Sy; }
    int sm() const { return m_Sm; }
    int sd() const { return m_Sd; }
    int ey() const { return m_Ey; }
    int em() const { return m_Em; }
    int ed() const { return m_Ed; }
    DateTime start() const { return m_Start; }
    DateTime end() const { return m_End; }

    int64_t FirstDayNumber() const { return m_Start.DayNumber(); }
    int64_t LastDayNumber() const { return m_End.DayNumber(); }

private:
    int m_Sy;
    int m_Sm;
    int m_Sd;
    int m_Ey;
    int m_Em;
    int m_Ed;
    DateTime m_Start;
    DateTime m_End;
};

} // namespace Marrowgate::Data
