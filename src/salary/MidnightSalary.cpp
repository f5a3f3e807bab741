/*
 * Turns the "H:MM" texts of the night window into minutes from midnight, such as 1320 for "22:00".
 * A text that doesn't parse counts as 0:00, as the minute getters ignore the success flag.
 */
#include "salary/MidnightSalary.h"

#include "calendar/TimeText.h"

namespace Marrowgate::Data {

bool MidnightSalary::ParseTime(const std::string& text, int& hour, int& minutes) {
    hour = 0;
    minutes = 0;
    const auto colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) {
        return false;
    }
    // Parsed into locals first, so that a good hour with bad minutes still leaves 0:00.
    int h = 0;
    int m = 0;
    const std::string_view view(text);
    if (!TimeText::ParseInt(view.substr(0, colon), h) || !TimeText::ParseInt(view.substr(colon + 1), m)) {
        return false;
    }
    hour = h;
    minutes = m;
    return true;
}

int MidnightSalary::GetStartMinutes() const {
    int hour = 0;
    int minutes = 0;
    GetStart(hour, minutes);
    return hour * 60 + minutes;
}

int MidnightSalary::GetEndMinutes() const {
    int hour = 0;
    int minutes = 0;
    GetEnd(hour, minutes);
    return hour * 60 + minutes;
}

} // namespace Marrowgate::Data
