/*
 * Joins the app's own calendars and the device's into one set, and routes reading, saving and
 * deleting of events to the database or to the calendar plugin. Loading fills the calendar lists,
 * local ones first; lookups, display queries and routing then work from those lists. Device events
 * are read through a cache that is cleared when the app comes back or the device reports a change.
 * Access to the device depends on two settings and on the user's permission, so the permission is
 * checked before the calendars are loaded.
 */
#include "device/DeviceCalendarManager.h"

#include "base/Log.h"
#include "calendar/CalendarDirectory.h"
#include "calendar/EventColor.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "platform/TextSource.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/PluginFactory.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
#include "json/JsonError.h"
#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace Marrowgate::Data {

using Marrowgate::SaveData::eSaveFile;
namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::IGoogleCalendar;
using Talvorn::Platform::Plugins::Create;

namespace {

// Answers for the calendar directory while the manager lives.
class ManagerDirectory final : public ICalendarDirectory {
public:
    // Holds a reference that can be asked whether the manager still exists, because the directory
    // is shared and may outlive it. The getters then answer with the default local calendar.
    explicit ManagerDirectory(DeviceCalendarManager& manager)
        : m_Manager(Talvorn::Engine::Ref<DeviceCalendarManager>::From(manager)) {}

    CalendarData GetCalendar(std::string_view calendarId) const override {
        if (DeviceCalendarManager* manager = m_Manager.Get()) {
            return manager->GetCalendar(calendarId);
        }
        return CalendarData::CreateDefaultLocalCalendar();
    }
    Color GetCalendarColor(std::string_view calendarId) const override {
        if (DeviceCalendarManager* manager = m_Manager.Get()) {
            return manager->GetCalendarColor(calendarId);
        }
        const CalendarColor color = CalendarData::DEFAULT_LOCAL_CALENDAR_COLOR();
        return Color{color.r, color.g, color.b, color.a};
    }

private:
    Talvorn::Engine::Ref<DeviceCalendarManager> m_Manager;
};

// GetCalendar returns a reference, so its last resort has to be an object that lives on; a
// temporary would dangle.
const CalendarData& FallbackLocalCalendar() {
    static const CalendarData calendar = CalendarData::CreateDefaultLocalCalendar();
    return calendar;
}

} // namespace

// ----- Lifecycle

void DeviceCalendarManager::InitializeOnAwake() {
    // The manager keeps its own pointer as well, to recognise its directory again when it is
    // destroyed.
    m_Directory = std::make_shared<ManagerDirectory>(*this);
    CalendarDirectory::SetCurrent(m_Directory);
    // At app start the store loads later; the boot step reads the calendars then.
    if (Database::IsLoaded()) {
        CheckAndLoadCalendars();
    }
}

Talvorn::Engine::Step DeviceCalendarManager::Initialize(Boot::BootInitializeContext&) {
    if (!Database::IsLoaded()) {
        co_return;
    }
    // A failure on the device side must not stop the boot: it is logged and the app goes on with
    // its local calendars.
    try {
        CheckAndLoadCalendars();
    } catch (const std::exception& error) {
        Log::Error(std::string("[DeviceCalendarManager.Initialize] device calendars unavailable: ") +
                   error.what());
        LoadLocalCalendarsOnly();
    }
    co_return;
}

// The order matters. The check switches the device settings off when access is missing, and
// loading reads those settings; the other way round, loading would show the rejected alert.
void DeviceCalendarManager::CheckAndLoadCalendars() {
    CheckCalendarAuthorization();
    LoadCalendars();
}

void DeviceCalendarManager::FinalizeOnDestroy() {
    // Cleared only while it is still ours, so that a directory set by someone else in the meantime
    // stays in place.
    if (m_Directory && CalendarDirectory::Current() == m_Directory) {
        CalendarDirectory::SetCurrent(nullptr);
    }
    m_Directory.reset();
}

