/*
 * Answers small date questions for the calendar model, builds its Japanese day labels and decides
 * whether an event is a shift. Weekdays are counted from 0 for Sunday, except in the result of
 * ConvertDOW.
 */
#include "calendar/Util.h"

#include "calendar/EventContext.h"
#include "calendar/EventData.h"
#include "platform/Clock.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

bool Util::IsToday(DateTime dateTime) {
    return dateTime.DayNumber() == Talvorn::Platform::Clock::Current()->NowLocal().DayNumber();
}

int Util::ConvertDOW(int dow) {
    return dow >= 0 && dow <= 6 ? dow + 1 : 0;
}

int Util::GetWeekNumberOfDOW(DateTime dateTime) {
    return (dateTime.Day() - 1) / 7 + 1;
}

// On false `dateTime` keeps its old value.
bool Util::GetDateByNthDow(int year, int month, int nth, int dow, DateTime& dateTime) {
    if (nth < 1 || dow < 0 || dow > 6 || !DateTime::IsValidDate(year, month, 1)) {
        return false;
    }
    const DateTime first(year, month, 1);
    // The remainder is the distance from the 1st to the first wanted weekday; adding 7 keeps it
    // from going negative. For the second Monday of March 2024, whose 1st is a Friday: 1 + (1 - 5
    // + 7) % 7 + 7 = 11. A fifth Monday would be day 32 and is refused below.
    const int day = 1 + (dow - first.DayOfWeek() + 7) % 7 + 7 * (nth - 1);
    if (nth > 5 || day > DateTime::DaysInMonth(year, month)) {
        return false;
    }
    dateTime = first.AddDays(day - 1);
    return true;
}

std::string Util::GetWeekdayString(int dow) {
    static constexpr const char* kLabels[7] = {"日", "月", "火", "水", "木", "金", "土"};
    return dow >= 0 && dow <= 6 ? kLabels[dow] : "";
}

std::string Util::GetWeekdayString(int y, int m, int d) {
    const auto date = DateTime::TryCreate(y, m, d);
    return date ? GetWeekdayString(date->DayOfWeek()) : std::string();
}

std::string Util::CreateDateString(DateTime dateTime, bool same_width, bool year_enable) {
    const auto date = dateTime.GetCivilDate();
    const std::string weekday = GetWeekdayString(dateTime.DayOfWeek());
    std::string label;
    // The year appears only where the list crosses from one year to the next, as in "2024
    // 12月31日(火)".
    if (year_enable && ((date.month == 12 && date.day == 31) || (date.month == 1 && date.day == 1))) {
        label = fmt::format("{:>4} ", date.year);
    }
    if (same_width) {
        label += fmt::format("{:>2}月{:>2}日({})", date.month, date.day, weekday);
    } else {
        label += fmt::format("{}月{}日({})", date.month, date.day, weekday);
    }
    return label;
}

bool Util::IsShiftEvent(const EventData& event) {
    return IsShiftEvent(event, *EventContext::Current());
}

bool Util::IsShiftEvent(const EventData& event, const IEventContext& context) {
    // The location text is parsed only when the side data does not already settle the question.
    if (context.IsMarkedAsShift(event.idView())) {
        return true;
    }
    const auto workplace = EventData::ParseShiftLocation(event.GetLocationRawData());
    return workplace.has_value() && context.IsWorkplaceName(*workplace);
}

} // namespace Marrowgate::Data
