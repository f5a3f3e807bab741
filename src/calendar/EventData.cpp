/*
 * Implements an event whose times are kept twice, as the stored texts _start and _end and as the
 * numeric m_Period used for comparisons. Date and time edits change a copy of m_Period and hand it
 * to SetupDate, which writes both forms; ReadJson goes the other way, from texts to period through
 * RebuildPeriod. Title, location, memo, alarms and rules sit in a block that copies of an event
 * can share, so writers go through EditShared. Each change of the rules is followed by
 * RefreshRuleLastDay.
 */
#include "calendar/EventData.h"

#include "base/Log.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/StringUtil.h"
#include "calendar/TimeText.h"
#include "calendar/Util.h"
#include "platform/CivilCalendar.h"
#include "platform/TextSource.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace Marrowgate::Data {

namespace Civil = Talvorn::Platform::CivilCalendar;

namespace {

// Starts the break part of a location such as "Cafe;BT=90;" and has to match the text SetLocation
// writes.
constexpr std::string_view kBreakTimeMarker = ";BT=";

struct Side {
    int year, month, day, hour, minutes;
};

// Only all five fields at -1 mean "no time"; a side with just some of them at -1 is clamped like
// other out-of-range input.
bool IsNullSide(const Side& s) {
    return s.year == -1 && s.month == -1 && s.day == -1 && s.hour == -1 && s.minutes == -1;
}

Side Clamped(Side s) {
    s.year = std::clamp(s.year, DateTime::MinYear, DateTime::MaxYear);
    s.month = std::clamp(s.month, 1, 12);
    // The day comes after year and month because its upper limit depends on them: 31 February 2023
    // becomes day 28.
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
    // The order of the parts is the order WriteSide formats them in: year, month, day, hour,
    // minutes.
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

void WriteSide(ShortText& text, const Side& s) {
    char buffer[TimeText::MaxLength];
    text.Assign(TimeText::FormatInto(buffer, s.year, s.month, s.day, s.hour, s.minutes));
}

// Splits at ';' into exactly three parts, or returns false.
bool SplitThree(std::string_view text, std::array<std::string_view, 3>& parts) {
    // Cuts off two parts, then insists that the rest has no further semicolon. "Cafe;BT=90;" gives
    // "Cafe", "BT=90" and an empty third part. On failure parts may already be partly filled, so
    // callers must not use it then.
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
    // Checked before ParseInt so that a sign or a space makes the text invalid instead of being
    // left to the integer parser.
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
    // Elements are compared position by position, so the same items in another order count as
    // different.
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
        // The first byte announces the sequence length. Bytes that cannot start a sequence, such
        // as 0x80 or 0xc0, keep length 1 and then fail the ASCII test below.
        if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            length = 2;
        }
        // The length check comes first, so a sequence cut off at the end of the text is rejected
        // before its missing bytes would be read.
        bool valid = length == 1 ? lead < 0x80 : i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        }
        if (!valid) {
            // Steps over just the first byte of a bad sequence, so the following bytes are
            // examined again on their own.
            length = 1;
        }
        // A four-byte sequence lies outside the basic plane and needs a surrogate pair. An "a", a
        // two-byte letter and an emoji of four bytes make 1 + 1 + 2 = 4 units from 7 bytes.
        units += valid && length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

} // namespace

const EventData::SharedFields EventData::kNoSharedFields;

