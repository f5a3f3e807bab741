#pragma once

// What a tap on a shift template does to the stored data: a stamp copies the template event onto a day
// (an end earlier than the start runs into the next day), writes the workplace and break into the
// location text, stores the event and then the side data that marks it as a shift (colour, day off, a
// copy of the pay amount). An erase deletes the shift events of a day (in the one-day style only those
// that start on it), each event before its side data. The results say what changed, or why nothing did;
// nothing here draws or asks the user.

#include "calendar/EventAdditionalData.h"
#include "calendar/EventData.h"
#include "platform/DateTime.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {
class Shift;
}

namespace Marrowgate::MonthCalendar {

// Where stamps go: the device calendar bridge and the central store in the app, a fake in tests.
class IShiftStampStore {
public:
    virtual ~IShiftStampStore() = default;
    // The new event's identifier; empty when nothing was written. May throw when a write fails.
    virtual std::string SaveNewEvent(const Data::EventData& event) = 0;
    // This occurrence only. May throw.
    virtual void DeleteEvent(const Data::EventData& event) = 0;
    // These occurrences, in order; `deleted` counts those gone, so that after a throw it tells how many from
    // the front were deleted.
    virtual void DeleteEvents(const std::vector<Data::EventData>& events, std::size_t& deleted) {
        for (const Data::EventData& event : events) {
            DeleteEvent(event);
            ++deleted;
        }
    }
    // The shown events touching the day.
    virtual std::vector<Data::EventData> GetEventsOneDay(Talvorn::Platform::DateTime date) = 0;
    virtual bool IsShiftEvent(const Data::EventData& event) const = 0;
    virtual void SetSideData(const std::string& eventId, const Data::EventAdditionalData::DataMap& map) = 0;
    virtual void DeleteSideData(const std::string& eventId) = 0;
    virtual void DeleteSideDataOfAll(const std::vector<std::string>& eventIds) {
        for (const std::string& id : eventIds) {
            DeleteSideData(id);
        }
    }
    // Schedules the write of the file the side data lives in.
    virtual void SaveSideData() = 0;
    // A shift shows on its start day only.
    virtual bool DisplayShiftOneDay() const = 0;
};

// The running app's store.
class DeviceShiftStampStore : public IShiftStampStore {
public:
    std::string SaveNewEvent(const Data::EventData& event) override;
    void DeleteEvent(const Data::EventData& event) override;
    void DeleteEvents(const std::vector<Data::EventData>& events, std::size_t& deleted) override;
    std::vector<Data::EventData> GetEventsOneDay(Talvorn::Platform::DateTime date) override;
    bool IsShiftEvent(const Data::EventData& event) const override;
    void SetSideData(const std::string& eventId, const Data::EventAdditionalData::DataMap& map) override;
    void DeleteSideData(const std::string& eventId) override;
    void DeleteSideDataOfAll(const std::vector<std::string>& eventIds) override;
    void SaveSideData() override;
    bool DisplayShiftOneDay() const override;
};

struct StampResult {
    enum class Outcome {
        Stored,  // the stamp is stored (events: the new event)
        Erased,  // shifts were deleted (events: those deleted)
        Nothing, // an erase found no shift
        Refused, // nothing written: the template cannot be stamped, or the store wrote nothing
        Failed,  // a write threw; what was done before it stays (events)
    };
    Outcome outcome = Outcome::Nothing;
    std::vector<Data::EventData> events;
    // For Refused and Failed: the text key of the reason, and for Failed the error's own words.
    std::string reasonKey;
    std::string detail;

    bool Succeeded() const { return outcome == Outcome::Stored || outcome == Outcome::Erased; }
};

class ShiftStamper {
public:
    // Text keys of the reasons a stamp is refused or fails.
    static constexpr std::string_view kNotWrittenKey = "STAMP_NOT_WRITTEN";
    static constexpr std::string_view kBadWorkplaceKey = "STAMP_WORKPLACE_NAME_INVALID";
    static constexpr std::string_view kWriteFailedKey = "STAMP_WRITE_FAILED";

    explicit ShiftStamper(std::shared_ptr<IShiftStampStore> store);

    // The template's workplace name as the shift carries it (its location, without a break part).
    static std::string WorkplaceName(const Data::Shift& shift);
    // A name that would break the "<name>;BT=<minutes>;" location text when read back.
    static bool IsWritableWorkplaceName(std::string_view name);
    // The event a stamp of `shift` on `date` stores, before it has an identifier.
    static Data::EventData MakeStampEvent(const Data::Shift& shift, Talvorn::Platform::DateTime date);
    static Data::EventAdditionalData::DataMap MakeSideData(const Data::Shift& shift);

    StampResult Stamp(const Data::Shift& shift, Talvorn::Platform::DateTime date);
    StampResult Erase(Talvorn::Platform::DateTime date);

    IShiftStampStore& Store() const { return *m_Store; }

private:
    std::shared_ptr<IShiftStampStore> m_Store;
};

} // namespace Marrowgate::MonthCalendar
