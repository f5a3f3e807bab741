#pragma once

// The single entry point for calendars and events of both kinds: the app's own local calendar and the
// calendars of the device (reached through the .GoogleCalendar plugin, one fresh plugin object per call).
// It keeps the calendar list, decides which calendars are shown, merges their events for a range of days,
// answers whether a day is a public holiday (from device calendars marked as holiday calendars), and routes
// every save, change and delete to the central store or to the device.
//
// Lives under the services root. It checks access and reads the calendar list when it awakes after the
// central store has loaded, or else in its boot step, which runs after the store's. Every call comes from
// the main thread.
// A failure inside a plugin call reaches the caller as thrown; nothing is retried. While device calendars
// or holidays are switched on without access, every request for calendars or events shows the rejected
// alert and answers with the local side only.
//
// While alive it is the calendar directory (calendar/CalendarDirectory.h), so orderings by calendar and
// event colours see device calendars with their titles and toned-down colours.

#include "boot/IBootInitializable.h"
#include "boot/Singleton.h"
#include "calendar/CalendarData.h"
#include "calendar/CalendarEventsCache.h"
#include "calendar/EventData.h"
#include "calendar/EventList.h"
#include "calendar/PeriodParam.h"
#include "color/Color.h"
#include "device/CalendarAuthorizationStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class ICalendarDirectory;

class DeviceCalendarManager : public Boot::Singleton<DeviceCalendarManager>, public Boot::IBootInitializable {
public:
    static constexpr const char* TypeName() { return "DeviceCalendarManager"; }
    static constexpr double CorrectionValueRate = 1.054124;
    static constexpr double CorrectionSaturationRate = 0.363402;
    static constexpr std::string_view GrantedAnswer = "granted";

    // ----- Access to the device calendar
    CalendarAuthorizationStatus GetAuthorizationStatus() const;
    bool IsAuthorized() const { return GetAuthorizationStatus() == CalendarAuthorizationStatus::OK; }
    bool IsAuthorizationRejected() const;
    // Rejected: answers false at once and shows the rejected alert. Otherwise keeps `onComplete` and asks
    // the plugin; the answer comes with OnRequestEntityComplete. A newer request replaces an unanswered one,
    // which is then answered false so that no caller waits for ever.
    void StartRequestEntity(std::function<void(bool)> onComplete);
    // The answer of the access request ("granted" or anything else for refused).
    void OnRequestEntityComplete(std::string_view answer);
    bool HasPendingRequestEntity() const { return static_cast<bool>(m_OnRequestEntityComplete); }
    void ShowRejectedAlert() const;
    bool CheckAuthorizedAndShowError() const;
    // Device calendars or holidays on without access: switches both off and saves the settings file.
    void CheckCalendarAuthorization();

    // ----- Calendars
    void LoadCalendars();
    const std::vector<CalendarData>& GetAllCalendars() const { return m_AllCalendars; }
    const std::vector<CalendarData>& GetLocalCalendars() const { return m_LocalCalendars; }
    const std::vector<CalendarData>& GetDeviceCalendars() const { return m_DeviceCalendars; }
    const std::vector<CalendarData>& GetModifiableCalendars() const { return m_ModifiableCalendars; }
    std::vector<CalendarData> GetVisibleLocalCalendars() const;
    std::vector<CalendarData> GetVisibleDeviceCalendars() const;
    // The first calendar with that identifier, else the first local calendar; never nothing.
    const CalendarData& GetCalendar(std::string_view calendarId) const;
    bool CheckValidCalendarID(std::string_view calendarId) const;
    std::string GetDefaultCalendarID() const;
    Color GetCalendarColor(std::string_view calendarId) const;
    // A device calendar's colour toned down (paler): the value scaled by CorrectionValueRate and the
    // saturation by CorrectionSaturationRate, in whole HSV steps.
    static Color CorrectDeviceCalendarColor(const CalendarColor& color);
    bool IsLocalCalendarEvent(const EventData& event) const;
    bool IsHolidayCalendarEvent(const EventData& event) const;
    // The colour an event is drawn in: its own colour choice, else its calendar's display colour.
    Color GetEventColor(const EventData& event) const;