// Gives a block that only this event owns, making one if there is none and copying a shared one,
// so that an edit does not show in other events. References taken from the old block must not be
// used after the call, since the event may have let go of it.
EventData::SharedFields& EventData::EditShared() {
    if (!m_Shared) {
        m_Shared = std::make_shared<SharedFields>();
    } else if (m_Shared.use_count() != 1) {
        m_Shared = std::make_shared<SharedFields>(*m_Shared);
    } else {
        // Sole owner: nobody else can take a share now, since copying this event while it changes is a race
        // anyway. The fence orders this write after the reads of a copy released on another thread (the
        // count is read relaxed).
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *m_Shared;
}

void EventData::ClearRecurrenceRules() {
    // Tested first so that an event without rules does not get its own copy of the block for
    // nothing.
    if (hasRecurrenceRules()) {
        SharedFields& shared = EditShared();
        shared.recurrenceRules.clear();
        RefreshRuleLastDay(shared);
    }
}

void EventData::SetRecurrenceRules(std::vector<RecurrenceRule> rules) {
    SharedFields& shared = EditShared();
    shared.recurrenceRules = std::move(rules);
    RefreshRuleLastDay(shared);
}

void EventData::RefreshRuleLastDay(SharedFields& shared) {
    // Reset first, so that an empty rule list or a first rule without an end date leaves no stale
    // day behind. Only the first rule is consulted.
    shared.ruleLastDay.reset();
    if (shared.recurrenceRules.empty()) {
        return;
    }
    if (int y = 0, m = 0, d = 0; shared.recurrenceRules.front().GetEndDate(y, m, d)) {
        shared.ruleLastDay = DateTime::FromFieldsClamped(y, m, d).DayNumber();
    }
}

// Derives m_Period from the stored texts and _wholeday. A side that ReadSide cannot give keeps the
// defaults of a new Period. The texts themselves stay as they were read, even where the period
// holds clamped values.
void EventData::RebuildPeriod() {
    Period period;
    if (const auto start = ReadSide(_start.view())) {
        SetStart(period, *start);
    } else if (!_start.empty()) {
        Talvorn::Base::Log::Warning(
            fmt::format("[EventData.SetupPeriod] unreadable start \"{}\" id:{}", _start.view(), _id.view()));
    }
    if (const auto end = ReadSide(_end.view())) {
        SetEnd(period, *end);
    } else if (!_end.empty()) {
        Talvorn::Base::Log::Warning(
            fmt::format("[EventData.SetupPeriod] unreadable end \"{}\" id:{}", _end.view(), _id.view()));
    }
    period.wholeday = _wholeday;
    m_Period = period;
}

// Neither m_Period nor ruleLastDay is written, because ReadJson derives both again. The key names
// have to match the ones ReadJson compares with.
void EventData::WriteJson(Marrowgate::Json::Writer& writer) const {
    // The keys are written already quoted: the local calendar's file holds thousands of events, and
    // escaping the same ten plain keys for each of them was a large part of saving it.
    const SharedFields& shared = Shared();
    writer.BeginObject();
    writer.QuotedKey("\"_id\": ");
    writer.String(_id.view());
    writer.QuotedKey("\"_title\": ");
    writer.Write(shared.title);
    writer.QuotedKey("\"_start\": ");
    writer.String(_start.view());
    writer.QuotedKey("\"_end\": ");
    writer.String(_end.view());
    writer.QuotedKey("\"_wholeday\": ");
    writer.Write(_wholeday);
    writer.QuotedKey("\"_calendarID\": ");
    writer.Write(shared.calendarID);
    writer.QuotedKey("\"_location\": ");
    writer.Write(shared.location);
    writer.QuotedKey("\"_memo\": ");
    writer.Write(shared.memo);
    writer.QuotedKey("\"_alarms\": ");
    writer.Write(shared.alarms);
    writer.QuotedKey("\"_recurrenceRules\": ");
    writer.Write(shared.recurrenceRules);
    writer.EndObject();
}

// Works on a copy of the current shared fields, so members absent from the JSON keep their present
// values.
void EventData::ReadJson(Marrowgate::Json::Value json) {
    // Each value is read the standard way for its type (null reads as "" for a text and keeps a list);
    // unknown keys are ignored and a repeated key is read again, so the last one wins.
    SharedFields shared = Shared();
    std::string text;
    json.ForEachMember([&](std::string_view key, Marrowgate::Json::Value& value) {
        if (key == "_id") {
            value.ReadInto(text);
            _id.Assign(text);
        } else if (key == "_title") {
            value.ReadInto(shared.title);
        } else if (key == "_start" || key == "_end") {
            value.ReadInto(text);
            (key == "_start" ? _start : _end).Assign(text);
        } else if (key == "_wholeday") {
            value.ReadInto(_wholeday);
        } else if (key == "_calendarID") {
            value.ReadInto(shared.calendarID);
        } else if (key == "_location") {
            value.ReadInto(shared.location);
        } else if (key == "_memo") {
            value.ReadInto(shared.memo);
        } else if (key == "_alarms") {
            value.ReadInto(shared.alarms);
        } else if (key == "_recurrenceRules") {
            value.ReadInto(shared.recurrenceRules);
        }
    });
    // The derived values are computed after the loop because members may come in any order; the
    // period, for instance, needs both texts and the whole-day flag.
    RefreshRuleLastDay(shared);
    // Installs a new block instead of editing the old one, which other events may still share.
    m_Shared = std::make_shared<SharedFields>(std::move(shared));
    RebuildPeriod();
}

void EventData::SetWholeday(bool wholeday) {
    _wholeday = wholeday;
    // The flag is held in two places, and both must change together.
    m_Period.wholeday = wholeday;
}

void EventData::SetRecurrenceRule(const RecurrenceRule& rule) {
    SharedFields& shared = EditShared();
    auto& rules = shared.recurrenceRules;
    if (rules.empty()) {
        rules.push_back(rule);
    } else {
        // Replaces only the first rule; any later ones stay.
        rules[0] = rule;
    }
    RefreshRuleLastDay(shared);
}

// The common end of the date and time setters: it clamps the period, then stores texts, flag and
// m_Period from the same values so that they agree.
void EventData::SetupDate(const Period& period) {
    Period normalised = period;
    // A side without a time skips the clamping, which would turn its -1 fields into a real date in
    // the earliest year.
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

// The end is left alone, so a caller moving the whole event has to set it too or use ChangeDate. A
// day past the month's end is clamped: 31 April becomes 30 April.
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

// Hours and minutes are clamped, not carried over: hour 25 becomes 23 on the same day.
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
    // An end earlier in the day than the start means the event runs past midnight. A shift from
    // 22:00 to 06:00 moved to 10 May ends on 11 May, while 09:00 to 17:00 ends on 10 May. The
    // times alone decide this; the number of days the event spanned before is not kept.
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
    // Compares whole day numbers with both ends included, so the time of day in dateTime plays no
    // part.
    const int64_t day = dateTime.DayNumber();
    return m_Period.StartDayNumber() <= day && day <= m_Period.EndDayNumberByDay();
}

bool EventData::IsRelatedStartDate(const PeriodParam& range) const {
    if (m_Period.IsStartNull()) {
        return false;
    }
    // Looks at the start alone, so an event that began before the range and reaches into it gives
    // false, unlike IsRelated.
    const int64_t start = m_Period.StartDayNumber();
    return range.FirstDayNumber() <= start && start <= range.LastDayNumber();
}

bool EventData::IsEqualStartDate(int y, int m, int d) const {
    return m_Period.startYear == y && m_Period.startMonth == m && m_Period.startDay == d;
}

void EventData::SetLocation(std::string_view workplaceName, int breakMinutes) {
    // The right side of an assignment is evaluated first, so workplaceName may view this event's
    // own location: the new text is complete before the old one is replaced.
    EditShared().location = fmt::format("{};BT={};", workplaceName, breakMinutes);
}

void EventData::ChangeLocation(std::string_view workplaceName) {
    const std::string& current = Shared().location;
    const std::size_t marker = current.find(kBreakTimeMarker);
    std::string location(workplaceName);
    if (marker != std::string::npos) {
        // Carries over everything from the marker on: "Cafe;BT=30;" changed to "Shop" becomes
        // "Shop;BT=30;". The text is finished before EditShared, which may release the block that
        // current refers to.
        location.append(current, marker);
    }
    EditShared().location = std::move(location);
}

std::string EventData::GetLocation() const {
    const std::string& location = Shared().location;
    // Without a marker find returns npos, and substr then yields the whole text, so a plain
    // location comes back unchanged.
    return location.substr(0, location.find(kBreakTimeMarker));
}

std::string EventData::GetWorkplaceString() const {
    return hasLocation() ? GetLocation() : std::string();
}

// Takes "hours:minutes" and rewrites the location with the total. It returns false and changes
// nothing when there is no workplace name, when the text does not have exactly one colon, or when
// a part is unreadable or negative.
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
    // Computed in 64 bits because the hours times 60 can exceed an int. "1:30" gives 90, and so
    // does "0:90", since the minutes are not limited to 59.
    const int64_t total = int64_t{hours} * 60 + minutes;
    if (total > std::numeric_limits<int>::max()) {
        return false;
    }
    SetLocation(workplace, static_cast<int>(total));
    return true;
}