void DeviceCalendarManager::OnApplicationPause(bool paused) {
    // Acts only on the return to the app, and not before the store is loaded.
    if (paused || !Database::IsLoaded()) {
        return;
    }
    // Access may have been withdrawn while the app was away, and the device's calendars may have changed.
    CheckAndLoadCalendars();
    // Events cached before the pause may no longer match the device, so they are read again when
    // next needed.
    ClearEventCache();
}

// ----- Access

CalendarAuthorizationStatus DeviceCalendarManager::GetAuthorizationStatus() const {
    // The plugin is asked on every call and nothing is remembered, so a permission changed outside
    // the app shows at once.
    return CalendarAuthorizationStatusExtension::FromPluginStatus(
        Create<IGoogleCalendar>()->GetPermissionStatus());
}

// An undecided or unknown status does not count as rejected, so a request can still be made then.
bool DeviceCalendarManager::IsAuthorizationRejected() const {
    const CalendarAuthorizationStatus status = GetAuthorizationStatus();
    return status == CalendarAuthorizationStatus::REJECTED ||
           status == CalendarAuthorizationStatus::RESTRICTED;
}

// Asks for access and keeps the action until OnRequestEntityComplete brings the answer. After an
// earlier refusal no request is made: the action gets false at once and the alert is shown. The
// action may be empty.
void DeviceCalendarManager::StartRequestEntity(std::function<void(bool)> onComplete) {
    if (IsAuthorizationRejected()) {
        if (onComplete) {
            onComplete(false);
        }
        ShowRejectedAlert();
        return;
    }
    // The new action is stored before the request goes out, so an answer that arrives during the
    // call already finds it.
    std::function<void(bool)> superseded = std::exchange(m_OnRequestEntityComplete, std::move(onComplete));
    Create<IGoogleCalendar>()->RequestPermissions();
    // Only one action can wait. The one it replaces is told false, so its caller is not left
    // waiting for an answer.
    if (superseded) {
        superseded(false);
    }
}

void DeviceCalendarManager::OnRequestEntityComplete(std::string_view answer) {
    // Taken out first, so that the action may start another request.
    std::function<void(bool)> action = std::exchange(m_OnRequestEntityComplete, nullptr);
    if (action) {
        // Only the exact granted answer counts as consent; any other text means no.
        action(answer == GrantedAnswer);
    }
}

void DeviceCalendarManager::ShowRejectedAlert() const {
    using Talvorn::Platform::TextSource::GetLocalizedString;
    Create<IGoogleCalendar>()->ShowRejectedAlert(GetLocalizedString("EK_REJECTED_ALERT_TITLE_ANDROID"),
                                                 GetLocalizedString("EK_REJECTED_ALERT_MESSAGE_ANDROID"),
                                                 GetLocalizedString("EK_REJECTED_ALERT_BUTTON_TITLE"));
}

bool DeviceCalendarManager::CheckAuthorizedAndShowError() const {
    const bool authorized = IsAuthorized();
    if (!authorized) {
        ShowRejectedAlert();
    }
    return authorized;
}

void DeviceCalendarManager::CheckCalendarAuthorization() {
    ApplicationSetting& setting = Database::applicationSetting();
    // Holidays are read from the device too, so both settings fall together when access is
    // missing. The settings are saved only when there was something to switch off.
    if ((setting.useDeviceCalendar() || setting.displayHolidays()) && !IsAuthorized()) {
        setting.SetUseDeviceCalendar(false);
        setting.SetDisplayHolidays(false);
        Database::Save(eSaveFile::ApplicationSetting);
    }
}

// ----- Calendars

bool DeviceCalendarManager::IsDeviceSideOn() const {
    const ApplicationSetting& setting = Database::applicationSetting();
    return setting.useDeviceCalendar() || setting.displayHolidays();
}

