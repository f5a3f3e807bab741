#pragma once

// The paydays of a month per office with the pay period each one pays for, in the stored office order and
// each office's cycle order. Offices that take no part in the salary calculation are left out, as on the
// salary screen; an office whose cycle data is broken is left out with a warning.

#include "calendar/Date.h"
#include "calendar/Period.h"

#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Data {
class Office;
}

namespace Talvorn::Cli {

struct PaydayEntry {
    std::string office;
    Marrowgate::Data::Date payday;
    // nullopt: the cycle gives that payday no pay period.
    std::optional<Marrowgate::Data::Period> period;
};

class PaydayList {
public:
    // `warnings` receives one line per office skipped for broken cycle data.
    static std::vector<PaydayEntry> Create(const std::vector<Marrowgate::Data::Office>& offices, int year,
                                           int month, std::vector<std::string>& warnings);
    static std::string WriteJson(const std::vector<PaydayEntry>& entries);
    static std::string WriteText(const std::vector<PaydayEntry>& entries);
};

} // namespace Talvorn::Cli
