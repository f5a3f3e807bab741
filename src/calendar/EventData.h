#pragma once

// The one record for every calendar entry: local events, device events and stamped shifts (a shift is an
// ordinary event whose location names a workplace and a break time, "<name>;BT=<minutes>;").
//
// Start and end are local wall-clock texts "yyyy.MM.dd.HH.mm". The record keeps them as text (that is what
// is stored and exchanged) and a parsed Period beside them, rebuilt whenever the texts or the whole-day flag
// change, so that queries never parse.
//
// Copies are cheap, because queries hand out thousands of them: the identifier and the texts are held
// inline (ShortText: an occurrence's "<id>/RID=xxxx" and a "yyyy.MM.dd.HH.mm" are just too long for
// std::string's own buffer), and the fields an occurrence shares with its event (title, calendar, location,
// memo, alarms, rules) sit in one block shared between copies and copied only when a copy changes one of
// them. References returned by the accessors are valid until the event is next changed or destroyed.
//
// Reading a time text: the first five "."-separated parts must be integers. Otherwise (empty text, too few
// parts, a part that is not a number) that side of the period is "no start" / "no end": such an event
// matches no range, has no occurrences and is not valid, and its text is kept as it was. Integers out of
// range are clamped into their fields (month 1..12, day to the month's length, hour 0..23, minutes 0..59,
// year 1..9999), so that "2024.13.40.25.61" reads as 2024-12-31 23:59 and the event stays visible and
// editable where it was meant to be.

#include "calendar/Alarm.h"
#include "calendar/CalendarTypes.h"
#include "calendar/DisplayOrderOfEvents.h"
#include "calendar/Period.h"
#include "calendar/PeriodParam.h"
#include "calendar/RecurrenceRule.h"
#include "calendar/ShortText.h"

#include "json/Json.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class IEventContext;

class EventData {
public:
    static constexpr std::string_view LocationFormat = "{0};BT={1};";
    static constexpr std::string_view BreakTimePrefix = "BT=";
    static constexpr std::string_view BreakTimeStringZero = "00:00";
    // Memos this long or longer (in UTF-16 units) mark events that holiday calendars drop.
    static constexpr int LongMemoLength = 30;

    EventData() { RebuildPeriod(); }
    EventData(const EventData&) = default;
    EventData(EventData&&) noexcept = default;
    EventData& operator=(const EventData&) = default;
    EventData& operator=(EventData&&) noexcept = default;
    static void Copy(const EventData& src, EventData& dst) { dst = src; }

    // ----- Fields
    // The std::string forms of the identifier and the texts are built on first use; the views never
    // allocate.
    const std::string& id() const { return _id.str(); }
    std::string_view idView() const { return _id.view(); }
    void SetId(std::string id) { _id.Assign(id); }
    const std::string& title() const { return Shared().title; }
    void SetTitle(std::string title) { EditShared().title = std::move(title); }
    const std::string& calendarID() const { return Shared().calendarID; }
    void SetCalendarID(std::string calendarID) { EditShared().calendarID = std::move(calendarID); }
    const std::string& memo() const { return Shared().memo; }
    void SetMemo(std::string memo) { EditShared().memo = std::move(memo); }
    const std::vector<Alarm>& alarms() const { return Shared().alarms; }
    void SetAlarms(std::vector<Alarm> alarms) { EditShared().alarms = std::move(alarms); }
    const std::string& startText() const { return _start.str(); }
    const std::string& endText() const { return _end.str(); }
    std::string_view startTextView() const { return _start.view(); }
    std::string_view endTextView() const { return _end.view(); }
    bool wholeday() const { return _wholeday; }
    void SetWholeday(bool wholeday);