// Shows the rejected alert as a side effect when the settings want the device but access is
// missing. Code that runs without the user asking for anything tests IsAuthorized itself instead.
bool DeviceCalendarManager::CanReadDevice() const {
    if (!IsDeviceSideOn()) {
        return false;
    }
    if (!IsAuthorized()) {
        ShowRejectedAlert();
        return false;
    }
    return true;
}

// Each list holds its own copy: a calendar goes into the full list, into the local or the device
// list, and also into the modifiable list when it allows changes.
void DeviceCalendarManager::AddCalendar(const CalendarData& calendar, bool local) {
    m_AllCalendars.push_back(calendar);
    (local ? m_LocalCalendars : m_DeviceCalendars).push_back(calendar);
    if (calendar.allowModification()) {
        m_ModifiableCalendars.push_back(calendar);
    }
}

// Empties the four lists before filling them, so loading again makes no duplicates. References
// handed out by GetCalendar are no longer valid after this.
void DeviceCalendarManager::LoadLocalCalendarsOnly() {
    m_AllCalendars.clear();
    m_LocalCalendars.clear();
    m_DeviceCalendars.clear();
    m_ModifiableCalendars.clear();
    for (const CalendarData& calendar : Database::localCalendarData().GetLocalCalendars().calendars) {
        AddCalendar(calendar, true);
    }
}

void DeviceCalendarManager::LoadCalendars() {
    // The local calendars are in place before the device is asked, so they remain usable on each
    // early return below.
    LoadLocalCalendarsOnly();
    if (!CanReadDevice()) {
        return;
    }
    // CanReadDevice has made sure that at least one of the two settings is on, so if device
    // calendars are off, it is the holidays that are wanted.
    const bool onlyHolidays = !Database::applicationSetting().useDeviceCalendar();
    const std::string json = Create<IGoogleCalendar>()->GetCalendarsJson(onlyHolidays);
    std::optional<CalendarList> list;
    // Text that is not a calendar list is logged and costs only the device calendars. Other
    // exceptions go up to the caller.
    try {
        list = Json::Deserialize<CalendarList>(json);
    } catch (const Json::JsonError& error) {
        Log::Error(std::string("[DeviceCalendarManager.LoadCalendars] not a calendar list: ") + error.what());
        return;
    }
    if (!list) {
        return;
    }
    for (const CalendarData& calendar : list->calendars) {
        // An entry posing as a local calendar (or without identifier) would take over the routing of
        // local events; the device has no business naming one.
        if (calendar.id().empty() || calendar.isLocal()) {
            Log::Warning("[DeviceCalendarManager.LoadCalendars] device calendar ignored: \"" + calendar.id() +
                         "\"");
            continue;
        }
        AddCalendar(calendar, false);
    }
}

// Returns copies in the order of the given list, so the result stays valid even if the calendars
// are loaded again.
std::vector<CalendarData> DeviceCalendarManager::Visible(const std::vector<CalendarData>& calendars) const {
    const CalendarDisplaySetting& display = Database::applicationSetting().calendarDisplaySetting();
    std::vector<CalendarData> visible;
    for (const CalendarData& calendar : calendars) {
        if (display.GetVisible(calendar.id())) {
            visible.push_back(calendar);
        }
    }
    return visible;
}

std::vector<CalendarData> DeviceCalendarManager::GetVisibleLocalCalendars() const {
    return Visible(m_LocalCalendars);
}

std::vector<CalendarData> DeviceCalendarManager::GetVisibleDeviceCalendars() const {
    return Visible(m_DeviceCalendars);
}

// Always gives a calendar: the one asked for, otherwise the first local one, otherwise the
// built-in default. An event whose calendar has vanished is therefore handled like one of the
// first local calendar. The reference holds until the next load.
const CalendarData& DeviceCalendarManager::GetCalendar(std::string_view calendarId) const {
    for (const CalendarData& calendar : m_AllCalendars) {
        if (calendar.id() == calendarId) {
            return calendar;
        }
    }
    return m_LocalCalendars.empty() ? FallbackLocalCalendar() : m_LocalCalendars.front();
}

