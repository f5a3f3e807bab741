#pragma once

// The night wage of a pay rule: the whole hourly wage inside the night window (not a surcharge). An end
// earlier than the start means the window runs over midnight.

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class MidnightSalary {
public:
    bool isOn = false;
    double salary = 0.0;
    std::string startTime = "22:00";
    std::string endTime = "05:00";

    // "H:MM" split at ":" into two integers. A text of another shape (edited by hand, damaged) gives
    // false and 0:00 rather than failing the pay calculation.
    bool GetStart(int& hour, int& minutes) const { return ParseTime(startTime, hour, minutes); }
    bool GetEnd(int& hour, int& minutes) const { return ParseTime(endTime, hour, minutes); }
    int GetStartMinutes() const;
    int GetEndMinutes() const;

    bool IsEqual(const MidnightSalary& other) const {
        return isOn == other.isOn && salary == other.salary && startTime == other.startTime &&
               endTime == other.endTime;
    }

    static bool ParseTime(const std::string& text, int& hour, int& minutes);

    MG_JSON_FIELDS(MidnightSalary, isOn, salary, startTime, endTime)
};

} // namespace Marrowgate::Data
