/*
 * Turns a shift template into a stored event plus side data, and removes a day's shift events
 * again. Stamp checks the workplace name, builds the event, saves it and files the side data under
 * the identifier the save returned, so the event has to be written first. Erase goes from the
 * day's event list through one batch delete to the side data of the events that went. Both report
 * a std::exception from the event write as a Failed result. Storage is reached through m_Store,
 * which DeviceShiftStampStore implements over the device calendar manager and the local database.
 */
#include "app/ui/calendar/ShiftStamper.h"

#include "base/Log.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "salary/Shift.h"
#include "savedata/eSaveFile.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Marrowgate::MonthCalendar {

namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::DateTime;

// ----- DeviceShiftStampStore

std::string DeviceShiftStampStore::SaveNewEvent(const Data::EventData& event) {
    // Without a calendar manager the empty string tells Stamp that nothing was written, and Stamp
    // reports Refused.
    Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    return manager != nullptr ? manager->SaveNewEvent(event) : std::string();
}

void DeviceShiftStampStore::DeleteEvent(const Data::EventData& event) {
    if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        manager->DeleteEvent(event, false);
    }
}

void DeviceShiftStampStore::DeleteEvents(const std::vector<Data::EventData>& events, std::size_t& deleted) {
    if (Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance()) {
        manager->DeleteEvents(events, deleted);
    } else {
        // Without a manager the full count is reported, so a caller that cleans up by this count
        // treats the whole list as gone. GetEventsOneDay returns an empty list in the same state.
        deleted = events.size();
    }
}

std::vector<Data::EventData> DeviceShiftStampStore::GetEventsOneDay(DateTime date) {
    Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    // Erase then finds no shift and ends with Nothing rather than an error.
    if (manager == nullptr) {
        return {};
    }
    return manager->GetEventsOneDay(date).events;
}

bool DeviceShiftStampStore::IsShiftEvent(const Data::EventData& event) const {
    return Data::Util::IsShiftEvent(event);
}

void DeviceShiftStampStore::SetSideData(const std::string& eventId,
                                        const Data::EventAdditionalData::DataMap& map) {
    Data::Database::localData().eventAdditionalDataLinker().SetData(eventId, map);
}

void DeviceShiftStampStore::DeleteSideData(const std::string& eventId) {
    Data::Database::localData().eventAdditionalDataLinker().DeleteData(eventId);
}

// Hands over the whole list in one call instead of the interface's loop over DeleteSideData.
void DeviceShiftStampStore::DeleteSideDataOfAll(const std::vector<std::string>& eventIds) {
    Data::Database::localData().eventAdditionalDataLinker().DeleteData(eventIds);
}

void DeviceShiftStampStore::SaveSideData() {
    // The set and delete methods above do not call Save themselves, so a change to side data has
    // to be followed by this.
    Data::Database::Save(SaveData::eSaveFile::LocalData);
}

bool DeviceShiftStampStore::DisplayShiftOneDay() const {
    return Data::Database::applicationSetting().displayShiftOneDay();
}

// ----- ShiftStamper

ShiftStamper::ShiftStamper(std::shared_ptr<IShiftStampStore> store) : m_Store(std::move(store)) {}

std::string ShiftStamper::WorkplaceName(const Data::Shift& shift) {
    // A template normally holds the bare office name; one already in the stamped form gives its name part.
    const std::string& raw = shift.eventData.GetLocationRawData();
    // "Office;BT=60;" gives "Office", so stamping a template that already has a break part does
    // not put a second one behind the first.
    if (auto parsed = Data::EventData::ParseShiftLocation(raw)) {
        return std::string(*parsed);
    }
    return raw;
}

// Stamp passes the result of WorkplaceName, not the raw location, so the separators of an already
// stamped text do not count. "North;East" is rejected; an empty name passes.
bool ShiftStamper::IsWritableWorkplaceName(std::string_view name) {
    // The name is read back as the text before the first ";BT=", and the whole text must split into
    // three ";" parts; any ";" in the name breaks one or the other.
    return name.find(';') == std::string_view::npos;
}

// Works on a copy, so the template keeps its own date and location. A 22:00 to 06:00 template
// stamped on the 10th ends at 06:00 on the 11th.
Data::EventData ShiftStamper::MakeStampEvent(const Data::Shift& shift, DateTime date) {
    Data::EventData event = shift.eventData;
    // Moves the times to the day; an end earlier than the start falls on the next day.
    event.ChangeDate(date);
    event.SetLocation(WorkplaceName(shift), shift.breakTimeMinutes());
    return event;
}