    // The first rule, or nullptr; only the first rule is ever used.
    const RecurrenceRule* recurrenceRule() const {
        const auto& rules = Shared().recurrenceRules;
        return rules.empty() ? nullptr : &rules[0];
    }
    // Replaces the first rule (making a one-element list when there was none).
    void SetRecurrenceRule(const RecurrenceRule& rule);
    void ClearRecurrenceRules();
    const std::vector<RecurrenceRule>& recurrenceRules() const { return Shared().recurrenceRules; }
    void SetRecurrenceRules(std::vector<RecurrenceRule> rules);
    // The day number of the first rule's last day, or nullopt when it has none (or it cannot be read). Read
    // once whenever the rules change, so that expanding never parses the end text.
    std::optional<int64_t> recurrenceLastDay() const { return Shared().ruleLastDay; }

    bool hasRecurrenceRules() const { return !Shared().recurrenceRules.empty(); }
    bool hasAlarms() const { return !Shared().alarms.empty(); }
    bool hasLocation() const { return !Shared().location.empty(); }
    bool hasMemo() const { return !Shared().memo.empty(); }

    // ----- Period
    const Period& period() const { return m_Period; }
    // Parses the texts again.
    void SetupPeriodForce() { RebuildPeriod(); }
    // Writes both texts and the whole-day flag from the period. Out-of-range fields are clamped first (a side
    // without start or end stays so), so the texts always hold a real date-time.
    void SetupDate(const Period& period);
    void ChangeStartDate(int y, int m, int d);
    void ChangeEndDate(int y, int m, int d);
    void ChangeStartHour(int hour);
    void ChangeStartMinutes(int minutes);
    void ChangeEndHour(int hour);
    void ChangeEndMinutes(int minutes);
    const Period& ChangeTimesNear();
    // Moves the event to the date of `dateTime`, keeping its times: it ends the same day, or the next day
    // when its end time is earlier than its start time. A multi-day event becomes a one-day (or overnight)
    // one.
    void ChangeDate(DateTime dateTime);

    // ----- Range tests (an event without start or end matches nothing)
    bool IsRelated(const PeriodParam& range) const;
    bool IsRelated(DateTime dateTime) const;
    bool IsRelatedStartDate(const PeriodParam& range) const;
    bool IsEqualStartDate(int y, int m, int d) const;

    // ----- Workplace and break time in the location
    // "<name>;BT=<minutes>;".
    void SetLocation(std::string_view workplaceName, int breakMinutes);
    // Replaces the workplace name, keeping the text from ";BT=" on when there is one.
    void ChangeLocation(std::string_view workplaceName);
    void SetLocationRawData(std::string text) { EditShared().location = std::move(text); }
    const std::string& GetLocationRawData() const { return Shared().location; }
    // The text before the first ";BT=", or the whole location.
    std::string GetLocation() const;
    std::string GetWorkplaceString() const;
    bool IsRelatedOffice(std::string_view workplaceName) const { return GetLocation() == workplaceName; }
    // "H:mm" (two non-negative integers around one ":"); needs a workplace name. Returns whether the
    // location was rewritten.
    bool SetBreakTime(std::string_view text);
    // The minutes after "BT=" when the location is exactly "<name>;BT=<digits>;", else 0.
    int breakTimeMinutes() const;
    bool isBreakTimeActive() const { return breakTimeMinutes() > 0; }
    // "HH:mm" of the break, "00:00" without one.
    std::string GetBreakTimeString() const;
    // The localised BREAK_TIME text without a break, else "<h>h <mm>m".
    std::string GetBreakTimeTitle() const;
    int GetWorkingMinutesWithoutBreaktime() const;
    // The workplace name of a location in the shift encoding (three ";"-separated parts, the second starting
    // with "BT="), else nullopt. The view points into `location`.
    static std::optional<std::string_view> ParseShiftLocation(std::string_view location);

    // ----- Texts
    // "[<workplace>] " when there is a location, then the memo without line breaks.
    std::string GetSubTitleText() const;
    bool isLongMemo() const;
    // "start:<start text> id:<id> [<title>]", for logs.
    std::string description() const;

