#pragma once

// The device calendar class of the native plugin: calendar access, device calendars and events as JSON
// (the calendar list and event list shapes), and locale-aware date texts.
//
// RequestPermissions is answered later, by the native callback "EK_Callback_RequestEntityComplete" to the
// object "NativeCallbackReceiver" ("granted" or another text).

#include "platform/plugin/IPluginObject.h"
#include "platform/plugin/PluginClassNames.h"

#include <string>
#include <string_view>

namespace Talvorn::Platform {

class IGoogleCalendar : public IPluginObject {
public:
    static constexpr std::string_view ClassName = PluginClassNames::AndroidClassNameCalendar;
    static constexpr std::string_view CallbackRequestEntityComplete = "EK_Callback_RequestEntityComplete";
    static constexpr std::string_view CallbackEventStoreChanged = "EK_Callback_EventStoreChanged";

    // Access status numbers: NOT_DECIDED 0, OK 1, REJECTED 2, RESTRICTED 3 (anything else counts as NULL).
    static constexpr int PermissionNotDecided = 0;

    virtual int GetPermissionStatus() = 0;
    virtual void RequestPermissions() = 0;
    virtual void ShowRejectedAlert(const std::string& title, const std::string& message,
                                   const std::string& buttonTitle) = 0;

    // JSON of a calendar list ({"calendars": [...]}); holiday calendars only when `onlyHolidays`.
    virtual std::string GetCalendarsJson(bool onlyHolidays) = 0;
    // JSON of an event list ({"events": [...]}) with every event of the calendar touching the days from
    // start to end inclusive, each occurrence of a repeating event as its own record.
    virtual std::string GetEventsJson(int sy, int sm, int sd, int ey, int em, int ed,
                                      const std::string& calendar_ids_csv) = 0;
    // Writes a new event to the calendar named by its "_calendarID"; returns the new identifier.
    virtual std::string SaveNewEvent(const std::string& json) = 0;
    virtual void SaveModifiedEvent(const std::string& oldJson, const std::string& newJson,
                                   bool alsoFuture) = 0;
    virtual void DeleteEvent(const std::string& json, bool alsoFuture) = 0;

    // The date in the named pattern for the device locale.
    virtual std::string GetDateStringd(int y, int m, int d) = 0;
    virtual std::string GetDateStringEEEE(int y, int m, int d) = 0;
    virtual std::string GetDateStringMMMd(int y, int m, int d) = 0;
    virtual std::string GetDateStringMMMMd(int y, int m, int d) = 0;
    virtual std::string GetDateStringMMMdEEE(int y, int m, int d) = 0;
    virtual std::string GetDateStringyyyyMMM(int y, int m, int d) = 0;
    virtual std::string GetDateStringMMMdEEEE(int y, int m, int d) = 0;
    virtual std::string GetDateStringyyyyMMMd(int y, int m, int d) = 0;
    virtual std::string GetDateStringyyyyMMddEEE(int y, int m, int d) = 0;

    // Static methods of the plugin class (called on a fresh object here all the same).
    virtual int GetWeekdayValue(int y, int m, int d) = 0;
    virtual std::string GetLocalizedDayOfWeekString(int dow, bool isShort) = 0;
    virtual std::string GetLocalizedMonthSymbol(int month) = 0;

    // Calls the date method of a format name ("d", "EEEE", "MMMd", "MMMMd", "MMMdEEE", "yyyyMMM",
    // "MMMdEEEE", "yyyyMMMd", "yyyyMMddEEE"). Any other name logs "invalid format:" plus the name and
    // yields "null" without calling the plugin.
    static std::string EK_GetDateString(IGoogleCalendar& plugin, int y, int m, int d,
                                        std::string_view format);
};

} // namespace Talvorn::Platform
