#pragma once

// Side data per event identifier (own colour, shift marker, holiday marker, pay amount), for local and
// device events alike. Stored in the per-device data record under "m_EventAdditionalDataLinker" as two
// parallel lists, {"m_EventIds": [...], "m_AdditionalDatas": [...]}, written from the map in its order;
// reading rebuilds the map from the lists by index, up to the length of the shorter list (a repeated
// identifier keeps its first place and takes the later value).
//
// The map keeps insertion order (what the lists are written in), so a file read and written again is
// byte-identical. Every caller that changes the linker saves the per-device data file afterwards.

#include "calendar/EventAdditionalData.h"

#include "json/Json.h"
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Marrowgate::Data {

class EventAdditionalDataLinker {
public:
    using Entry = std::pair<std::string, EventAdditionalData>;

    EventAdditionalDataLinker() = default;
    // A copy points its index at its own entries.
    EventAdditionalDataLinker(const EventAdditionalDataLinker& other);
    EventAdditionalDataLinker& operator=(const EventAdditionalDataLinker& other);
    EventAdditionalDataLinker(EventAdditionalDataLinker&&) noexcept = default;
    EventAdditionalDataLinker& operator=(EventAdditionalDataLinker&&) noexcept = default;

    // Applies the map to the entry of `eventId`, creating a default entry first when there is none.
    void SetData(const std::string& eventId, const EventAdditionalData::DataMap& map);
    // The entry, or nullptr. The pointer is valid until the next change of the linker.
    const EventAdditionalData* GetData(std::string_view eventId) const;
    EventAdditionalData* GetData(std::string_view eventId);
    // The existing entry, or a new default one.
    EventAdditionalData& AddNewData(const std::string& eventId);

    // The entry's own colour; COLOR_ID_NULL without an entry or when it uses the calendar colour.
    int GetEventColor(std::string_view eventId) const;
    bool IsShiftEvent(std::string_view eventId) const;
    // Both a shift and a holiday.
    bool IsHolidayShift(std::string_view eventId) const;
    std::optional<SalaryAmount> GetSalaryAmount(std::string_view eventId) const;

    // Moves the entry to a new identifier (an event moved between the local and a device calendar). Nothing
    // happens without an entry; an entry already under `newId` is replaced.
    void ChangeEventId(const std::string& oldId, const std::string& newId);
    // A copy of the source's entry under `newId`, when the source has one and `newId` has none.
    void AddCopiedData(const std::string& sourceId, const std::string& newId);
    bool DeleteData(std::string_view eventId);
    // The entries of all these identifiers, in one pass; returns how many there were.
    std::size_t DeleteData(const std::vector<std::string>& eventIds);

    std::size_t Count() const { return m_Entries.size(); }
    // In map order.
    const std::list<Entry>& Entries() const { return m_Entries; }

    bool operator==(const EventAdditionalDataLinker& other) const { return m_Entries == other.m_Entries; }

    void WriteJson(Marrowgate::Json::Writer& writer) const;
    void ReadJson(Marrowgate::Json::Value json);

private:
    const Entry* Find(std::string_view eventId) const;
    void RebuildIndex();

    // Hashes identifiers given as any string type, so that a lookup by string_view (every event query
    // asks whether its events are shifts) builds no temporary std::string.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const noexcept {
            return std::hash<std::string_view>{}(id);
        }
    };

    // A list, so that deleting one entry (erasing a shift) neither moves nor renumbers the others.
    std::list<Entry> m_Entries;
    std::unordered_map<std::string, std::list<Entry>::iterator, IdHash, std::equal_to<>> m_Index;
};

} // namespace Marrowgate::Data