// The strict test that GetCalendar cannot provide, since its fallback hides an unknown identifier.
bool DeviceCalendarManager::CheckValidCalendarID(std::string_view calendarId) const {
    return !calendarId.empty() && std::any_of(m_AllCalendars.begin(), m_AllCalendars.end(),
                                              [&](const CalendarData& c) { return c.id() == calendarId; });
}

std::string DeviceCalendarManager::GetDefaultCalendarID() const {
    // Going through GetCalendar replaces a stored identifier that no longer exists by that of the
    // fallback calendar.
    return GetCalendar(Database::applicationSetting().defaultCalendarId()).id();
}

bool DeviceCalendarManager::IsLocalCalendarEvent(const EventData& event) const {
    return GetCalendar(event.calendarID()).isLocal();
}

bool DeviceCalendarManager::IsHolidayCalendarEvent(const EventData& event) const {
    return GetCalendar(event.calendarID()).isHoliday();
}

Color DeviceCalendarManager::GetEventColor(const EventData& event) const {
    LocalData& data = Database::localData();
    return EventColor::GetEventColor(
        event, data.eventAdditionalDataLinker(), data.eventColorInfos, Database::colorTable(),
        [this](std::string_view calendarId) { return GetCalendarColor(calendarId); });
}

// ----- Events for display

bool DeviceCalendarManager::ShowsDeviceCalendar(const CalendarData& calendar) const {
    const ApplicationSetting& setting = Database::applicationSetting();
    // Holiday calendars follow their own setting. The device list may hold both kinds while only
    // one setting is on, so the test is needed for each calendar.
    return calendar.isHoliday() ? setting.displayHolidays() : setting.useDeviceCalendar();
}

EventList DeviceCalendarManager::Collect(const PeriodParam& range, bool byStart,
                                         std::optional<std::string_view> workplace) {
    // Each calendar's answer is a fresh list: its events are moved, not copied, into the result.
    EventList result;
    // The first part is taken over whole; later ones are moved in behind it. The result is grouped
    // by calendar and not sorted by time.
    const auto append = [&result](EventList&& part) {
        if (result.events.empty()) {
            result.events = std::move(part.events);
        } else {
            result.events.insert(result.events.end(), std::make_move_iterator(part.events.begin()),
                                 std::make_move_iterator(part.events.end()));
        }
    };
    for (const CalendarData& calendar : GetVisibleLocalCalendars()) {
        // The database can look up a workplace directly, and by start only, which fits the one
        // caller that passes a workplace, as it also asks by start.
        if (workplace) {
            append(Database::GetWorkplaceEventsByStart(calendar.id(), range, *workplace));
            continue;
        }
        append(byStart ? Database::GetEventsByStart(calendar.id(), range)
                       : Database::GetEvents(calendar.id(), range));
    }
    // Without access the local events are still returned, although the rejected alert may appear.
    if (!CanReadDevice()) {
        return result;
    }
    for (const CalendarData& calendar : GetVisibleDeviceCalendars()) {
        if (!ShowsDeviceCalendar(calendar)) {
            continue;
        }
        EventList part = byStart ? m_DeviceCalendarEventsCache.GetEventsByStart(calendar, range)
                                 : m_DeviceCalendarEventsCache.GetEvents(calendar, range);
        if (workplace) {
            // The device store has no workplace index of ours: its events of the range are filtered.
            std::erase_if(part.events,
                          [&](const EventData& event) { return !event.IsRelatedOffice(*workplace); });
        }
        append(std::move(part));
    }
    return result;
}

EventList DeviceCalendarManager::GetEvents(const PeriodParam& range) {
    return Collect(range, false);
}

EventList DeviceCalendarManager::GetEventsByStart(const PeriodParam& range) {
    return Collect(range, true);
}

