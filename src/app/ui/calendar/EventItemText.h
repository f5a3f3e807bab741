#pragma once

// The texts of one row of the day detail's list, apart from drawing.

#include <string>
#include <string_view>

namespace Marrowgate::MonthCalendar {

class EventItemText {
public:
    // "[<place>] <memo>": the place is the location's name part (before ";BT=", so a shift shows its
    // workplace), the memo loses its line breaks; empty when both are empty.
    static std::string Subtitle(std::string_view location, std::string_view memo);
};

} // namespace Marrowgate::MonthCalendar
