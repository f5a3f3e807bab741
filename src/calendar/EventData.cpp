#include "calendar/EventData.h"

#include "calendar/JsonFieldReader.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/StringUtil.h"
#include "calendar/TimeText.h"
#include "calendar/Util.h"
#include "engine/Log.h"
#include "platform/CivilCalendar.h"
#include "platform/TextSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace Marrowgate::Data {

namespace Civil = Talvorn::platform::CivilCalendar;

namespace {

constexpr std::string_view kBreakTimeMarker = ";BT=";

struct Side {
    int year, month, day, hour, minutes;
};

bool IsNullSide(const Side& s) {
    return s.year == -1 && s.month == -1 && s.day == -1 && s.hour == -1 && s.minutes == -1;
}

Side Clamped(Side s) {
    s.year = std::clamp(s.year, DateTime::MinYear, DateTime::MaxYear);
    s.month = std::clamp(s.month, 1, 12);
    s.day = std::clamp(s.day, 1, Civil::DaysInMonth(s.year, s.month));
    s.hour = std::clamp(s.hour, 0, 23);
    s.minutes = std::clamp(s.minutes, 0, 59);
    return s;
}

// A time text as clamped fields; nullopt when it cannot be read or is the written form of "no time".
std::optional<Side> ReadSide(std::string_view text) {
    std::array<int, 5> parts{};
    if (!TimeText::ParseParts(text, parts)) {
        return std::nullopt;
    }
    const Side side{parts[0], parts[1], parts[2], parts[3], parts[4]};
    if (IsNullSide(side)) {
        return std::nullopt;
    }
    return Clamped(side);
}

Side StartOf(const Period& p) {
    return {p.startYear, p.startMonth, p.startDay, p.startHour, p.startMinutes};
}
Side EndOf(const Period& p) {
    return {p.endYear, p.endMonth, p.endDay, p.endHour, p.endMinutes};
}

void SetStart(Period& p, const Side& s) {
    p.startYear = s.year;
    p.startMonth = s.month;
    p.startDay = s.day;
    p.startHour = s.hour;
    p.startMinutes = s.minutes;
}

void SetEnd(Period& p, const Side& s) {
    p.endYear = s.year;
    p.endMonth = s.month;
    p.endDay = s.day;
    p.endHour = s.hour;
    p.endMinutes = s.minutes;
}

void WriteSide(std::string& text, const Side& s) {
    TimeText::FormatTo(text, s.year, s.month, s.day, s.hour, s.minutes);
}

// Splits at ';' into exactly three parts, or returns false.
bool SplitThree(std::string_view text, std::array<std::string_view, 3>& parts) {
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t semicolon = text.find(';');
        if (semicolon == std::string_view::npos) {
            return false;
        }
        parts[i] = text.substr(0, semicolon);
        text.remove_prefix(semicolon + 1);
    }
    if (text.find(';') != std::string_view::npos) {
        return false;
    }
    parts[2] = text;
    return true;
}

// Digits only: a break time is never negative.
bool ParseMinutes(std::string_view digits, int& value) {
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return TimeText::ParseInt(digits, value);
}

template <class T, class Equal>
bool ListsEqual(const std::vector<T>& a, const std::vector<T>& b, Equal equal) {
    if (a.empty() && b.empty()) {
        return true;
    }
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!equal(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Length in UTF-16 code units of UTF-8 text; each byte of an invalid sequence counts as one unit.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            length = 2;
        }
        bool valid = length == 1 ? lead < 0x80 : i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        }
        if (!valid) {
            length = 1;
        }
        units += valid && length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

} // namespace

void EventData::RebuildPeriod() {
    Period period;
    if (const auto start = ReadSide(_start)) {
        SetStart(period, *start);
    } else if (!_start.empty()) {
        Talvorn::Engine::Log::Warning(
            fmt::format("[EventData.SetupPeriod] unreadable start \"{}\" id:{}", _start, _id));
    }
    if (const auto end = ReadSide(_end)) {
        SetEnd(period, *end);
    } else if (!_end.empty()) {
        Talvorn::Engine::Log::Warning(
            fmt::format("[EventData.SetupPeriod] unreadable end \"{}\" id:{}", _end, _id));
    }
    period.wholeday = _wholeday;
    m_Period = period;
}