EventList DeviceCalendarManager::GetWorkplaceEventsByStart(const PeriodParam& range,
                                                           std::string_view workplace) {
    return Collect(range, true, workplace);
}

EventList DeviceCalendarManager::GetEventsOneDay(DateTime dateTime) {
    return GetEvents(PeriodParam(dateTime.Date()));
}

// With the one-day setting on, a shift is listed only on the day it starts: one from 22:00 to
// 06:00 stays in the list of the first day and is dropped from that of the second. Events that are
// not shifts are left alone.
EventList DeviceCalendarManager::GetDisplayEvents(DateTime dateTime) {
    EventList list = GetEventsOneDay(dateTime);
    if (Database::applicationSetting().displayShiftOneDay()) {
        const DateTime day = dateTime.Date();
        std::erase_if(list.events, [&](const EventData& event) {
            return Util::IsShiftEvent(event) && !event.IsEqualStartDate(day.Year(), day.Month(), day.Day());
        });
    }
    return list;
}

// Stops at the first hit and asks the local calendars first, so the device is often not needed.
// Unlike the list functions it shows no alert, and holidays on the device do not count as events.
bool DeviceCalendarManager::HasDisplayEvents(DateTime dateTime) {
    const DateTime day = dateTime.Date();
    for (const CalendarData& calendar : GetVisibleLocalCalendars()) {
        if (Database::HasDisplayEvent(calendar.id(), day)) {
            return true;
        }
    }
    const ApplicationSetting& setting = Database::applicationSetting();
    if (!setting.useDeviceCalendar() || !IsAuthorized()) {
        return false;
    }
    const bool shiftOnStartDayOnly = setting.displayShiftOneDay();
    const PeriodParam range(day);
    for (const CalendarData& calendar : GetVisibleDeviceCalendars()) {
        if (calendar.isHoliday()) {
            continue;
        }
        for (const EventData& event : m_DeviceCalendarEventsCache.GetEvents(calendar, range).events) {
            // The same rule as in GetDisplayEvents: a shift counts on a later day only when the
            // one-day setting is off.
            if (!shiftOnStartDayOnly || !Util::IsShiftEvent(event) ||
                event.IsEqualStartDate(day.Year(), day.Month(), day.Day())) {
                return true;
            }
        }
    }
    return false;
}

bool DeviceCalendarManager::IsHoliday(int year, int month, int day) const {
    if (!Database::applicationSetting().displayHolidays()) {
        return false;
    }
    // A date that does not exist, such as 30 February, is no holiday rather than an error.
    const std::optional<DateTime> date = DateTime::TryCreate(year, month, day);
    if (!date) {
        return false;
    }
    for (const CalendarData& calendar : GetVisibleDeviceCalendars()) {
        if (calendar.isHoliday() && m_DeviceCalendarEventsCache.HasEvent(calendar, *date)) {
            return true;
        }
    }
    return false;
}

// Reloads the range even if it is cached already. An identifier that is not among the device
// calendars is ignored.
void DeviceCalendarManager::LoadEventsToCache(std::string_view calendarId, const PeriodParam& range) {
    for (const CalendarData& calendar : m_DeviceCalendars) {
        if (calendar.id() == calendarId) {
            m_DeviceCalendarEventsCache.ReloadEvents(calendar, range);
            return;
        }
    }
}

// Fills the cache ahead of need and stays quiet: it shows no alert when access is missing and
// passes on no standard exceptions.
void DeviceCalendarManager::PreloadDeviceEvents(const PeriodParam& range) {
    if (!IsDeviceSideOn() || !IsAuthorized()) {
        return;
    }
    for (const CalendarData& calendar : GetVisibleDeviceCalendars()) {
        if (!ShowsDeviceCalendar(calendar)) {
            continue;
        }
        // A range that is already loaded is left alone, so repeated preloading costs no further
        // device calls.
        if (const Cache* cache = m_DeviceCalendarEventsCache.GetCache(calendar.id());
            cache != nullptr && cache->IsLoaded(range)) {
            continue;
        }
        // Caught inside the loop, so a calendar that fails does not keep the others from loading.
        try {
            m_DeviceCalendarEventsCache.ReloadEvents(calendar, range);
        } catch (const std::exception& error) {
            Log::Warning("[DeviceCalendarManager.PreloadDeviceEvents] " + calendar.id() + ": " +
                         error.what());
        }
    }
}

