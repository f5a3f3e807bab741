/*
 * Composes a row's subtitle from its location and memo.
 */
#include "app/ui/calendar/EventItemText.h"

namespace Marrowgate::MonthCalendar {

std::string EventItemText::Subtitle(std::string_view location, std::string_view memo) {
    std::string text;
    if (!location.empty()) {
        // Without the marker find returns npos and the whole location stays; "Office;BT=1" gives
        // "[Office] ".
        const std::string_view place = location.substr(0, location.find(";BT="));
        text.append("[").append(place).append("] ");
    }
    for (const char c : memo) {
        if (c != '\n' && c != '\r') {
            text.push_back(c);
        }
    }
    return text;
}

} // namespace Marrowgate::MonthCalendar