void EventData::ReadJson(Marrowgate::Json::Value json) {
    ReadJsonFields(json, *this);
    RebuildPeriod();
}

void EventData::SetWholeday(bool wholeday) {
    _wholeday = wholeday;
    m_Period.wholeday = wholeday;
}

void EventData::SetRecurrenceRule(const RecurrenceRule& rule) {
    if (_recurrenceRules.empty()) {
        _recurrenceRules.push_back(rule);
    } else {
        _recurrenceRules[0] = rule;
    }
}

void EventData::SetupDate(const Period& period) {
    Period normalised = period;
    if (!period.IsStartNull()) {
        SetStart(normalised, Clamped(StartOf(period)));
    }
    if (!period.IsEndNull()) {
        SetEnd(normalised, Clamped(EndOf(period)));
    }
    WriteSide(_start, StartOf(normalised));
    WriteSide(_end, EndOf(normalised));
    _wholeday = normalised.wholeday;
    m_Period = normalised;
}

void EventData::ChangeStartDate(int y, int m, int d) {
    Period p = m_Period;
    p.startYear = y;
    p.startMonth = m;
    p.startDay = d;
    SetupDate(p);
}

void EventData::ChangeEndDate(int y, int m, int d) {
    Period p = m_Period;
    p.endYear = y;
    p.endMonth = m;
    p.endDay = d;
    SetupDate(p);
}

void EventData::ChangeStartHour(int hour) {
    Period p = m_Period;
    p.startHour = hour;
    SetupDate(p);
}

void EventData::ChangeStartMinutes(int minutes) {
    Period p = m_Period;
    p.startMinutes = minutes;
    SetupDate(p);
}

void EventData::ChangeEndHour(int hour) {
    Period p = m_Period;
    p.endHour = hour;
    SetupDate(p);
}

void EventData::ChangeEndMinutes(int minutes) {
    Period p = m_Period;
    p.endMinutes = minutes;
    SetupDate(p);
}

const Period& EventData::ChangeTimesNear() {
    Period p = m_Period;
    p.SetTimesNear();
    SetupDate(p);
    return m_Period;
}

void EventData::ChangeDate(DateTime dateTime) {
    Period p = m_Period;
    const auto date = dateTime.GetCivilDate();
    p.startYear = date.year;
    p.startMonth = date.month;
    p.startDay = date.day;
    const auto end =
        p.endMinuteOfDay() < p.startMinuteOfDay() ? Civil::FromDayNumber(dateTime.DayNumber() + 1) : date;
    p.endYear = end.year;
    p.endMonth = end.month;
    p.endDay = end.day;
    SetupDate(p);
}

bool EventData::IsRelated(const PeriodParam& range) const {
    if (m_Period.IsStartNull() || m_Period.IsEndNull()) {
        return false;
    }
    return Util::CheckPeriodOverlap(m_Period.StartDayNumber(), m_Period.EndDayNumberByDay(),
                                    range.FirstDayNumber(), range.LastDayNumber());
}

bool EventData::IsRelated(DateTime dateTime) const {
    if (m_Period.IsStartNull() || m_Period.IsEndNull()) {
        return false;
    }
    const int64_t day = dateTime.DayNumber();
    return m_Period.StartDayNumber() <= day && day <= m_Period.EndDayNumberByDay();
}

bool EventData::IsRelatedStartDate(const PeriodParam& range) const {
    if (m_Period.IsStartNull()) {
        return false;
    }
    const int64_t start = m_Period.StartDayNumber();
    return range.FirstDayNumber() <= start && start <= range.LastDayNumber();
}

bool EventData::IsEqualStartDate(int y, int m, int d) const {
    return m_Period.startYear == y && m_Period.startMonth == m && m_Period.startDay == d;
}

void EventData::SetLocation(std::string_view workplaceName, int breakMinutes) {
    _location = fmt::format("{};BT={};", workplaceName, breakMinutes);
}

void EventData::ChangeLocation(std::string_view workplaceName) {
    const std::size_t marker = _location.find(kBreakTimeMarker);
    std::string location(workplaceName);
    if (marker != std::string::npos) {
        location.append(_location, marker);
    }
    _location = std::move(location);
}

