#pragma once

// A pay cycle: on which days of a month the paydays fall, and which run of days each payday pays for.

#include "calendar/Date.h"
#include "calendar/Period.h"

#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Data {

class ISalarySetting {
public:
    virtual ~ISalarySetting() = default;

    // The paydays that fall in month y/m, in order.
    virtual std::vector<Date> GetPaydays(int year, int month) const = 0;
    // The whole-day period the payday pays for (only its dates count), or nullopt.
    virtual std::optional<Period> GetCalcuratePeriod(const Date& payday) const = 0;
    // Texts of the settings screen.
    virtual std::string GetPaydayString() const = 0;
    virtual std::string GetClosingDateString() const = 0;
};

} // namespace Marrowgate::Data
