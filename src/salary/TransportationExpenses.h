#pragma once

// Transport costs of a pay rule: an amount per shift, or once per pay period.

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class TransportationExpenses {
public:
    bool isOn = false;
    bool isDaily = true;
    double amount = 0.0;

    // The localised "FREQ_DAILY" or "FREQ_MONTHLY", two blanks, and the amount as money text.
    std::string GetItemTitleString() const;

    bool IsEqual(const TransportationExpenses& other) const {
        return isOn == other.isOn && isDaily == other.isDaily && amount == other.amount;
    }

    MG_JSON_FIELDS(TransportationExpenses, isOn, isDaily, amount)
};

} // namespace Marrowgate::Data
