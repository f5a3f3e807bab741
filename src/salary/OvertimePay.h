#pragma once

// The overtime premium of a pay rule: after `applicationTime` hours of work, each hourly wage is raised by
// `amount` percent, or by the fixed sum `amount`.

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class OvertimePay {
public:
    bool isOn = false;
    bool isPercent = true;
    double amount = 25.0;
    double applicationTime = 8.0;

    // The wage with the premium on top; the wage itself when overtime is off.
    double ApplyTo(double wage) const {
        if (!isOn) {
            return wage;
        }
        return isPercent ? wage * (amount + 100.0) / 100.0 : wage + amount;
    }

    // Off: the localised "NONE"; on: the localised "WORKING_FOR_MORE_THAN" format with the hours ("8",
    // "7.5").
    std::string GetItemTitleString() const;

    bool IsEqual(const OvertimePay& other) const {
        return isOn == other.isOn && isPercent == other.isPercent && amount == other.amount &&
               applicationTime == other.applicationTime;
    }

    MG_JSON_FIELDS(OvertimePay, isOn, isPercent, amount, applicationTime)
};

} // namespace Marrowgate::Data