void DeviceCalendarManager::LoadHolidaysToCache(const PeriodParam& range) {
    if (!Database::applicationSetting().displayHolidays() || !CanReadDevice()) {
        return;
    }
    for (const CalendarData& calendar : GetVisibleDeviceCalendars()) {
        if (calendar.isHoliday()) {
            // Called for its effect on the cache; the returned events are not used.
            m_DeviceCalendarEventsCache.GetEvents(calendar, range);
        }
    }
}

// The calendars are reloaded and the cache emptied before the listener is told, so what it reads
// in response is up to date.
void DeviceCalendarManager::OnChangedEventStore() {
    LoadCalendars();
    ClearEventCache();
    if (m_OnChangedEventStore) {
        m_OnChangedEventStore();
    }
}

// ----- Saving and deleting

std::string DeviceCalendarManager::ToPluginJson(const EventData& event) {
    return Json::Serialize(event, Json::Style::Indented);
}

// Carries the additional data of an event over to its new identifier. Data stored under the old
// identifier itself is moved; data found only under the series is copied. Without a new
// identifier, or with the same one, nothing happens.
void DeviceCalendarManager::MoveAdditionalData(const std::string& previousId, const std::string& newId) {
    if (newId.empty() || previousId == newId) {
        return;
    }
    EventAdditionalDataLinker& linker = Database::localData().eventAdditionalDataLinker();
    const std::string seriesId = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(previousId);
    if (linker.GetData(previousId) != nullptr) {
        linker.ChangeEventId(previousId, newId);
    } else if (seriesId != previousId && linker.GetData(seriesId) != nullptr) {
        // A later occurrence left its series: the earlier occurrences keep theirs, the moved part gets a
        // copy.
        linker.AddCopiedData(seriesId, newId);
    } else {
        return;
    }
    // Reached only when a link was moved or copied, so a call without effect writes no file.
    Database::Save(eSaveFile::LocalData);
}

// Takes the event by value because an unknown calendar is replaced before routing. The empty
// identifier passed to GetCalendar makes it fall back to the first local calendar. Returns the new
// identifier, or an empty one when device calendars are off.
std::string DeviceCalendarManager::SaveNewEvent(EventData event) {
    if (!CheckValidCalendarID(event.calendarID())) {
        event.SetCalendarID(GetCalendar("").id());
    }
    if (IsLocalCalendarEvent(event)) {
        return Database::SaveNewEvent(std::move(event));
    }
    if (!Database::applicationSetting().useDeviceCalendar()) {
        Log::Warning("[DeviceCalendarManager.SaveNewEvent] device calendars are off; nothing written");
        return {};
    }
    return Create<IGoogleCalendar>()->SaveNewEvent(ToPluginJson(event));
}

