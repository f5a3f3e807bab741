// The standard phrases of LocalizeManager: repeat rules, reminders, monthly repeats, repeat ends and pay
// rule titles, built from table texts and the plugin's names and numbers.

#include "calendar/Alarm.h"
#include "calendar/EventData.h"
#include "calendar/RecurrenceRule.h"
#include "calendar/Util.h"
#include "localization/FoundationFrameworkBridge.h"
#include "localization/LocalizeManager.h"
#include "localization/TextFormat.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Marrowgate::Localization {

namespace {

namespace Platform = Talvorn::Platform;

// A key the table lacks comes back as "null", so a phrase built from it shows that word instead of
// failing.
std::string Text(std::string_view key) {
    return LocalizeManager::GetLocalizedString(key);
}

// The number goes in as plain decimal digits, without group separators, and is the only argument
// the table text receives.
std::string Filled(std::string_view key, std::int64_t number) {
    return TextFormat::Format(Text(key), {std::to_string(number)});
}

std::string OrdinalOf(int number) {
    return Platform::Plugins::Create<Platform::IUtil>()->GetLocalizedOrdinalNumberString(number);
}

// Names the preset reminders of an all-day event. The offset is in seconds from the start of the
// day, negative before it, and only these exact values have a name; every other one is titled
// CUSTOM.
std::string AllDayAlarmTitle(std::int64_t offset) {
    switch (offset) {
    case 18000:
    case 21600:
    case 25200:
    case 28800:
    case 32400:
    // These are the full hours from 5 to 10 on the day itself: 32400 / 3600 gives 9, handed over
    // with a two-digit pattern.
    case 36000: {
        const std::int64_t hour = offset / 3600;
        return TextFormat::Format("{0} {1:00}:00", {Text("THAT_DAY"), std::to_string(hour)});
    }
    // Twelve hours before the day starts is noon of the day before, hence one day and 12:00.
    case -43200:
        return TextFormat::Format("{0} 12:00", {Filled("ALARM_BEFORE_DAY", 1)});
    // 129600 seconds are 36 hours, which is noon two days before.
    case -129600:
        return TextFormat::Format("{0} 12:00", {Filled("ALARM_BEFORE_DAY", 2)});
    // 561600 seconds are 6.5 days, which is noon seven days before and is therefore named as one
    // week.
    case -561600:
        return TextFormat::Format("{0} 12:00", {Filled("ALARM_BEFORE_WEEK", 1)});
    default:
        return Text("CUSTOM");
    }
}

// Names a reminder of an event with a time of day. The size of the lead picks the unit, and the
// lead must be a whole number of that unit: 7200 seconds give 2 hours, but 5400 fall in the hour
// range without dividing by 3600 and become CUSTOM, not 90 minutes.
std::string TimedAlarmTitle(std::int64_t offset) {
    // Turned round so that a lead before the start is positive. A reminder at or after the start
    // gives zero or less, matches no range and ends as CUSTOM.
    const std::int64_t s = -offset;
    if (s >= 60 && s <= 3599 && s % 60 == 0) {
        return Filled("ALARM_BEFORE_MINUTES", s / 60);
    }
    if (s >= 3600 && s <= 86399 && s % 3600 == 0) {
        return Filled("ALARM_BEFORE_HOUR", s / 3600);
    }
    if (s >= 86400 && s <= 604799 && s % 86400 == 0) {
        return Filled("ALARM_BEFORE_DAY", s / 86400);
    }
    // Weeks have no upper limit, so 1209600 gives 2 weeks, while ten days (864000) is no whole
    // week and stays CUSTOM.
    if (s >= 604800 && s % 604800 == 0) {
        return Filled("ALARM_BEFORE_WEEK", s / 604800);
    }
    return Text("CUSTOM");
}

} // namespace

// The first matching test decides the text, so the order counts if a rule answers yes to more than
// one. No rule at all means no repeat, and a rule that matches none of the tests is custom.
std::string LocalizeManager::GetLocalizedStringOfRecurrenceRule(const Data::RecurrenceRule* rule) {
    if (rule == nullptr) {
        return Text("REPEAT_NONE");
    }
    if (rule->isDaily()) {
        return Text("REPEAT_DAILY");
    }
    if (rule->isWeekly()) {
        return Text("REPEAT_WEEKLY");
    }
    if (rule->isBiWeekly()) {
        return Text("REPEAT_BIWEEKLY");
    }
    if (rule->isMonthly()) {
        return Text("REPEAT_MONTHLY");
    }
    if (rule->isYearly()) {
        return Text("REPEAT_YEARLY");
    }
    return Text("REPEAT_CUSTOM");
}

std::string LocalizeManager::GetLocalizedDayOfTheWeek(int dayOfTheWeek) {
    if (dayOfTheWeek < 1 || dayOfTheWeek > 7) {
        return {};
    }
    return Platform::Plugins::Create<Platform::IGoogleCalendar>()->GetLocalizedDayOfWeekString(dayOfTheWeek,
                                                                                               false);
}