// Stricter than GetLocation: the text must have exactly three parts with the break prefix on the
// second. The returned name is a view into location and lives only as long as that text.
std::optional<std::string_view> EventData::ParseShiftLocation(std::string_view location) {
    std::array<std::string_view, 3> parts;
    if (!SplitThree(location, parts) || !parts[1].starts_with(BreakTimePrefix)) {
        return std::nullopt;
    }
    return parts[0];
}

int EventData::breakTimeMinutes() const {
    std::array<std::string_view, 3> parts;
    if (!SplitThree(Shared().location, parts) || !parts[1].starts_with(BreakTimePrefix)) {
        return 0;
    }
    int minutes = 0;
    // A break that is not plain digits counts as none, the same result as for a location without a
    // break part.
    return ParseMinutes(parts[1].substr(BreakTimePrefix.size()), minutes) ? minutes : 0;
}

std::string EventData::GetBreakTimeString() const {
    const int minutes = breakTimeMinutes();
    if (minutes <= 0) {
        return std::string(BreakTimeStringZero);
    }
    // 90 minutes become "01:30"; GetBreakTimeTitle shows the same break as "1h 30m".
    return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

std::string EventData::GetBreakTimeTitle() const {
    const int minutes = breakTimeMinutes();
    if (minutes <= 0) {
        return Talvorn::Platform::TextSource::GetLocalizedString("BREAK_TIME");
    }
    return fmt::format("{}h {:02}m", minutes / 60, minutes % 60);
}

int EventData::GetWorkingMinutesWithoutBreaktime() const {
    // The division drops any part of a minute. From 09:00 to 17:30 with a 45-minute break gives
    // 510 - 45 = 465. The result is not held at zero, so a break longer than the span gives a
    // negative number.
    const int64_t minutes = m_Period.timeSpan().Ticks() / TimeSpan::TicksPerMinute;
    return static_cast<int>(minutes) - breakTimeMinutes();
}

std::string EventData::GetSubTitleText() const {
    std::string text;
    if (hasLocation()) {
        text = fmt::format("[{}] ", GetWorkplaceString());
    }
    // Line breaks are removed without a space in their place, so a memo of "a", a line break and
    // "b" shows as "ab".
    for (const char c : Shared().memo) {
        if (c != '\n' && c != '\r') {
            text.push_back(c);
        }
    }
    return text;
}

bool EventData::isLongMemo() const {
    // Measured in UTF-16 units, not bytes, so text in a multi-byte script does not reach the limit
    // early.
    return Utf16Length(Shared().memo) >= static_cast<std::size_t>(LongMemoLength);
}

std::string EventData::description() const {
    return fmt::format("start:{} id:{} [{}]", _start.view(), _id.view(), title());
}

void EventData::SetRandomID() {
    _id.Assign(Marrowgate::Util::StringUtil::CreateRandomString(12));
}

void EventData::AddRandomRepeatID() {
    _id.Assign(Marrowgate::Util::RepeatEventIdConverter::AddRandomRepeatID(_id.view()));
}

std::string EventData::GetEventIDWithoutRepeat() const {
    return Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(_id.view());
}

bool EventData::IsRepeatInstance() const {
    return Marrowgate::Util::RepeatEventIdConverter::ExistRepeatID(_id.view());
}

bool EventData::IsEqualWithoutID(const EventData& other) const {
    if (_start != other._start || _end != other._end || _wholeday != other._wholeday) {
        return false;
    }
    // Copies that still share one block are equal without comparing its contents, as are two
    // events that have no block.
    if (m_Shared == other.m_Shared) {
        return true;
    }
    const SharedFields& a = Shared();
    const SharedFields& b = other.Shared();
    return a.title == b.title && a.calendarID == b.calendarID && a.location == b.location &&
           a.memo == b.memo &&
           ListsEqual(a.recurrenceRules, b.recurrenceRules,
                      [](const RecurrenceRule& x, const RecurrenceRule& y) { return x.IsEqual(y); }) &&
           ListsEqual(a.alarms, b.alarms, [](const Alarm& x, const Alarm& y) { return x.IsEqual(y); });
}

bool EventData::IsEqual(const EventData& other) const {
    return _id == other._id && IsEqualWithoutID(other);
}

} // namespace Marrowgate::Data
