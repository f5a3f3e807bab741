#pragma once

// What the settings screens changed that the month view must show: the calendar list and every cached
// event read again (a calendar source was switched on or off), or only the pages drawn again (a calendar
// hidden, the first weekday, an ordering or a style changed). The settings menu applies them when it
// closes.

namespace Marrowgate::Settings {

struct SettingChanges {
    bool reloadCalendars = false;
    bool refreshMonth = false;

    bool Any() const { return reloadCalendars || refreshMonth; }
};

} // namespace Marrowgate::Settings
