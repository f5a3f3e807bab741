/*
 * Holds the two fixed tables of reminder offsets and turns a reminder into a position in them or
 * into text. Find and Describe look at the absolute date first and use the offset only when that
 * date is empty. Offsets are seconds from the start, negative before it, and the caller's
 * whole-day flag decides which table and wording apply.
 */
#include "app/ui/editor/lists/AlarmSettings.h"

#include "localization/LocalizeManager.h"
#include "localization/TextFormat.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <initializer_list>

namespace Marrowgate::EventEditor {

namespace {

std::vector<AlarmOption> MakeOptions(std::initializer_list<double> offsets) {
    // The empty option takes position 0, so the first offset lands at position 1.
    std::vector<AlarmOption> options{std::nullopt};
    for (const double offset : offsets) {
        options.emplace_back(Data::Alarm(offset));
    }
    return options;
}

std::string Text(std::string_view key) {
    return Localization::LocalizeManager::GetLocalizedString(key);
}

// "h:mm" of a number of seconds (with ":ss" when they are not whole minutes).
std::string Clock(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t rest = seconds % 60;
    return rest == 0 ? fmt::format("{}:{:02}", hours, minutes)
                     : fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
}

} // namespace

const std::vector<AlarmOption>& AlarmSettings() {
    static const std::vector<AlarmOption> options =
        MakeOptions({-300, -600, -900, -1200, -1800, -3600, -7200, -21600, -43200, -86400, -172800, -604800});
    return options;
}

const std::vector<AlarmOption>& AlarmSettingsWholeday() {
    static const std::vector<AlarmOption> options =
        MakeOptions({18000, 21600, 25200, 28800, 32400, 36000, -43200, -129600, -561600});
    return options;
}

std::string AlarmSettingTable::Title(const AlarmOption& option, bool wholeday) {
    return Localization::LocalizeManager::GetLocalizedAlarmTitle(option ? &*option : nullptr, wholeday);
}

// The flag matters as much as the offset: -43200 is position 9 among the timed options but
// position 7 among the whole-day ones.
int AlarmSettingTable::Find(const Data::Alarm& alarm, bool wholeday) {
    if (!alarm._absoluteDate.empty()) {
        return -1;
    }
    const std::vector<AlarmOption>& options = Options(wholeday);
    // Starts at 1 because position 0 holds no alarm to dereference.
    for (std::size_t i = 1; i < options.size(); ++i) {
        if (options[i]->_relativeOffset == alarm._relativeOffset) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string AlarmSettingTable::Describe(const Data::Alarm& alarm, bool wholeday) {
    if (!alarm._absoluteDate.empty()) {
        return alarm._absoluteDate;
    }
    const double offset = alarm._relativeOffset;
    // Rounding to a 64-bit integer is only defined for finite values in its range, so the rest are
    // printed as they are.
    if (!std::isfinite(offset) || std::fabs(offset) > 1e12) {
        return fmt::format("{}", offset);
    }
    // A preset phrase where the text tables have one for this offset ("40 min before").
    const std::string named = Localization::LocalizeManager::GetLocalizedAlarmTitle(&alarm, wholeday);
    // The title lookup answers with the CUSTOM text when it has no phrase, so that answer leads on
    // to the wording built below.
    if (named != Text("CUSTOM")) {
        return named;
    }
    const auto seconds = static_cast<std::int64_t>(std::llround(offset));
    if (wholeday) {
        // Whole-day reminders are a day (that day or one before it) and a time of day.
        constexpr std::int64_t day = 86400;
        // Rounds down to the earlier day, where plain division would round towards zero. For
        // -43200 this is -((43200 + 86399) / 86400) = -1, which leaves a time of day of 43200, or
        // 12:00 on the day before.
        const std::int64_t days = seconds >= 0 ? seconds / day : -((-seconds + day - 1) / day);
        const std::int64_t timeOfDay = seconds - days * day;
        const std::string time = fmt::format("{:02}:{:02}", timeOfDay / 3600, timeOfDay / 60 % 60);
        if (days == 0) {
            return Localization::TextFormat::Format("{0} {1}", {Text("THAT_DAY"), time});
        }
        if (days < 0) {
            const std::string before =
                Localization::TextFormat::Format(Text("ALARM_BEFORE_DAY"), {std::to_string(-days)});
            return Localization::TextFormat::Format("{0} {1}", {before, time});
        }
        return fmt::format("+{} {}", days, time);
    }
    // Before the start in whole minutes: "67 min before"; anything else as a signed clock time.
    if (seconds < 0 && seconds % 60 == 0) {
        // An offset of -4020 gives 67 minutes.
        return Localization::TextFormat::Format(Text("ALARM_BEFORE_MINUTES"),
                                                {std::to_string(-seconds / 60)});
    }
    // Clock gets a positive count and the sign is put in front: -90 becomes "-0:01:30" and 1800
    // becomes "+0:30".
    return seconds < 0 ? fmt::format("-{}", Clock(-seconds)) : fmt::format("+{}", Clock(seconds));
}

} // namespace Marrowgate::EventEditor
