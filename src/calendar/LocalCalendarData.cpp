/*
 * Answers queries over one stored event list and applies edits to it, helped by caches built on
 * first use: a day index, an index per workplace and a list of identifiers. A query takes
 * candidate positions from an index, tests those events exactly, expands series into occurrences
 * and returns copies. An edit changes the list first and then brings the caches in line through
 * Changed, IndexAppended or IndexRemoved. Index entries are positions in the list, so an edit
 * without that call would leave them naming other events. Reminders are updated after the list.
 */
#include "calendar/LocalCalendarData.h"

#include "base/SecureRandom.h"
#include "calendar/ILocalNotificationScheduler.h"
#include "calendar/RecurrenceExpander.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/Util.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Marrowgate::Data {

using Marrowgate::Util::RepeatEventIdConverter;

// Positions in the old list mean nothing in the new one, so all caches are dropped, even when both
// lists have the same length.
void LocalCalendarData::SetEventList(EventList list) {
    m_EventList = std::move(list);
    Changed();
}

// Const, yet it fills mutable caches, as do Ids and WorkplaceIndex: queries on one object from
// several threads need a lock held by the caller.
const LocalEventIndex& LocalCalendarData::Index() const {
    if (!m_IndexValid) {
        m_Index.Build(m_EventList.events);
        m_IndexValid = true;
    }
    return m_Index;
}

const std::vector<std::string>& LocalCalendarData::Ids() const {
    if (!m_IdsValid) {
        // The whole-list Changed only lowers the flag, so identifiers of the former list may still
        // be here.
        m_Ids.clear();
        m_Ids.reserve(m_EventList.events.size());
        for (const EventData& event : m_EventList.events) {
            m_Ids.emplace_back(event.idView());
        }
        m_IdsValid = true;
    }
    return m_Ids;
}

// The returned reference survives the adding of other workplaces, since an unordered_map keeps its
// elements in place, but not a call to Changed, which clears the map. A workplace without events
// gets an empty index, so asking again costs no second walk.
const LocalEventIndex& LocalCalendarData::WorkplaceIndex(std::string_view workplace) const {
    const std::string key(workplace);
    if (const auto found = m_WorkplaceIndexes.find(key); found != m_WorkplaceIndexes.end()) {
        return found->second;
    }
    std::vector<uint32_t> positions;
    for (std::size_t i = 0; i < m_EventList.events.size(); ++i) {
        if (m_EventList.events[i].IsRelatedOffice(workplace)) {
            positions.push_back(static_cast<uint32_t>(i));
        }
    }
    LocalEventIndex& index = m_WorkplaceIndexes[key];
    index.Build(m_EventList.events, positions);
    return index;
}

// Call this after the list holds the new state, because the entries are read back from it. A cache
// not built yet is left alone: its first use reads the whole list anyway.
void LocalCalendarData::Changed(std::size_t position) {
    // A changed event may have moved to another workplace: those small indexes are made again on demand.
    m_WorkplaceIndexes.clear();
    if (m_IndexValid) {
        m_Index.Update(m_EventList.events, static_cast<uint32_t>(position));
    }
    if (m_IdsValid) {
        // With 5 identifiers held, position 2 overwrites an entry, while position 5 means the
        // event was just appended and adds one.
        if (position < m_Ids.size()) {
            m_Ids[position] = m_EventList.events[position].idView();
        } else {
            m_Ids.emplace_back(m_EventList.events[position].idView());
        }
    }
}

// Must run after the append and before any other change, as it takes the last event of the list
// for the new one.
void LocalCalendarData::IndexAppended() {
    const auto position = static_cast<uint32_t>(m_EventList.events.size() - 1);
    const EventData& event = m_EventList.events.back();
    if (m_IndexValid) {
        m_Index.InsertAppended(event, position);
    }
    if (m_IdsValid) {
        m_Ids.emplace_back(event.idView());
    }
    // An append leaves the workplaces of the other events as they were, so these indexes can be
    // extended here, where an in-place change has to drop them.
    for (auto& [workplace, index] : m_WorkplaceIndexes) {
        if (event.IsRelatedOffice(workplace)) {
            index.InsertAppended(event, position);
        }
    }
}

// The position is the one the event had before it left. The list itself is not read, so several
// removals can be reported after the list has already been compacted.
void LocalCalendarData::IndexRemoved(std::size_t position) {
    if (m_IndexValid) {
        m_Index.RemovePosition(static_cast<uint32_t>(position));
    }
    if (m_IdsValid) {
        m_Ids.erase(m_Ids.begin() + static_cast<std::ptrdiff_t>(position));
    }
    // Also needed for workplaces the event did not belong to: their entries behind it still have
    // to move down by one.
    for (auto& [workplace, index] : m_WorkplaceIndexes) {
        index.RemovePosition(static_cast<uint32_t>(position));
    }
}

