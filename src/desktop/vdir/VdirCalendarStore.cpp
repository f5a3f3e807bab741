/*
 * Answers calendar requests over a folder tree, with events coming in and going out as JSON. A
 * write parses its JSON first, then takes the lock, resolves the calendar to a writable folder and
 * hands both to a VdirWriter made for that one call. Event queries go to the one long-lived
 * VdirReader, which the writers share, so the lock covers every use of it. Queries on an unusable
 * root give empty lists, while writes throw VdirError.
 */
#include "desktop/vdir/VdirCalendarStore.h"

#include "base/Log.h"
#include "calendar/CalendarList.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "desktop/vdir/VdirCalendarFolder.h"
#include "desktop/vdir/VdirError.h"
#include "desktop/vdir/VdirIcal.h"
#include "desktop/vdir/VdirReader.h"
#include "desktop/vdir/VdirWatcher.h"
#include "desktop/vdir/VdirWriter.h"

#include "json/Json.h"
#include <optional>
#include <unistd.h>

namespace Talvorn::Platform::Desktop {

using Marrowgate::Data::EventData;

namespace {

constexpr std::string_view kCallbackRequestEntityComplete = "EK_Callback_RequestEntityComplete";
constexpr std::string_view kCallbackEventStoreChanged = "EK_Callback_EventStoreChanged";

// Turns JSON errors into VdirError, so callers of the write methods have one exception type to
// handle. It touches no shared state and therefore runs before the lock is taken.
EventData ParseEvent(const std::string& json) {
    std::optional<EventData> event;
    try {
        event = Marrowgate::Json::Deserialize<EventData>(json);
    } catch (const Marrowgate::Json::JsonError& error) {
        throw VdirError(std::string("malformed event JSON: ") + error.what());
    }
    if (!event) {
        throw VdirError("the event JSON is null");
    }
    // Later steps can rely on both ends of the period being set.
    if (event->period().IsStartNull() || event->period().IsEndNull()) {
        throw VdirError("the event has no readable start and end: " + event->description());
    }
    return *event;
}

} // namespace

VdirCalendarStore::VdirCalendarStore(std::filesystem::path root, Callback callback)
    : m_Root(std::move(root)), m_Callback(std::move(callback)), m_Reader(std::make_unique<VdirReader>()) {
    VdirIcal::QuietErrors();
}

// Defined here because the header only forward-declares the reader and watcher, and unique_ptr
// needs the complete types to delete them. The watcher's callback captures `this`, so watching is
// stopped before the members go.
VdirCalendarStore::~VdirCalendarStore() {
    StopWatching();
}

void VdirCalendarStore::Notify(std::string_view method, std::string_view text) const {
    if (m_Callback) {
        m_Callback(method, text);
    }
}

int VdirCalendarStore::GetPermissionStatus() const {
    if (m_Root.empty()) {
        return StatusNotDecided;
    }
    std::error_code error;
    // The error_code overload reports a missing or unreachable root as false instead of throwing.
    // X_OK is needed as well, since entries of a folder cannot be reached without search
    // permission.
    if (std::filesystem::is_directory(m_Root, error) && ::access(m_Root.c_str(), R_OK | W_OK | X_OK) == 0) {
        return StatusOk;
    }
    return StatusRejected;
}

void VdirCalendarStore::RequestPermissions() {
    int status = GetPermissionStatus();
    if (status != StatusOk) {
        Base::Log::Warning("[VdirCalendarStore.RequestPermissions] the calendar folder is not usable: " +
                           (m_Root.empty() ? std::string("none configured") : m_Root.string()));
    }
    Notify(kCallbackRequestEntityComplete, status == StatusOk ? "granted" : "denied");
}

bool VdirCalendarStore::StartWatching() {
    if (GetPermissionStatus() != StatusOk) {
        return false;
    }
    // The watcher is made once and kept after StopWatching, so a later call starts the same object
    // again.
    if (!m_Watcher) {
        m_Watcher = std::make_unique<VdirWatcher>(m_Root, [this] { Notify(kCallbackEventStoreChanged, ""); });
    }
    return m_Watcher->Start();
}

void VdirCalendarStore::StopWatching() {
    if (m_Watcher) {
        m_Watcher->Stop();
    }
}

// Takes no lock because it reads only the root and the folders, never the shared reader.
std::string VdirCalendarStore::GetCalendarsJson(bool onlyHolidays) {
    std::vector<Marrowgate::Data::CalendarData> calendars;
    if (GetPermissionStatus() == StatusOk) {
        for (const VdirCalendarFolder& folder : VdirCalendarFolder::List(m_Root)) {
            if (!onlyHolidays || folder.holiday) {
                calendars.push_back(folder.ToCalendarData());
            }
        }
    }
    return Marrowgate::Json::Serialize(Marrowgate::Data::CalendarList(std::move(calendars)));
}

// Checks the root, then the identifier, then write access, so the error names the first obstacle.
VdirCalendarFolder VdirCalendarStore::RequireCalendar(std::string_view id, bool forWriting) const {
    if (GetPermissionStatus() != StatusOk) {
        throw VdirError("no usable calendar folder");
    }
    std::optional<VdirCalendarFolder> folder = VdirCalendarFolder::Find(m_Root, id);
    if (!folder) {
        throw VdirError("unknown calendar: " + std::string(id));
    }
    if (forWriting && folder->readOnly) {
        throw VdirError("the calendar is read-only: " + folder->title);
    }
    return std::move(*folder);
}

std::string VdirCalendarStore::GetEventsJson(int sy, int sm, int sd, int ey, int em, int ed,
                                             const std::string& calendar_ids_csv) {
    // The month is checked before DaysInMonth is asked about it. For example, 2023-02-29 passes
    // the month test but fails on 29 > 28.
    auto validDay = [](int y, int m, int d) {
        return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= CivilCalendar::DaysInMonth(y, m);
    };
    if (!validDay(sy, sm, sd) || !validDay(ey, em, ed)) {
        throw VdirError("invalid range of days");
    }
    int64_t firstDay = CivilCalendar::DayNumber(sy, sm, sd);
    int64_t lastDay = CivilCalendar::DayNumber(ey, em, ed);
    Marrowgate::Data::EventList list;
    // Both ends are inclusive, so equal days ask for one day. A reversed range, such as 10 March
    // to 9 March, gives an empty list and no error. The lock ends with this block, and serializing
    // works on the local list.
    if (GetPermissionStatus() == StatusOk && firstDay <= lastDay) {
        std::lock_guard lock(m_Lock);
        list.events = m_Reader->Events(VdirCalendarFolder::List(m_Root), calendar_ids_csv, firstDay, lastDay);
    }
    return Marrowgate::Json::Serialize(list);
}

std::string VdirCalendarStore::SaveNewEvent(const std::string& json) {
    EventData event = ParseEvent(json);
    std::lock_guard lock(m_Lock);
    VdirCalendarFolder folder = RequireCalendar(event.calendarID(), true);
    return VdirWriter(*m_Reader, m_Watcher.get()).SaveNewEvent(folder, event);
}

void VdirCalendarStore::SaveModifiedEvent(const std::string& oldJson, const std::string& newJson,
                                          bool alsoFuture) {
    EventData previous = ParseEvent(oldJson);
    EventData modified = ParseEvent(newJson);
    std::lock_guard lock(m_Lock);
    VdirCalendarFolder source = RequireCalendar(previous.calendarID(), true);
    // An empty calendar identifier in the new event means it stays where it is. Otherwise a
    // different target must be writable too, and both folders are resolved before the writer
    // changes anything.
    VdirCalendarFolder target = modified.calendarID().empty() || modified.calendarID() == source.id
                                    ? source
                                    : RequireCalendar(modified.calendarID(), true);
    VdirWriter(*m_Reader, m_Watcher.get()).SaveModifiedEvent(source, target, previous, modified, alsoFuture);
}

void VdirCalendarStore::DeleteEvent(const std::string& json, bool alsoFuture) {
    EventData event = ParseEvent(json);
    std::lock_guard lock(m_Lock);
    VdirCalendarFolder folder = RequireCalendar(event.calendarID(), true);
    // The watcher pointer is null if watching was never started.
    VdirWriter(*m_Reader, m_Watcher.get()).DeleteEvent(folder, event, alsoFuture);
}

std::vector<VdirSkippedFile> VdirCalendarStore::SkippedFiles() {
    std::lock_guard lock(m_Lock);
    return m_Reader->SkippedFiles();
}

} // namespace Talvorn::Platform::Desktop