    // ----- Identifiers
    // A new 12-character random identifier.
    void SetRandomID();
    void AddRandomRepeatID();
    std::string GetEventIDWithoutRepeat() const;
    bool IsRepeatInstance() const;

    // ----- Equality
    bool IsEqual(const EventData& other) const;
    bool IsEqualWithoutID(const EventData& other) const;

    // ----- Occurrences
    // Occurrence i of the rule (see RecurrenceExpander), or nullopt when it does not exist.
    std::optional<Period> GetPeriodByReccurenceRule(const RecurrenceRule& rule, int64_t index) const;
    // The occurrences touching the days from `start` to `end` (midnights), or starting in them with
    // `by_start`, in order: copies of the event with their own start and end texts. An occurrence other than
    // the event's own period gets a fresh "/RID=" suffix. Empty without a rule or for a custom rule.
    std::vector<EventData> GetInstances(DateTime start, DateTime end, bool by_start) const;
    void AppendInstances(DateTime start, DateTime end, bool by_start, std::vector<EventData>& out) const;
    // One of those copies: the occurrence whose period is `occurrence` (as RecurrenceExpander gives it for
    // this event's rule).
    EventData MakeInstance(const Period& occurrence) const;
    // The same, taking the two random bytes of a "/RID=" suffix from `randomBytes` (used only when the
    // occurrence needs one), so that a query can draw the bytes for all its occurrences at once.
    EventData MakeInstance(const Period& occurrence, const std::uint8_t* randomBytes) const;

    // ----- Orderings: negative when a comes first. nullptr stands for an absent event, which comes after
    // every present one. The forms without a context use the current event context.
    static int CompareStart(const EventData* a, const EventData* b);
    static int CompareColor(const EventData* a, const EventData* b, const IEventContext& context);
    static int CompareShift(const EventData* a, const EventData* b, const IEventContext& context);
    static int CompareCalendar(const EventData* a, const EventData* b, const IEventContext& context);
    static int CompareColor(const EventData* a, const EventData* b);
    static int CompareShift(const EventData* a, const EventData* b);
    static int CompareCalendar(const EventData* a, const EventData* b);
    // Sorts by the display order (ENTER keeps the list as assembled). Not stable.
    static void SortEvents(std::vector<EventData>& list, DisplayOrderOfEvents order,
                           const IEventContext& context);
    static void SortEvents(std::vector<EventData>& list);

    // Persisted as {"_id", "_title", "_start", "_end", "_wholeday", "_calendarID", "_location", "_memo",
    // "_alarms", "_recurrenceRules"}, in this key order, each the way a plain string, bool or list is.
    // Reading rebuilds the period from the texts.
    void WriteJson(Marrowgate::Json::Writer& writer) const;
    void ReadJson(Marrowgate::Json::Value json);

private:
    // An empty event whose period is left to the caller to set.
    struct NoPeriod {};
    explicit EventData(NoPeriod) {}

    // The fields that copies of an event, and in particular its occurrences, have in common.
    struct SharedFields {
        std::string title;
        std::string calendarID;
        std::string location;
        std::string memo;
        std::vector<Alarm> alarms;
        std::vector<RecurrenceRule> recurrenceRules;
        // The first rule's last day as a day number; kept in step with recurrenceRules.
        std::optional<int64_t> ruleLastDay;
    };

    const SharedFields& Shared() const { return m_Shared ? *m_Shared : kNoSharedFields; }
    // The fields for writing: a private copy first when other events share them.
    SharedFields& EditShared();
    static void RefreshRuleLastDay(SharedFields& shared);
    void RebuildPeriod();

    static const SharedFields kNoSharedFields;

    ShortText _id;
    ShortText _start;
    ShortText _end;
    bool _wholeday = false;
    // Null while every shared field is empty.
    std::shared_ptr<SharedFields> m_Shared;

    Period m_Period;
};

} // namespace Marrowgate::Data