EventList LocalCalendarData::GetLocalEvents(std::string_view calendarId, const PeriodParam& range) const {
    return Query(Index(), calendarId, range, false);
}

EventList LocalCalendarData::GetLocalEventsByStart(std::string_view calendarId,
                                                   const PeriodParam& range) const {
    return Query(Index(), calendarId, range, true);
}

EventList LocalCalendarData::GetLocalWorkplaceEventsByStart(std::string_view calendarId,
                                                            const PeriodParam& range,
                                                            std::string_view workplace) const {
    // Query does not test the workplace; the choice of index alone restricts the answer to it.
    return Query(WorkplaceIndex(workplace), calendarId, range, true);
}

EventList LocalCalendarData::Query(const LocalEventIndex& index, std::string_view calendarId,
                                   const PeriodParam& range, bool byStart) const {
    // The thread_local buffers keep their capacity between calls. Nothing called from the loops
    // below may run Query again on the same thread, since that would clear the buffers while they
    // are being walked.
    thread_local std::vector<uint32_t> candidates;
    candidates.clear();
    index.Candidates(range.FirstDayNumber(), range.LastDayNumber(), candidates);
    // Find every answer first and build the copies after, so that the list is allocated once at its final
    // size instead of moving thousands of events as it grows.
    struct Hit {
        uint32_t position;
        bool isOccurrence;
        Period occurrence;
    };
    thread_local std::vector<Hit> hits;
    thread_local std::vector<Occurrence> occurrences;
    hits.clear();
    std::size_t occurrenceCount = 0;
    for (const uint32_t position : candidates) {
        const EventData& event = m_EventList.events[position];
        // The index covers all calendars together, so the calendar is checked here, before the
        // costlier expansion.
        if (event.calendarID() != calendarId) {
            continue;
        }
        if (const RecurrenceRule* rule = event.recurrenceRule()) {
            occurrences.clear();
            RecurrenceExpander::Expand(event.period(), *rule, event.recurrenceLastDay(), range.start(),
                                       range.end(), byStart, occurrences);
            for (const Occurrence& occurrence : occurrences) {
                hits.push_back(Hit{position, true, occurrence.period});
            }
            occurrenceCount += occurrences.size();
        } else if (byStart ? event.IsRelatedStartDate(range) : event.IsRelated(range)) {
            // A plain event is copied whole later on, so its period stays a default value that
            // nobody reads.
            hits.push_back(Hit{position, false, Period()});
        }
    }
    // The "/RID=" suffix bytes of every occurrence in one draw instead of one per occurrence.
    constexpr std::size_t perId = Marrowgate::Util::RepeatEventIdConverter::RandomBytesPerID;
    thread_local std::vector<std::uint8_t> randomBytes;
    // Only occurrences take bytes: 2 plain events and 3 occurrences need 3 * perId. The loop below
    // advances nextBytes by perId for each occurrence alone, so it uses up exactly this buffer and
    // no two occurrences share a slice.
    randomBytes.resize(occurrenceCount * perId);
    Talvorn::Base::SecureRandom::Fill(randomBytes);
    const std::uint8_t* nextBytes = randomBytes.data();
    EventList result;
    result.events.reserve(hits.size());
    for (const Hit& hit : hits) {
        const EventData& event = m_EventList.events[hit.position];
        if (hit.isOccurrence) {
            result.events.push_back(event.MakeInstance(hit.occurrence, nextBytes));
            nextBytes += perId;
        } else {
            result.events.push_back(event);
        }
    }
    return result;
}

// The tests on calendar, rule and start have to match those in Query, or the two stop being
// comparable. Events with custom rules are expanded here but left out of the index, so the answers
// agree only while such rules yield no occurrences.
EventList LocalCalendarData::GetLocalEventsWithoutIndex(std::string_view calendarId, const PeriodParam& range,
                                                        bool byStart) const {
    EventList result;
    for (const EventData& event : m_EventList.events) {
        if (event.calendarID() != calendarId) {
            continue;
        }
        if (event.hasRecurrenceRules()) {
            event.AppendInstances(range.start(), range.end(), byStart, result.events);
        } else if (byStart ? event.IsRelatedStartDate(range) : event.IsRelated(range)) {
            result.events.push_back(event);
        }
    }
    return result;
}

