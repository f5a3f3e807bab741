#pragma once

// The texts the editor's rows show, built from the work copy and the text tables: reminder titles, the
// repeat rule's title, the period in its one-day or several-day layout, the pay amount.

#include "calendar/Alarm.h"
#include "calendar/EventData.h"
#include "calendar/SalaryAmount.h"

#include <span>
#include <string>

namespace Marrowgate::EventEditor {

struct PeriodTexts {
    // Start and end on one day: `startMain` (the times, or the date of a whole day) over `startSub` (the
    // date under the times); the end texts stay empty. Over several days: each side its own pair.
    bool sameDay = true;
    std::string startMain;
    std::string startSub;
    std::string endMain;
    std::string endSub;
};

class EditEventText {
public:
    // A reminder's title as the reminder list shows it: the timed list's offsets before the start, the
    // whole-day list's hours of the day or days before; any other offset is "CUSTOM".
    static std::string AlarmTitle(const Data::Alarm& alarm, bool wholeday);
    // The titles joined with ", ", or the "ALARM_NONE" text without reminders.
    static std::string AlarmsTitle(std::span<const Data::Alarm> alarms, bool wholeday);
    // The rule's class title ("REPEAT_NONE" without a rule, "REPEAT_CUSTOM" for a rule of no class).
    static std::string RepeatTitle(const Data::EventData& event);
    // `timesOnly`: just "HH:mm - HH:mm" of a timed period.
    static PeriodTexts Period(const Data::EventData& event, bool timesOnly = false);
    // The fixed amount in the money format, or the automatic-calculation text.
    static std::string PayAmountTitle(const Data::SalaryAmount& amount);
};

} // namespace Marrowgate::EventEditor
