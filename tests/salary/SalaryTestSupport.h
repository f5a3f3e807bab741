#pragma once

#include "calendar/Date.h"
#include "calendar/Period.h"
#include "platform/Clock.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace SalaryTest {

// A fixed "now" so that defaults built from today (bi-weekly sample, new rules) are reproducible.
inline std::shared_ptr<Talvorn::Platform::FixedClock> MakeClock(int y, int m, int d) {
    return std::make_shared<Talvorn::Platform::FixedClock>(
        Talvorn::Platform::DateTime::FromFieldsClamped(y, m, d, 9, 30));
}

inline std::string DateText(const Marrowgate::Data::Date& date) {
    return fmt::format("{:04}-{:02}-{:02}", date.year(), date.month(), date.day());
}

// "start..end" of the dates of a pay period.
inline std::string PeriodText(const Marrowgate::Data::Period& period) {
    return fmt::format("{:04}-{:02}-{:02}..{:04}-{:02}-{:02}", period.startYear, period.startMonth,
                       period.startDay, period.endYear, period.endMonth, period.endDay);
}

} // namespace SalaryTest