// Four routes follow from where the event was and where it goes: local to local, device to device,
// local to device and device to local. A change of side is a new event there plus a delete here,
// so the identifier changes and the additional data has to follow. An empty result means that
// nothing was saved.
std::string DeviceCalendarManager::SaveModifiedEvent(const EventData& previous_ev,
                                                     const EventData& modified_ev, bool also_future) {
    const bool wasLocal = IsLocalCalendarEvent(previous_ev);
    const bool goesLocal = IsLocalCalendarEvent(modified_ev);
    if (wasLocal && goesLocal) {
        const std::string id = Database::ReplaceEvent(previous_ev, modified_ev);
        // A later occurrence that left its series takes a copy of the series' side data (shift marker,
        // colour, pay) with it.
        if (id != modified_ev.id()) {
            MoveAdditionalData(previous_ev.id(), id);
        }
        return id;
    }
    // From here on at least one side is the device, so its setting must be on.
    if (!Database::applicationSetting().useDeviceCalendar()) {
        Log::Warning("[DeviceCalendarManager.SaveModifiedEvent] device calendars are off; nothing written");
        return {};
    }
    if (!wasLocal && !goesLocal) {
        Create<IGoogleCalendar>()->SaveModifiedEvent(ToPluginJson(previous_ev), ToPluginJson(modified_ev),
                                                     also_future);
        // The event stays with the device under the identifier it had, so its additional data
        // needs no move.
        return modified_ev.id();
    }
    if (wasLocal) {
        // To the device. The device copy is written first: if that fails, the local event is still there.
        const std::string newId = Create<IGoogleCalendar>()->SaveNewEvent(ToPluginJson(modified_ev));
        // No identifier counts as a failed save, and the local event is kept.
        if (newId.empty()) {
            Log::Error("[DeviceCalendarManager.SaveModifiedEvent] the device gave no identifier; the event "
                       "stays in the local calendar");
            return {};
        }
        Database::DeleteEvent(previous_ev);
        MoveAdditionalData(previous_ev.id(), newId);
        return newId;
    }
    // To the local calendar. The local copy is made first; if the device then refuses the delete, the copy
    // is taken back so that the event is neither lost nor doubled.
    EventData local = modified_ev;
    // An event with an unknown calendar also gets here, because GetCalendar answers with a local
    // one. It needs a real calendar before it is stored.
    if (!CheckValidCalendarID(local.calendarID())) {
        local.SetCalendarID(GetCalendar("").id());
    }
    const std::string newId = Database::SaveNewEvent(local);
    try {
        Create<IGoogleCalendar>()->DeleteEvent(ToPluginJson(previous_ev), also_future);
    } catch (...) {
        // The copy was saved without its new identifier in this object, so that is set first for
        // the delete to find the right event.
        local.SetId(newId);
        Database::DeleteEvent(local);
        // Passed on so that the caller learns that the move did not happen.
        throw;
    }
    // Only after the device has accepted the delete; until then the data stays linked to the old
    // event.
    MoveAdditionalData(previous_ev.id(), newId);
    return newId;
}

void DeviceCalendarManager::DeleteEvent(const EventData& event, bool also_future) {
    if (IsLocalCalendarEvent(event)) {
        Database::DeleteEvent(event);
        return;
    }
    // With the setting off the device's events are not touched, and the call returns without an
    // exception.
    if (!Database::applicationSetting().useDeviceCalendar()) {
        Log::Warning("[DeviceCalendarManager.DeleteEvent] device calendars are off; nothing deleted");
        return;
    }
    Create<IGoogleCalendar>()->DeleteEvent(ToPluginJson(event), also_future);
}

// Gathers neighbouring local events so that the database deletes them in one call, and sends
// device events one by one. For two local events, a device event and another local one, the count
// rises by 2, 1 and 1. It is added to what the caller passes in, and still tells how far the work
// got if a later call throws.
void DeviceCalendarManager::DeleteEvents(const std::vector<EventData>& events, std::size_t& deleted) {
    std::vector<EventData> local;
    const auto deleteLocal = [&] {
        Database::DeleteEvents(local);
        deleted += local.size();
        local.clear();
    };
    for (const EventData& event : events) {
        if (IsLocalCalendarEvent(event)) {
            local.push_back(event);
            continue;
        }
        // The waiting local events go first, which keeps the order of the given list.
        deleteLocal();
        DeleteEvent(event, false);
        ++deleted;
    }
    // Local events at the end of the list have no device event behind them to trigger their
    // delete.
    deleteLocal();
}

} // namespace Marrowgate::Data