    // ----- Events for display
    EventList GetEvents(const PeriodParam& range);
    EventList GetEventsByStart(const PeriodParam& range);
    // Those of GetEventsByStart whose workplace (location before the break time) is `workplace`, in the
    // same order; the local calendars answer through their workplace index, without expanding other events.
    EventList GetWorkplaceEventsByStart(const PeriodParam& range, std::string_view workplace);
    EventList GetEventsOneDay(DateTime dateTime);
    EventList GetDisplayEvents(DateTime dateTime);
    bool HasDisplayEvents(DateTime dateTime);
    // Only days already in the cache count; never reads from the device.
    bool IsHoliday(int year, int month, int day) const;
    void LoadEventsToCache(std::string_view calendarId, const PeriodParam& range);
    // Reads the range of every shown device calendar whose cache does not hold it yet, in one read per
    // calendar, so that queries for several ranges inside it (the three pages of the month carousel at
    // start) are answered from memory instead of each reading the device. A failing read is logged and
    // leaves that calendar's cache as it was: its queries then read (and fail) as they would have.
    // Nothing without access, and no alert: the queries show that.
    void PreloadDeviceEvents(const PeriodParam& range);
    // Makes sure the shown holiday calendars' events of the range are cached (read on a miss), so that
    // IsHoliday knows a range no page has displayed yet (pay periods). Nothing while holidays are off.
    void LoadHolidaysToCache(const PeriodParam& range);
    void ClearEventCache() { m_DeviceCalendarEventsCache.Clear(); }
    void ClearEventCache(std::string_view calendarId) { m_DeviceCalendarEventsCache.Clear(calendarId); }
    const CalendarEventsCache& eventsCache() const { return m_DeviceCalendarEventsCache; }

    // The device reported a change of its calendar store: reads the calendar list again, drops the cache
    // and tells the listener (the month screen), if one is set.
    void OnChangedEventStore();
    void SetOnChangedEventStore(std::function<void()> listener) {
        m_OnChangedEventStore = std::move(listener);
    }

    // ----- Saving and deleting
    // Returns the new identifier; empty when nothing was written (a device event with device calendars off).
    std::string SaveNewEvent(EventData event);
    // Returns the identifier the event is stored under: the new one after a move between the local and a
    // device calendar, and after an edited later occurrence of a local series became a new event of its
    // own (the side data goes, or is copied, along in both cases); else the modified event's own. Empty
    // when nothing was written.
    std::string SaveModifiedEvent(const EventData& previous_ev, const EventData& modified_ev,
                                  bool also_future);
    void DeleteEvent(const EventData& event, bool also_future);
    // These occurrences, in order; `deleted` counts those gone, so that after a throw it tells how many
    // from the front were deleted. Neighbouring local-calendar events go together in one pass.
    void DeleteEvents(const std::vector<EventData>& events, std::size_t& deleted);

    // Boot step: checks access and reads the calendar list. A failing device does not stop the boot: it is
    // logged and only the local calendars are listed.
    Talvorn::Engine::Step Initialize(Boot::BootInitializeContext& context) override;

protected:
    void InitializeOnAwake() override;
    void FinalizeOnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void CheckAndLoadCalendars();
    void LoadLocalCalendarsOnly();
    void AddCalendar(const CalendarData& calendar, bool local);
    bool IsDeviceSideOn() const;
    // Device side on and access granted; shows the rejected alert when on without access.
    bool CanReadDevice() const;
    bool ShowsDeviceCalendar(const CalendarData& calendar) const;
    // With a workplace: only events of that workplace starting in the range.
    EventList Collect(const PeriodParam& range, bool byStart,
                      std::optional<std::string_view> workplace = std::nullopt);
    std::vector<CalendarData> Visible(const std::vector<CalendarData>& calendars) const;
    // Moves (or, for a later occurrence whose series stays behind, copies) the side data to `newId` and
    // saves the per-device data file.
    static void MoveAdditionalData(const std::string& previousId, const std::string& newId);
    static std::string ToPluginJson(const EventData& event);

    std::vector<CalendarData> m_AllCalendars;
    std::vector<CalendarData> m_LocalCalendars;
    std::vector<CalendarData> m_DeviceCalendars;
    std::vector<CalendarData> m_ModifiableCalendars;
    CalendarEventsCache m_DeviceCalendarEventsCache;
    std::function<void(bool)> m_OnRequestEntityComplete;
    std::function<void()> m_OnChangedEventStore;
    std::shared_ptr<const ICalendarDirectory> m_Directory;
};

} // namespace Marrowgate::Data