std::string EventData::GetLocation() const {
    return _location.substr(0, _location.find(kBreakTimeMarker));
}

std::string EventData::GetWorkplaceString() const {
    return _location.empty() ? std::string() : GetLocation();
}

bool EventData::SetBreakTime(std::string_view text) {
    const std::string workplace = GetLocation();
    if (workplace.empty()) {
        return false;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
        return false;
    }
    int hours = 0;
    int minutes = 0;
    if (!TimeText::ParseInt(text.substr(0, colon), hours) ||
        !TimeText::ParseInt(text.substr(colon + 1), minutes) || hours < 0 || minutes < 0) {
        return false;
    }
    const int64_t total = int64_t{hours} * 60 + minutes;
    if (total > std::numeric_limits<int>::max()) {
        return false;
    }
    SetLocation(workplace, static_cast<int>(total));
    return true;
}

std::optional<std::string_view> EventData::ParseShiftLocation(std::string_view location) {
    std::array<std::string_view, 3> parts;
    if (!SplitThree(location, parts) || !parts[1].starts_with(BreakTimePrefix)) {
        return std::nullopt;
    }
    return parts[0];
}

int EventData::breakTimeMinutes() const {
    std::array<std::string_view, 3> parts;
    if (!SplitThree(_location, parts) || !parts[1].starts_with(BreakTimePrefix)) {
        return 0;
    }
    int minutes = 0;
    return ParseMinutes(parts[1].substr(BreakTimePrefix.size()), minutes) ? minutes : 0;
}

std::string EventData::GetBreakTimeString() const {
    const int minutes = breakTimeMinutes();
    if (minutes <= 0) {
        return std::string(BreakTimeStringZero);
    }
    return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

std::string EventData::GetBreakTimeTitle() const {
    const int minutes = breakTimeMinutes();
    if (minutes <= 0) {
        return Talvorn::platform::TextSource::GetLocalizedString("BREAK_TIME");
    }
    return fmt::format("{}h {:02}m", minutes / 60, minutes % 60);
}

int EventData::GetWorkingMinutesWithoutBreaktime() const {
    const int64_t minutes = m_Period.timeSpan().Ticks() / TimeSpan::TicksPerMinute;
    return static_cast<int>(minutes) - breakTimeMinutes();
}

std::string EventData::GetSubTitleText() const {
    std::string text;
    if (!_location.empty()) {
        text = fmt::format("[{}] ", GetWorkplaceString());
    }
    for (const char c : _memo) {
        if (c != '\n' && c != '\r') {
            text.push_back(c);
        }
    }
    return text;
}

bool EventData::isLongMemo() const {
    return Utf16Length(_memo) >= static_cast<std::size_t>(LongMemoLength);
}

std::string EventData::description() const {
    return fmt::format("start:{} id:{} [{}]", _start, _id, _title);
}

void EventData::SetRandomID() {
    _id = Marrowgate::Util::StringUtil::CreateRandomString(12);
}

void EventData::AddRandomRepeatID() {
    _id = Marrowgate::Util::RepeatEventIdConverter::AddRandomRepeatID(_id);
}

std::string EventData::GetEventIDWithoutRepeat() const {
    return Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(_id);
}

bool EventData::IsRepeatInstance() const {
    return Marrowgate::Util::RepeatEventIdConverter::ExistRepeatID(_id);
}

bool EventData::IsEqualWithoutID(const EventData& other) const {
    return _title == other._title && _start == other._start && _end == other._end &&
           _calendarID == other._calendarID && _location == other._location && _memo == other._memo &&
           _wholeday == other._wholeday &&
           ListsEqual(_recurrenceRules, other._recurrenceRules,
                      [](const RecurrenceRule& a, const RecurrenceRule& b) { return a.IsEqual(b); }) &&
           ListsEqual(_alarms, other._alarms, [](const Alarm& a, const Alarm& b) { return a.IsEqual(b); });
}

bool EventData::IsEqual(const EventData& other) const {
    return _id == other._id && IsEqualWithoutID(other);
}

} // namespace Marrowgate::Data