bool LocalCalendarData::HasDisplayEvent(std::string_view calendarId, DateTime dateTime,
                                        bool displayShiftOneDay) const {
    const DateTime day = dateTime.Date();
    const int64_t dayNumber = day.DayNumber();
    thread_local std::vector<uint32_t> candidates;
    candidates.clear();
    Index().Candidates(dayNumber, dayNumber, candidates);
    // Only whether an occurrence exists matters: expand the periods without building event copies.
    thread_local std::vector<Occurrence> occurrences;
    for (const uint32_t position : candidates) {
        const EventData& event = m_EventList.events[position];
        if (event.calendarID() != calendarId) {
            continue;
        }
        // Repeating events are decided here first, so displayShiftOneDay has no effect on a
        // repeating shift.
        if (const RecurrenceRule* rule = event.recurrenceRule()) {
            occurrences.clear();
            RecurrenceExpander::Expand(event.period(), *rule, event.recurrenceLastDay(), day, day, false,
                                       occurrences);
            if (!occurrences.empty()) {
                return true;
            }
        } else if (displayShiftOneDay && Marrowgate::Data::Util::IsShiftEvent(event)) {
            // A shift from 22:00 on the 5th to 07:00 on the 6th counts for the 5th and not for the
            // 6th, though the index offers it for both days.
            if (!event.period().IsStartNull() && event.period().StartDayNumber() == dayNumber) {
                return true;
            }
        } else if (event.IsRelated(day)) {
            return true;
        }
    }
    return false;
}

void LocalCalendarData::AddNewEvent(const EventData& event) {
    m_EventList.AddEvent(event);
    IndexAppended();
    if (event.hasAlarms()) {
        LocalNotificationScheduler::Current()->AddNewLocalNotifications(event);
        if (event.hasRecurrenceRules()) {
            // The refresh reads the stored list, so it finds the new series only because the event
            // was added above.
            UpdateRecurrenceInstancesNotification();
        }
    }
}

// Nothing is changed when the result is false, which also covers a stored event without a rule and
// an occurrence without a start.
bool LocalCalendarData::EndSeriesBefore(std::string_view seriesId, const EventData& occurrence) {
    EventData* stored = m_EventList.GetEvent(seriesId);
    if (stored == nullptr || stored->recurrenceRule() == nullptr || occurrence.period().IsStartNull()) {
        return false;
    }
    // An occurrence on 1 March gives 28 February as the last day, or 29 February in a leap year.
    const DateTime dayBefore = occurrence.period().startDateTimeByDay().AddDays(-1);
    RecurrenceRule rule = *stored->recurrenceRule();
    // A new end replaces the old one: an occurrence count stored in it is dropped.
    rule.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(dayBefore.Year(), dayBefore.Month(), dayBefore.Day()));
    stored->SetRecurrenceRule(rule);
    // GetEvent points into the event vector, so the distance from its first element is the
    // position to refresh.
    Changed(static_cast<std::size_t>(stored - m_EventList.events.data()));
    return true;
}

std::string LocalCalendarData::ReplaceEvent(const EventData& previous, const EventData& modified) {
    // Either side is enough: an edit that removes the alarms must still withdraw the reminders of
    // the previous state.
    const bool alarms = previous.hasAlarms() || modified.hasAlarms();
    if (!RepeatEventIdConverter::ExistRepeatID(modified.idView())) {
        if (EventData* stored = m_EventList.GetEvent(modified.idView())) {
            *stored = modified;
            Changed(static_cast<std::size_t>(stored - m_EventList.events.data()));
        }
        if (alarms) {
            const auto scheduler = LocalNotificationScheduler::Current();
            scheduler->DeleteLocalNotifications(previous);
            scheduler->AddNewLocalNotifications(modified);
        }
        return modified.id();
    }
    // The split goes where the edited occurrence was shown, so that it leaves the old series even when the
    // edit moved it to another day.
    const std::string seriesId = RepeatEventIdConverter::RemoveRepeatID(previous.idView());
    // The result is not used: the edited occurrence is stored as a new event even when its series
    // is no longer in the list.
    EndSeriesBefore(seriesId, previous);
    EventData following = modified;
    // The copy still carries the occurrence's identifier with its repeat suffix. Kept, it would
    // make the next edit or delete treat this stored event as an occurrence of the old series.
    following.SetRandomID();
    m_EventList.AddEvent(following);
    Changed(m_EventList.size() - 1);
    if (alarms) {
        // An edit that dropped the rule leaves a plain event, which the refresh does not cover.
        if (!following.hasRecurrenceRules() && following.hasAlarms()) {
            LocalNotificationScheduler::Current()->AddNewLocalNotifications(following);
        }
        // One refresh serves both sides of the split: the shortened series loses reminders past
        // its new end, and a new series gains its own.
        UpdateRecurrenceInstancesNotification();
    }
    return following.id();
}

