#pragma once

#include "calendar/Alarm.h"

#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::EventEditor {

// The reminder options offered for an event: position 0 is "no reminder" (no alarm), every other
// position an alarm with an empty absolute date and its offset in seconds from the start. Timed events
// get AlarmSettings (13 positions, 5 minutes to a week before), whole-day events AlarmSettingsWholeday
// (10 positions: that day at 05:00 to 10:00, then the days before at 12:00).
using AlarmOption = std::optional<Data::Alarm>;

const std::vector<AlarmOption>& AlarmSettings();
const std::vector<AlarmOption>& AlarmSettingsWholeday();

class AlarmSettingTable {
public:
    static const std::vector<AlarmOption>& Options(bool wholeday) {
        return wholeday ? AlarmSettingsWholeday() : AlarmSettings();
    }
    // The option's title from the text tables ("None", "10 min before", "Same day 09:00", ...).
    static std::string Title(const AlarmOption& option, bool wholeday);
    // The position of the option with this alarm's offset, compared as numbers (never by title); -1
    // for an alarm with an absolute date or an offset the table does not offer.
    static int Find(const Data::Alarm& alarm, bool wholeday);
    // What a reminder the table does not offer does, in words and numbers: its absolute date, or the
    // offset from the start ("67 min before", "Same day 05:30", "+0:30").
    static std::string Describe(const Data::Alarm& alarm, bool wholeday);
};

} // namespace Marrowgate::EventEditor