// The break minutes are the same number MakeStampEvent writes into the location; change both
// places together or the two records disagree.
Data::EventAdditionalData::DataMap ShiftStamper::MakeSideData(const Data::Shift& shift) {
    using Data::EventAdditionalData;
    return {
        {EventAdditionalData::KEY_COLOR_ID, shift.eventColorID},
        {EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
        {EventAdditionalData::KEY_IS_HOLIDAY, shift.isHoliday()},
        {EventAdditionalData::KEY_BREAK_TIME_MINUTES, shift.breakTimeMinutes()},
        {EventAdditionalData::KEY_SALARY_AMOUNT, shift.salaryAmount()},
    };
}

StampResult ShiftStamper::Stamp(const Data::Shift& shift, DateTime date) {
    StampResult result;
    // Checked before the store is touched, so this refusal leaves nothing behind.
    if (!IsWritableWorkplaceName(WorkplaceName(shift))) {
        result.outcome = StampResult::Outcome::Refused;
        result.reasonKey = std::string(kBadWorkplaceKey);
        return result;
    }
    Data::EventData event = MakeStampEvent(shift, date);
    std::string id;
    try {
        id = m_Store->SaveNewEvent(event);
    } catch (const std::exception& error) {
        Log::Error(std::string("[ShiftStamper.Stamp] the event was not stored: ") + error.what());
        result.outcome = StampResult::Outcome::Failed;
        result.reasonKey = std::string(kWriteFailedKey);
        result.detail = error.what();
        return result;
    }
    if (id.empty()) {
        // Side data under no identifier would mark nothing (or, later, some other event).
        result.outcome = StampResult::Outcome::Refused;
        result.reasonKey = std::string(kNotWrittenKey);
        return result;
    }
    // The local copy gets its identifier here, so the event handed back in the result can be
    // matched with the stored one.
    event.SetId(id);
    try {
        m_Store->SetSideData(id, MakeSideData(shift));
    } catch (const std::exception& error) {
        // The event is stored; without its side data it shows as an ordinary event.
        Log::Error("[ShiftStamper.Stamp] the side data of " + id + " was not stored: " + error.what());
        result.outcome = StampResult::Outcome::Failed;
        result.reasonKey = std::string(kWriteFailedKey);
        result.detail = error.what();
        // The saved event is not rolled back; returning it lets the caller know that the day has
        // changed despite the failure.
        result.events.push_back(std::move(event));
        return result;
    }
    m_Store->SaveSideData();
    result.outcome = StampResult::Outcome::Stored;
    result.events.push_back(std::move(event));
    return result;
}

StampResult ShiftStamper::Erase(DateTime date) {
    StampResult result;
    // Read once, so the whole pass uses a single display style.
    const bool startDayOnly = m_Store->DisplayShiftOneDay();
    std::vector<Data::EventData> doomed;
    for (Data::EventData& event : m_Store->GetEventsOneDay(date)) {
        if (!m_Store->IsShiftEvent(event)) {
            continue;
        }
        // A night shift from the 9th to the 10th is left alone when the 10th is erased in the
        // one-day style, because it is shown on the 9th; in the other style it is deleted.
        if (startDayOnly && !event.IsEqualStartDate(date.Year(), date.Month(), date.Day())) {
            continue;
        }
        doomed.push_back(std::move(event));
    }
    // The day's shifts go together (one pass through the stored list); the side data of those gone follows.
    std::size_t deleted = 0;
    // The count is filled in through a reference and so survives a throw. With three shifts and a
    // failure on the second, it is 1: the first loses its side data and the second is named in the
    // log.
    try {
        m_Store->DeleteEvents(doomed, deleted);
    } catch (const std::exception& error) {
        // The side data stays with the events that are still there.
        deleted = std::min(deleted, doomed.size());
        const std::string id = deleted < doomed.size() ? doomed[deleted].id() : std::string("a shift");
        Log::Error("[ShiftStamper.Erase] " + id + " was not deleted: " + error.what());
        result.outcome = StampResult::Outcome::Failed;
        result.reasonKey = std::string(kWriteFailedKey);
        result.detail = error.what();
    }
    // Limits the count on the path without an exception too, since it bounds the indexing of
    // doomed below.
    deleted = std::min(deleted, doomed.size());
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < deleted; ++i) {
        // The identifier has to be read before the event is moved into the result.
        ids.push_back(doomed[i].id());
        result.events.push_back(std::move(doomed[i]));
    }
    if (!ids.empty()) {
        m_Store->DeleteSideDataOfAll(ids);
        m_Store->SaveSideData();
    }
    // Failed stands even when some shifts were deleted; the events list then tells which ones.
    if (result.outcome != StampResult::Outcome::Failed) {
        result.outcome = result.events.empty() ? StampResult::Outcome::Nothing : StampResult::Outcome::Erased;
    }
    return result;
}

} // namespace Marrowgate::MonthCalendar
