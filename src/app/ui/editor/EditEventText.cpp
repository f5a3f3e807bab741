/*
 * Turns event data into the strings the editor's rows show, keeping no state of its own. Reminder
 * titles come from matching an offset against one of two fixed tables, repeat titles from the
 * first matching class of the rule. Period chooses both the layout and the date formats, which the
 * period row then only has to place. Words are looked up by key on each call.
 */
#include "app/ui/editor/EditEventText.h"

#include "calendar/RecurrenceRule.h"
#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace {

using Talvorn::Platform::TextSource::GetDateString;
using Talvorn::Platform::TextSource::GetLocalizedString;

// Puts the number into the localized text, so each language decides where it stands.
std::string WithArgument(std::string_view key, int value) {
    return Data::CalculateSalaryUtil::FormatWithArgument(GetLocalizedString(key), std::to_string(value));
}

struct TimedOption {
    int offset;
    const char* key;
    int value;
};

// Offsets are seconds from the start, negative before it: -21600 is 6 hours. The value is what the
// title prints and isn't computed from the offset, so the two have to be changed together.
constexpr std::array<TimedOption, 12> kTimed{{
    {-300, "ALARM_BEFORE_MINUTES", 5},
    {-600, "ALARM_BEFORE_MINUTES", 10},
    {-900, "ALARM_BEFORE_MINUTES", 15},
    {-1200, "ALARM_BEFORE_MINUTES", 20},
    {-1800, "ALARM_BEFORE_MINUTES", 30},
    {-3600, "ALARM_BEFORE_HOUR", 1},
    {-7200, "ALARM_BEFORE_HOUR", 2},
    {-21600, "ALARM_BEFORE_HOUR", 6},
    {-43200, "ALARM_BEFORE_HOUR", 12},
    {-86400, "ALARM_BEFORE_DAY", 1},
    {-172800, "ALARM_BEFORE_DAY", 2},
    {-604800, "ALARM_BEFORE_WEEK", 1},
}};

// Whole days: the hours of the day itself, or noon some days before.
struct WholedayOption {
    int offset;
    const char* key; // null: "THAT_DAY"
    int value;       // the hour on that day, or the count of days or weeks
};

// Offsets count seconds from the midnight that begins the day. 18000 is 05:00 that day; -43200 is
// noon the day before; -129600, or 36 hours, is noon two days before. -561600 is 156 hours, noon
// seven days before, hence one week.
constexpr std::array<WholedayOption, 9> kWholeday{{
    {18000, nullptr, 5},
    {21600, nullptr, 6},
    {25200, nullptr, 7},
    {28800, nullptr, 8},
    {32400, nullptr, 9},
    {36000, nullptr, 10},
    {-43200, "ALARM_BEFORE_DAY", 1},
    {-129600, "ALARM_BEFORE_DAY", 2},
    {-561600, "ALARM_BEFORE_WEEK", 1},
}};

std::string Time(int hour) {
    return fmt::format("{:02}:00", hour);
}

} // namespace

std::string EditEventText::AlarmTitle(const Data::Alarm& alarm, bool wholeday) {
    const double offset = alarm._relativeOffset;
    // A reminder with an absolute date skips the tables, whatever its offset, and gets the custom
    // title.
    if (alarm._absoluteDate.empty()) {
        if (wholeday) {
            for (const WholedayOption& option : kWholeday) {
                // Exact comparison works because these whole numbers have exact double values.
                // There is no rounding to the nearest entry: a timed offset of -301 is custom, not
                // 5 minutes.
                if (offset == option.offset) {
                    return option.key == nullptr
                               ? fmt::format("{} {}", GetLocalizedString("THAT_DAY"), Time(option.value))
                               : fmt::format("{} 12:00", WithArgument(option.key, option.value));
                }
            }
        } else {
            for (const TimedOption& option : kTimed) {
                if (offset == option.offset) {
                    return WithArgument(option.key, option.value);
                }
            }
        }
    }
    return GetLocalizedString("CUSTOM");
}

std::string EditEventText::AlarmsTitle(std::span<const Data::Alarm> alarms, bool wholeday) {
    if (alarms.empty()) {
        return GetLocalizedString("ALARM_NONE");
    }
    std::string text;
    for (const Data::Alarm& alarm : alarms) {
        if (!text.empty()) {
            text += ", ";
        }
        text += AlarmTitle(alarm, wholeday);
    }
    return text;
}

std::string EditEventText::RepeatTitle(const Data::EventData& event) {
    const Data::RecurrenceRule* rule = event.recurrenceRule();
    if (rule == nullptr) {
        return GetLocalizedString("REPEAT_NONE");
    }
    // The first test that holds decides the title, so the order counts for a rule that could pass
    // two of them.
    if (rule->isDaily()) {
        return GetLocalizedString("REPEAT_DAILY");
    }
    if (rule->isWeekly()) {
        return GetLocalizedString("REPEAT_WEEKLY");
    }
    if (rule->isBiWeekly()) {
        return GetLocalizedString("REPEAT_BIWEEKLY");
    }
    if (rule->isMonthly()) {
        return GetLocalizedString("REPEAT_MONTHLY");
    }
    if (rule->isYearly()) {
        return GetLocalizedString("REPEAT_YEARLY");
    }
    return GetLocalizedString("REPEAT_CUSTOM");
}

PeriodTexts EditEventText::Period(const Data::EventData& event, bool timesOnly) {
    const Data::Period& period = event.period();
    PeriodTexts texts;
    const std::string times = fmt::format("{} - {}", period.startTimeString(), period.endTimeString());
    // Returns with sameDay still at its default of true, even when the period crosses midnight:
    // 22:00 to 06:00 becomes one full-width line without dates. A whole-day period has no times to
    // show, so it ignores the option and goes on to the dates.
    if (timesOnly && !period.wholeday) {
        texts.startMain = times;
        return texts;
    }
    const auto date = [](const Data::DateTime& day, std::string_view format) {
        return GetDateString(day.Year(), day.Month(), day.Day(), format);
    };
    const Data::DateTime first = period.startDateTimeByDay();
    // A timed period that ends at midnight covers the days up to the one before.
    const Data::DateTime last = period.endDateTimeByDay();
    texts.sameDay = period.GetTotalDays() <= 1;
    if (texts.sameDay) {
        if (period.wholeday) {
            texts.startMain = date(first, "MMMdEEEE");
        } else {
            texts.startMain = times;
            texts.startSub = date(first, "MMMdEEEE");
        }
        return texts;
    }
    // Without times the date moves up to the main line and the weekday takes the line below it.
    if (period.wholeday) {
        texts.startMain = date(first, "MMMMd");
        texts.startSub = date(first, "EEEE");
        texts.endMain = date(last, "MMMMd");
        texts.endSub = date(last, "EEEE");
    } else {
        texts.startMain = period.startTimeString();
        texts.startSub = date(first, "MMMdEEE");
        texts.endMain = period.endTimeString();
        // Takes the date of the end time itself, not `last`. An end at 00:00 on the 5th has to
        // stand over the 5th, while `last` would give the 4th.
        texts.endSub = date(period.endDateTime(), "MMMdEEE");
    }
    return texts;
}

std::string EditEventText::PayAmountTitle(const Data::SalaryAmount& amount) {
    // The amount is read only once it is known to be specified; otherwise the row says that the
    // pay is calculated.
    if (!amount.isSpecified()) {
        return GetLocalizedString("AUTOMATICALLY_CALCULATED");
    }
    return Data::CalculateSalaryUtil::GetLocalizedAmountString(amount.specifiedAmount());
}

} // namespace Marrowgate::EventEditor
