#pragma once

// The app's own calendars and their events (save file "LocalCalendarData"): {"m_Revision", "m_CalendarList",
// "m_EventList"}. A repeating event is stored once, as its own record; queries expand it into occurrences.
//
// Queries return new lists of copies in stored order; the stored events change only through the
// operations below, which keep the day index (LocalEventIndex) in step. The central store saves the file
// after each change and gives new events their identifiers.
//
// Editing or deleting an occurrence other than the first (its identifier carries "/RID") applies to it and
// all following ones: the stored series is ended on the day before that occurrence, and an edit adds the
// edited occurrence, with its rule, as a new event. The first occurrence stands for the whole series.
// Reminders go through the current ILocalNotificationScheduler.

#include "calendar/CalendarList.h"
#include "calendar/EventList.h"
#include "calendar/LocalEventIndex.h"
#include "savedata/ISaveData.h"

#include "json/Json.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Marrowgate::Data {

class LocalCalendarData : public Marrowgate::SaveData::ISaveData {
public:
    // Revision 0, the default local calendar, no events.
    LocalCalendarData() = default;
    LocalCalendarData(const LocalCalendarData&) = default;
    LocalCalendarData(LocalCalendarData&&) noexcept = default;
    LocalCalendarData& operator=(const LocalCalendarData&) = default;
    LocalCalendarData& operator=(LocalCalendarData&&) noexcept = default;

    std::int64_t revision() const override { return m_Revision; }
    void IncrementRevision() override { m_Revision = SaveData::NextRevision(m_Revision); }
    void SetRevision(std::int64_t revision) { m_Revision = revision; }

    const CalendarList& GetLocalCalendars() const { return m_CalendarList; }
    const EventList& eventList() const { return m_EventList; }
    // Replaces every stored event (restoring a backup, building test data).
    void SetEventList(EventList list);

    // The events and occurrences of the calendar touching the range, in stored order.
    EventList GetLocalEvents(std::string_view calendarId, const PeriodParam& range) const;
    // Only those starting inside the range.
    EventList GetLocalEventsByStart(std::string_view calendarId, const PeriodParam& range) const;
    // Only those starting inside the range whose workplace (the location before its break time) is exactly
    // `workplace`: what pricing an office's shifts reads. Found through an index of that workplace's events,
    // so the cost follows the number of its events, not the size of the store.
    EventList GetLocalWorkplaceEventsByStart(std::string_view calendarId, const PeriodParam& range,
                                             std::string_view workplace) const;
    // The same answers by walking every stored event; the reference the index is checked against.
    EventList GetLocalEventsWithoutIndex(std::string_view calendarId, const PeriodParam& range,
                                         bool byStart) const;

    // Whether the calendar shows anything on the day of `dateTime`: an occurrence of a repeating event
    // touching it; a shift starting that day when shifts are shown on their start day only
    // (`displayShiftOneDay`); any other event touching it.
    bool HasDisplayEvent(std::string_view calendarId, DateTime dateTime, bool displayShiftOneDay) const;

    // Appends the event; schedules its reminders, and refreshes those of every repeating event when it
    // repeats too.
    void AddNewEvent(const EventData& event);
    // `previous` is the event or occurrence as it was shown, `modified` the edited copy. Returns the
    // identifier the edit is stored under: the event's own, or, for a later occurrence of a series, the
    // new event that takes over from it.
    std::string ReplaceEvent(const EventData& previous, const EventData& modified);
    void DeleteEvent(const EventData& event);
    // The same for several events at once (a day's shifts): the plain ones leave the list in one pass.
    void DeleteEvents(const std::vector<EventData>& events);

    // Stored events with a rule and alarms.
    std::vector<EventData> GetAllRecurrenceEventsWithNotification() const;
    // Withdraws the reminders of each repeating event with alarms and schedules those of its occurrences
    // from today to today plus two months.
    void UpdateRecurrenceInstancesNotification() const;

    bool operator==(const LocalCalendarData& other) const;

    MG_JSON_FIELDS(LocalCalendarData, m_Revision, m_CalendarList, m_EventList)
    void ReadJson(Marrowgate::Json::Value json);

private:
    EventList Query(const LocalEventIndex& index, std::string_view calendarId, const PeriodParam& range,
                    bool byStart) const;
    // Ends the stored series `seriesId` on the day before `occurrence` starts; false when it is not stored.
    bool EndSeriesBefore(std::string_view seriesId, const EventData& occurrence);
    const LocalEventIndex& Index() const;
    const LocalEventIndex& WorkplaceIndex(std::string_view workplace) const;
    // One event appended, or removed from `position`: the built indexes follow without a rebuild.
    void IndexAppended();
    void IndexRemoved(std::size_t position);
    void Changed() {
        m_IndexValid = false;
        m_IdsValid = false;
        m_WorkplaceIndexes.clear();
    }
    const std::vector<std::string>& Ids() const;
    // The stored event at `position` changed in place or was just appended; the others kept their places.
    void Changed(std::size_t position);

    std::int64_t m_Revision = 0;
    CalendarList m_CalendarList;
    EventList m_EventList;

    mutable LocalEventIndex m_Index;
    mutable bool m_IndexValid = false;
    // The stored events' identifiers in stored order, kept in step like the day index: finding the event a
    // delete takes then reads this small array instead of every event of a long list.
    mutable std::vector<std::string> m_Ids;
    mutable bool m_IdsValid = false;
    // Built on first use per workplace name; dropped on every change like the day index.
    mutable std::unordered_map<std::string, LocalEventIndex> m_WorkplaceIndexes;
};

} // namespace Marrowgate::Data