void LocalCalendarData::DeleteEvent(const EventData& event) {
    if (!RepeatEventIdConverter::ExistRepeatID(event.idView())) {
        // The last event with the identifier goes, as the list's own delete would take it; found once, so
        // that the index can follow the removal in place.
        const std::vector<std::string>& ids = Ids();
        // The test runs before the decrement, so the body sees size - 1 down to 0 and an empty
        // list is skipped without wrapping.
        for (std::size_t i = ids.size(); i-- > 0;) {
            if (ids[i] == event.idView()) {
                m_EventList.events.erase(m_EventList.events.begin() + static_cast<std::ptrdiff_t>(i));
                IndexRemoved(i);
                // Leaving at once is required, because IndexRemoved has just erased an element of
                // the vector that ids refers to.
                break;
            }
        }
        LocalNotificationScheduler::Current()->DeleteLocalNotifications(event);
        return;
    }
    EndSeriesBefore(RepeatEventIdConverter::RemoveRepeatID(event.idView()), event);
    if (event.hasAlarms()) {
        UpdateRecurrenceInstancesNotification();
    }
}

// The argument must not be the stored vector itself: pending holds views of its identifiers while
// stored events are moved and erased.
void LocalCalendarData::DeleteEvents(const std::vector<EventData>& events) {
    // Occurrences of series end their series one by one; each plain event takes the last stored event with
    // its identifier, as a single delete does, all found in one walk from the end and removed in one pass.
    std::vector<std::string_view> pending;
    for (const EventData& event : events) {
        if (RepeatEventIdConverter::ExistRepeatID(event.idView())) {
            DeleteEvent(event);
        } else {
            // A repeated identifier takes the next stored event with it, as a second single delete would.
            pending.push_back(event.idView());
        }
    }
    std::vector<EventData>& stored = m_EventList.events;
    const std::vector<std::string>& ids = Ids();
    std::vector<std::size_t> positions; // descending
    // With stored identifiers A, B, A, C and a request for A, A, C, the walk collects positions 3,
    // 2, 0. The search ends as soon as nothing is pending.
    for (std::size_t i = ids.size(); i-- > 0 && !pending.empty();) {
        const auto found = std::find(pending.begin(), pending.end(), std::string_view(ids[i]));
        if (found != pending.end()) {
            positions.push_back(i);
            pending.erase(found);
        }
    }
    if (!positions.empty()) {
        // Events ahead of the lowest dropped position stay where they are, so the pass starts
        // there. For positions 3, 2, 0 in a list of four, read skips 0, moves 1 to 0, skips 2 and
        // 3, and write ends at 1, the new size.
        std::size_t write = positions.back();
        std::size_t next = positions.size() - 1; // the next position to drop, counting from the back
        for (std::size_t read = positions.back(); read < stored.size(); ++read) {
            if (next < positions.size() && read == positions[next]) {
                // The size serves as the mark for no position left, since an unsigned index cannot
                // go below zero.
                next = next == 0 ? positions.size() : next - 1;
                continue;
            }
            if (write != read) {
                stored[write] = std::move(stored[read]);
            }
            ++write;
        }
        stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(write), stored.end());
        // Highest first, so that each position still names the event it named before the removal.
        for (const std::size_t position : positions) {
            IndexRemoved(position);
        }
    }
    // Occurrences are passed over because DeleteEvent has already refreshed the reminders of their
    // series.
    for (const EventData& event : events) {
        if (!RepeatEventIdConverter::ExistRepeatID(event.idView())) {
            LocalNotificationScheduler::Current()->DeleteLocalNotifications(event);
        }
    }
}

std::vector<EventData> LocalCalendarData::GetAllRecurrenceEventsWithNotification() const {
    std::vector<EventData> result;
    for (const EventData& event : m_EventList.events) {
        if (event.hasRecurrenceRules() && event.hasAlarms()) {
            result.push_back(event);
        }
    }
    return result;
}

// Nothing past the window is scheduled, so later occurrences get their reminders from a call made
// on a later day.
void LocalCalendarData::UpdateRecurrenceInstancesNotification() const {
    const auto scheduler = LocalNotificationScheduler::Current();
    const DateTime today = Talvorn::Platform::Clock::Current()->Today();
    const DateTime until = today.AddMonths(2);
    for (const EventData& event : GetAllRecurrenceEventsWithNotification()) {
        // A series with no occurrence left in the window is still passed on, with an empty list,
        // so that its old reminders are withdrawn.
        scheduler->ReplaceLocalNotifications(event, event.GetInstances(today, until, false));
    }
}

// Comparing the JSON limits equality to the revision, the calendars and the events; two objects
// that differ only in which caches are built are equal. Both sides are serialized in full, so the
// cost grows with the store.
bool LocalCalendarData::operator==(const LocalCalendarData& other) const {
    return Marrowgate::Json::Serialize(*this) == Marrowgate::Json::Serialize(other);
}

void LocalCalendarData::ReadJson(Marrowgate::Json::Value json) {
    Marrowgate::Json::ReadFields(json, *this);
    // The fields were filled in directly, past the operations that maintain the caches.
    Changed();
}

} // namespace Marrowgate::Data
