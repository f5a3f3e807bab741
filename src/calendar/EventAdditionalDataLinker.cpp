/*
 * Keeps one EventAdditionalData per event identifier in a list, with a hash index from identifier
 * to list iterator for lookups. Reads go through Find and the const GetData. New entries are added
 * by AddNewData and removed by the single-identifier DeleteData, which keep list and index in
 * step; copying refills the index through RebuildIndex. WriteJson turns the list into two parallel
 * arrays, and ReadJson joins them again by position.
 */
#include "calendar/EventAdditionalDataLinker.h"

#include "color/ColorConstant.h"

#include <algorithm>
#include <iterator>

namespace Marrowgate::Data {

namespace {

constexpr std::string_view kEventIdsKey = "m_EventIds";
constexpr std::string_view kAdditionalDatasKey = "m_AdditionalDatas";

} // namespace

// Only the entries are copied: the other object's index holds iterators into its own list, so this
// one has to be built afresh.
EventAdditionalDataLinker::EventAdditionalDataLinker(const EventAdditionalDataLinker& other)
    : m_Entries(other.m_Entries) {
    RebuildIndex();
}

EventAdditionalDataLinker& EventAdditionalDataLinker::operator=(const EventAdditionalDataLinker& other) {
    if (this != &other) {
        m_Entries = other.m_Entries;
        RebuildIndex();
    }
    return *this;
}

void EventAdditionalDataLinker::RebuildIndex() {
    m_Index.clear();
    m_Index.reserve(m_Entries.size());
    // Identifiers are unique in the list because AddNewData looks before it appends, so each
    // emplace inserts.
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
        m_Index.emplace(it->first, it);
    }
}

const EventAdditionalDataLinker::Entry* EventAdditionalDataLinker::Find(std::string_view eventId) const {
    const auto it = m_Index.find(eventId);
    return it == m_Index.end() ? nullptr : &*it->second;
}

void EventAdditionalDataLinker::SetData(const std::string& eventId, const EventAdditionalData::DataMap& map) {
    EventAdditionalData data;
    if (const EventAdditionalData* existing = GetData(eventId)) {
        // The change is made on a copy and stored only once the map has been applied, so existing
        // data also survives a throw unchanged.
        data = *existing;
    }
    data.SetData(map); // may throw: then nothing has been added
    AddNewData(eventId) = data;
}

const EventAdditionalData* EventAdditionalDataLinker::GetData(std::string_view eventId) const {
    const Entry* entry = Find(eventId);
    return entry == nullptr ? nullptr : &entry->second;
}

EventAdditionalData* EventAdditionalDataLinker::GetData(std::string_view eventId) {
    // Casting const away is sound because this overload runs only on a non-const linker, whose
    // entries are themselves non-const.
    return const_cast<EventAdditionalData*>(std::as_const(*this).GetData(eventId));
}

EventAdditionalData& EventAdditionalDataLinker::AddNewData(const std::string& eventId) {
    if (EventAdditionalData* existing = GetData(eventId)) {
        return *existing;
    }
    Entry& entry = m_Entries.emplace_back(eventId, EventAdditionalData());
    m_Index.emplace(eventId, std::prev(m_Entries.end()));
    return entry.second;
}

int EventAdditionalDataLinker::GetEventColor(std::string_view eventId) const {
    const EventAdditionalData* data = GetData(eventId);
    return data == nullptr ? ColorConstant::COLOR_ID_NULL : data->colorId();
}

bool EventAdditionalDataLinker::IsShiftEvent(std::string_view eventId) const {
    const EventAdditionalData* data = GetData(eventId);
    return data != nullptr && data->isShiftEvent();
}

bool EventAdditionalDataLinker::IsHolidayShift(std::string_view eventId) const {
    const EventAdditionalData* data = GetData(eventId);
    // A holiday marker on an entry that is not a shift gives false.
    return data != nullptr && data->isShiftEvent() && data->isHolidayShift();
}

std::optional<SalaryAmount> EventAdditionalDataLinker::GetSalaryAmount(std::string_view eventId) const {
    const EventAdditionalData* data = GetData(eventId);
    if (data == nullptr) {
        return std::nullopt;
    }
    return data->salaryAmount();
}

void EventAdditionalDataLinker::ChangeEventId(const std::string& oldId, const std::string& newId) {
    if (oldId == newId) {
        return;
    }
    const EventAdditionalData* source = GetData(oldId);
    if (source == nullptr) {
        return;
    }
    // Copied before the delete, because source points into the entry that DeleteData destroys. The
    // data then goes to the end of the list, or into the place of an existing newId: renaming A to
    // D turns A, B, C into B, C, D.
    const EventAdditionalData moved = *source;
    DeleteData(oldId);
    AddNewData(newId) = moved;
}

void EventAdditionalDataLinker::AddCopiedData(const std::string& sourceId, const std::string& newId) {
    const EventAdditionalData* source = GetData(sourceId);
    if (source == nullptr || GetData(newId) != nullptr) {
        return;
    }
    const EventAdditionalData copy = *source;
    AddNewData(newId) = copy;
}

bool EventAdditionalDataLinker::DeleteData(std::string_view eventId) {
    const auto it = m_Index.find(eventId);
    if (it == m_Index.end()) {
        return false;
    }
    // The list entry goes first, while the index still holds its iterator. The index is then
    // erased by iterator, so eventId is not read again even if it views the erased entry's own
    // identifier.
    m_Entries.erase(it->second);
    m_Index.erase(it);
    return true;
}

std::size_t EventAdditionalDataLinker::DeleteData(const std::vector<std::string>& eventIds) {
    std::size_t count = 0;
    for (const std::string& id : eventIds) {
        count += DeleteData(std::string_view(id)) ? 1 : 0;
    }
    return count;
}

void EventAdditionalDataLinker::WriteJson(Marrowgate::Json::Writer& writer) const {
    writer.BeginObject();
    writer.Key(kEventIdsKey);
    writer.BeginArray();
    for (const Entry& entry : m_Entries) {
        writer.String(entry.first);
    }
    writer.EndArray();
    writer.Key(kAdditionalDatasKey);
    writer.BeginArray();
    // Same list and same order as the loop above, so position i in both arrays belongs to one
    // event.
    for (const Entry& entry : m_Entries) {
        writer.Write(entry.second);
    }
    writer.EndArray();
    writer.EndObject();
}

void EventAdditionalDataLinker::ReadJson(Marrowgate::Json::Value json) {
    if (json.IsNull()) {
        return;
    }
    // Both arrays are read into locals before the old entries are cleared, so a throw while
    // reading leaves the linker as it was. A null value also changes nothing, while an object
    // lacking either array empties the linker.
    std::vector<std::string> ids;
    std::vector<EventAdditionalData> datas;
    if (const auto value = json.Find(kEventIdsKey)) {
        value->ReadInto(ids);
    }
    if (const auto value = json.Find(kAdditionalDatasKey)) {
        value->ReadInto(datas);
    }
    m_Entries.clear();
    m_Index.clear();
    // Three identifiers with two data records give two entries; the third identifier is dropped.
    const std::size_t count = std::min(ids.size(), datas.size());
    for (std::size_t i = 0; i < count; ++i) {
        AddNewData(ids[i]) = datas[i];
    }
}

} // namespace Marrowgate::Data
