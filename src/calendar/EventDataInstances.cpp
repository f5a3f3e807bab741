#include "calendar/EventData.h"
#include "calendar/RecurrenceExpander.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/TimeText.h"

#include <algorithm>

namespace Marrowgate::Data {

std::optional<Period> EventData::GetPeriodByReccurenceRule(const RecurrenceRule& rule, int64_t index) const {
    return RecurrenceExpander::GetOccurrence(m_Period, rule, index);
}

std::vector<EventData> EventData::GetInstances(DateTime start, DateTime end, bool by_start) const {
    std::vector<EventData> result;
    AppendInstances(start, end, by_start, result);
    return result;
}

void EventData::AppendInstances(DateTime start, DateTime end, bool by_start,
                                std::vector<EventData>& out) const {
    const RecurrenceRule* rule = recurrenceRule();
    if (rule == nullptr) {
        return;
    }
    thread_local std::vector<Occurrence> occurrences;
    occurrences.clear();
    RecurrenceExpander::Expand(m_Period, *rule, start, end, by_start, occurrences);
    // Grow geometrically: callers append the occurrences of many events to one list, and an exact reserve
    // per event would move the whole list every time.
    if (const std::size_t needed = out.size() + occurrences.size(); needed > out.capacity()) {
        out.reserve(std::max(needed, out.capacity() * 2));
    }
    for (const Occurrence& occurrence : occurrences) {
        out.push_back(MakeInstance(occurrence.period));
    }
}

EventData EventData::MakeInstance(const Period& occurrence) const {
    // Field by field: the shared fields are one shared pointer, and only the identifier, the texts and the
    // period are the occurrence's own.
    EventData instance(NoPeriod{});
    const Period& p = occurrence;
    char buffer[TimeText::MaxLength];
    instance._start.Assign(
        TimeText::FormatInto(buffer, p.startYear, p.startMonth, p.startDay, p.startHour, p.startMinutes));
    instance._end.Assign(
        TimeText::FormatInto(buffer, p.endYear, p.endMonth, p.endDay, p.endHour, p.endMinutes));
    instance._wholeday = _wholeday;
    instance.m_Shared = m_Shared;
    instance.m_Period = p;
    // Only the event's own period stands for the event itself.
    if (Period::Equal(p, m_Period)) {
        instance._id = _id;
    } else {
        // Built in a reused buffer: a fresh std::string per occurrence would allocate.
        thread_local std::string id;
        instance._id.Assign(Marrowgate::Util::RepeatEventIdConverter::AddRandomRepeatID(_id.view(), id));
    }
    return instance;
}

} // namespace Marrowgate::Data