// Shifts the zero-based enum to the one-based numbers of the other overload, so 0 becomes 1 and 6
// becomes 7. The range is tested here first because that overload would answer an empty text, not
// "null".
std::string LocalizeManager::GetLocalizedDayOfTheWeek(DayOfWeek weekday) {
    const int value = static_cast<int>(weekday);
    if (value < 0 || value > 6) {
        return std::string(NullText);
    }
    return GetLocalizedDayOfTheWeek(value + 1);
}

std::string LocalizeManager::GetLocalizedAlarmTitles(const Data::EventData& event) {
    const std::vector<Data::Alarm>& alarms = event.alarms();
    if (alarms.empty()) {
        return GetLocalizedAlarmTitle(nullptr, event.wholeday());
    }
    std::string out;
    for (const Data::Alarm& alarm : alarms) {
        // The separator goes in only once there is text before it, so the list never opens with it
        // and a single alarm gets none.
        if (!out.empty()) {
            out += ", ";
        }
        out += GetLocalizedAlarmTitle(&alarm, event.wholeday());
    }
    return out;
}

std::string LocalizeManager::GetLocalizedAlarmTitle(const Data::Alarm* alarm, bool wholeday) {
    if (alarm == nullptr) {
        return Text("ALARM_NONE");
    }
    const double offset = alarm->_relativeOffset;
    // Offsets are whole seconds; anything else (or beyond any sensible range) has no preset name.
    if (!std::isfinite(offset) || offset != std::floor(offset) || std::fabs(offset) > 1e15) {
        return Text("CUSTOM");
    }
    // The test above must come first: converting a NaN or a double outside the 64-bit range to an
    // integer is undefined. Its limit also lets TimedAlarmTitle negate the value without overflow.
    const auto seconds = static_cast<std::int64_t>(offset);
    return wholeday ? AllDayAlarmTitle(seconds) : TimedAlarmTitle(seconds);
}

std::string LocalizeManager::GetLocalizedMonthlyRepeatTitle(const Data::EventData& event, int patternIndex) {
    const Data::Period& period = event.period();
    // An event whose start cannot be read has no day or weekday to name.
    if (period.IsStartNull()) {
        return {};
    }
    if (patternIndex == 0) {
        return Filled("REPEAT_DATE_EVERY_MONTH", period.startDay);
    }
    if (patternIndex != 1) {
        return {};
    }
    int weekNumber = 0;
    int dayOfTheWeek = 0;
    const Data::RecurrenceRule* rule = event.recurrenceRule();
    // A rule that already repeats by weekday supplies its own week and day. Only the first entry
    // is read, and front() needs a non-empty list, so this relies on isMonthlyByDOW() holding only
    // for rules with an entry.
    if (rule != nullptr && rule->isMonthlyByDOW()) {
        weekNumber = rule->_daysOfTheWeek.front()._weekNumber;
        dayOfTheWeek = rule->_daysOfTheWeek.front()._dayOfTheWeek;
    } else {
        // Otherwise both are worked out from the start date. The added 1 moves the weekday to the
        // numbering from 1 to 7 that GetLocalizedDayOfTheWeek accepts.
        const Talvorn::Platform::DateTime start = period.startDateTimeByDay();
        weekNumber = Data::Util::GetWeekNumberOfDOW(start);
        dayOfTheWeek = start.DayOfWeek() + 1;
    }
    return TextFormat::Format(Text("REPEAT_DOW_EVERY_MONTH"),
                              {OrdinalOf(weekNumber), GetLocalizedDayOfTheWeek(dayOfTheWeek)});
}

std::string LocalizeManager::GetLocalizedRepeatEnd(const Data::EventData& event) {
    const Data::RecurrenceRule* rule = event.recurrenceRule();
    if (rule != nullptr) {
        int year = 0;
        int month = 0;
        int day = 0;
        // An end date wins over a count. If the date cannot be read, the count is still tried, and
        // without either the answer is NONE.
        if (rule->hasEndDate() && rule->GetEndDate(year, month, day)) {
            return GetLocalizedDateStringMMMdEEE(year, month, day);
        }
        if (rule->hasOccurrenceCount()) {
            // The stored count is shown one higher, so a stored 9 reads as 10.
            return Filled("REPEAT_COUNT", rule->recurrenceEnd()._occurrenceCount + 1);
        }
    }
    return Text("NONE");
}

std::string LocalizeManager::GetLocalizedLocationTitle(std::string_view location) {
    return location.empty() ? Text("LOCATION") : std::string(location);
}

std::string LocalizeManager::GetLocalizedMemoTitle(std::string_view memo) {
    return memo.empty() ? Text("MENU_MEMO") : std::string(memo);
}

std::string LocalizeManager::GetSalarySettingTitleString(bool isActive, bool isHourly, double amount) {
    // While the setting is off, the wage kind and the amount are ignored.
    if (!isActive) {
        return Text("NONE");
    }
    return TextFormat::Format("{0}  {1}", {Text(isHourly ? "HOURLY_WAGE" : "DAILY_WAGE"),
                                           FoundationFrameworkBridge::NS_GetLocalizedAmountString(amount)});
}

} // namespace Marrowgate::Localization
