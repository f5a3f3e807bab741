#pragma once

#include "desktop/vdir/VdirCalendarStore.h"

#include <memory>

// The device calendar plugin on the desktop. Date texts, weekday and month names come from ICU
// (DesktopDateTexts); the calendar part answers like a device without calendars until the desktop
// calendar store exists (UnavailableGoogleCalendar), so that it can be replaced method by method.

#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/UnavailablePlugins.h"

namespace Talvorn::Platform::Desktop {

class DesktopGoogleCalendar final : public IGoogleCalendar {
public:
    // The calendar methods go to the user's calendar store when one is configured; without one they
    // answer like a device without calendars.
    explicit DesktopGoogleCalendar(std::shared_ptr<VdirCalendarStore> store = nullptr)
        : m_Store(std::move(store)) {}

    int GetPermissionStatus() override {
        return m_Store ? m_Store->GetPermissionStatus() : m_NoCalendars.GetPermissionStatus();
    }
    void RequestPermissions() override {
        m_Store ? m_Store->RequestPermissions() : m_NoCalendars.RequestPermissions();
    }
    void ShowRejectedAlert(const std::string& title, const std::string& message,
                           const std::string& buttonTitle) override {
        m_NoCalendars.ShowRejectedAlert(title, message, buttonTitle);
    }
    std::string GetCalendarsJson(bool onlyHolidays) override {
        return m_Store ? m_Store->GetCalendarsJson(onlyHolidays)
                       : m_NoCalendars.GetCalendarsJson(onlyHolidays);
    }
    std::string GetEventsJson(int sy, int sm, int sd, int ey, int em, int ed,
                              const std::string& calendar_ids_csv) override {
        return m_Store ? m_Store->GetEventsJson(sy, sm, sd, ey, em, ed, calendar_ids_csv)
                       : m_NoCalendars.GetEventsJson(sy, sm, sd, ey, em, ed, calendar_ids_csv);
    }
    std::string SaveNewEvent(const std::string& json) override {
        return m_Store ? m_Store->SaveNewEvent(json) : m_NoCalendars.SaveNewEvent(json);
    }
    void SaveModifiedEvent(const std::string& oldJson, const std::string& newJson, bool alsoFuture) override {
        m_Store ? m_Store->SaveModifiedEvent(oldJson, newJson, alsoFuture)
                : m_NoCalendars.SaveModifiedEvent(oldJson, newJson, alsoFuture);
    }
    void DeleteEvent(const std::string& json, bool alsoFuture) override {
        m_Store ? m_Store->DeleteEvent(json, alsoFuture) : m_NoCalendars.DeleteEvent(json, alsoFuture);
    }
    std::string GetDateStringd(int y, int m, int d) override;
    std::string GetDateStringEEEE(int y, int m, int d) override;
    std::string GetDateStringMMMd(int y, int m, int d) override;
    std::string GetDateStringMMMMd(int y, int m, int d) override;
    std::string GetDateStringMMMdEEE(int y, int m, int d) override;
    std::string GetDateStringyyyyMMM(int y, int m, int d) override;
    std::string GetDateStringMMMdEEEE(int y, int m, int d) override;
    std::string GetDateStringyyyyMMMd(int y, int m, int d) override;
    std::string GetDateStringyyyyMMddEEE(int y, int m, int d) override;

    int GetWeekdayValue(int y, int m, int d) override;
    std::string GetLocalizedDayOfWeekString(int dow, bool isShort) override;
    std::string GetLocalizedMonthSymbol(int month) override;

private:
    std::shared_ptr<VdirCalendarStore> m_Store;
    UnavailableGoogleCalendar m_NoCalendars;
};

} // namespace Talvorn::Platform::Desktop
