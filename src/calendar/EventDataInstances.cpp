#include "base/SecureRandom.h"
#include "calendar/EventData.h"
#include "calendar/RecurrenceExpander.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/TimeText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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
    RecurrenceExpander::Expand(m_Period, *rule, recurrenceLastDay(), start, end, by_start, occurrences);
    // Grow geometrically: callers append the occurrences of many events to one list, and an exact reserve
    // per event would move the whole list every time.
    if (const std::size_t needed = out.size() + occurrences.size(); needed > out.capacity()) {
        out.reserve(std::max(needed, out.capacity() * 2));
    }
    // The suffix bytes of all occurrences in one draw.
    thread_local std::vector<std::uint8_t> randomBytes;
    constexpr std::size_t perId = Marrowgate::Util::RepeatEventIdConverter::RandomBytesPerID;
    randomBytes.resize(occurrences.size() * perId);
    Talvorn::Base::SecureRandom::Fill(randomBytes);
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        out.push_back(MakeInstance(occurrences[i].period, randomBytes.data() + i * perId));
    }
}

EventData EventData::MakeInstance(const Period& occurrence) const {
    std::array<std::uint8_t, Marrowgate::Util::RepeatEventIdConverter::RandomBytesPerID> bytes{};
    if (!Period::Equal(occurrence, m_Period)) {
        Talvorn::Base::SecureRandom::Fill(bytes);
    }
    return MakeInstance(occurrence, bytes.data());
}

EventData EventData::MakeInstance(const Period& occurrence, const std::uint8_t* randomBytes) const {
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
        using Marrowgate::Util::RepeatEventIdConverter;
        const std::string_view base = _id.view();
        if (char buffer[64]; base.size() + RepeatEventIdConverter::SuffixLength <= sizeof(buffer) &&
                             !RepeatEventIdConverter::ExistRepeatID(base)) {
            // Built on the stack: identifiers are short, and a std::string per occurrence would allocate.
            std::memcpy(buffer, base.data(), base.size());
            RepeatEventIdConverter::WriteSuffix(randomBytes, buffer + base.size());
            instance._id.Assign(std::string_view(buffer, base.size() + RepeatEventIdConverter::SuffixLength));
        } else {
            thread_local std::string id;
            instance._id.Assign(RepeatEventIdConverter::AddRepeatID(base, randomBytes, id));
        }
    }
    return instance;
}

} // namespace Marrowgate::Data
