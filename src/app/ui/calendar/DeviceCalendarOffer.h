#pragma once

// A calendar folder is configured but the app's switch for device calendars is off (as on a new data set):
// the month screen says so once per folder and offers to switch them on. Yes asks for access, and when it
// is granted turns on device calendars and holidays, saves the settings and redraws the month.

#include <functional>

namespace Marrowgate::MonthCalendar {

class Calendar;

class DeviceCalendarOffer {
public:
    // Shows the offer when it applies; true when it was shown. `onClosed` runs once the offer was answered
    // either way (the month screen's first-use hint waits for it, so that the two do not overlap).
    static bool ShowIfNeeded(Calendar& calendar, std::function<void()> onClosed = {});
};

} // namespace Marrowgate::MonthCalendar
