#pragma once

// The hourly wage for minutes that are both on a holiday and inside the night window.

#include "json/Json.h"

namespace Marrowgate::Data {

class HolidayMidnightSalary {
public:
    bool isOn = false;
    double salary = 0.0;

    bool IsEqual(const HolidayMidnightSalary& other) const {
        return isOn == other.isOn && salary == other.salary;
    }

    MG_JSON_FIELDS(HolidayMidnightSalary, isOn, salary)
};

} // namespace Marrowgate::Data
