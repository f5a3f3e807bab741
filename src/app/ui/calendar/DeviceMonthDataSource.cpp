/*
 * Answers the month pages' questions by passing them to the device calendar manager, the database
 * and the clock. The manager is fetched anew on each call and may be null: reads then give an
 * empty or default result, and cache requests do nothing. PreloadStartPages is the one method with
 * logic of its own, working out a single date range for the opening pages; it has to run before
 * those pages ask for events to be of use.
 */
#include "app/ui/calendar/DeviceMonthDataSource.h"

#include "app/ui/calendar/MonthPaging.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "platform/Clock.h"

namespace Marrowgate::MonthCalendar {

// The context is taken once and kept for the life of this object, so a later change of the current
// context is not picked up here.
DeviceMonthDataSource::DeviceMonthDataSource() : m_Context(Data::EventContext::Current()) {}

Data::EventList DeviceMonthDataSource::GetEvents(const Data::PeriodParam& range) {
    auto* manager = Data::DeviceCalendarManager::Instance();
    return manager != nullptr ? manager->GetEvents(range) : Data::EventList{};
}

bool DeviceMonthDataSource::IsHolidayCalendarEvent(const Data::EventData& event) const {
    const auto* manager = Data::DeviceCalendarManager::Instance();
    return manager != nullptr && manager->IsHolidayCalendarEvent(event);
}

bool DeviceMonthDataSource::IsShiftEvent(const Data::EventData& event) const {
    return Data::Util::IsShiftEvent(event, *m_Context);
}

Data::Color DeviceMonthDataSource::GetEventColor(const Data::EventData& event) const {
    const auto* manager = Data::DeviceCalendarManager::Instance();
    // Without a manager, events still get a visible colour.
    return manager != nullptr ? manager->GetEventColor(event) : Data::Color::PureGreen();
}

Data::Color DeviceMonthDataSource::GetRandomColor() const {
    return Data::Database::colorTable().GetRandomColor();
}

std::optional<Data::Color> DeviceMonthDataSource::GetBackgroundColor(int year, int month, int day) const {
    if (!Data::Database::IsLoaded()) {
        return std::nullopt;
    }
    int colorId = 0;
    // False means the day has no colour of its own; colorId counts only when this returns true.
    if (!Data::Database::localData().GetBackgroundColor(year, month, day, colorId)) {
        return std::nullopt;
    }
    return Data::Database::colorTable().GetColor(colorId);
}

MonthDisplaySettings DeviceMonthDataSource::Settings() const {
    MonthDisplaySettings settings;
    // Before the database is loaded, the defaults of MonthDisplaySettings are returned untouched.
    if (!Data::Database::IsLoaded()) {
        return settings;
    }
    const auto& app = Data::Database::applicationSetting();
    settings.startWeekday = app.startWeekday();
    settings.row.displayShiftOneDay = app.displayShiftOneDay();
    settings.row.holidayDisplayNoBar = app.IsHolidayDisplayNoBar();
    settings.row.order = app.displayOrderOfEvents();
    settings.row.fontSize = app.fontSize();
    return settings;
}

Talvorn::Platform::DateTime DeviceMonthDataSource::Today() const {
    return Talvorn::Platform::Clock::Current()->Today();
}

bool DeviceMonthDataSource::HasDisplayEvents(Talvorn::Platform::DateTime date) {
    auto* manager = Data::DeviceCalendarManager::Instance();
    return manager != nullptr && manager->HasDisplayEvents(date);
}

void DeviceMonthDataSource::ClearEventCache(std::string_view calendarId) {
    if (auto* manager = Data::DeviceCalendarManager::Instance()) {
        manager->ClearEventCache(calendarId);
    }
}

void DeviceMonthDataSource::LoadEventsToCache(std::string_view calendarId, const Data::PeriodParam& range) {
    if (auto* manager = Data::DeviceCalendarManager::Instance()) {
        manager->LoadEventsToCache(calendarId, range);
    }
}

void DeviceMonthDataSource::ReloadCalendars() {
    if (auto* manager = Data::DeviceCalendarManager::Instance()) {
        manager->LoadCalendars();
        // Follows the reload, so that events cached under the previous set of calendars are not
        // served afterwards.
        manager->ClearEventCache();
    }
}

void DeviceMonthDataSource::PreloadStartPages() {
    auto* manager = Data::DeviceCalendarManager::Instance();
    const int startWeekday = Settings().startWeekday;
    // The weekday comes from stored settings, so a value outside 0 to 6 is kept out of the date
    // calculation below.
    if (manager == nullptr || startWeekday < 0 || startWeekday > 6) {
        return; // the pages find out for themselves
    }
    const Talvorn::Platform::DateTime today = Today();
    int year = today.Year();
    int month = today.Month();
    // AddMonths changes year and month in place, so the second step is 2, not 1: with today in
    // March, -1 gives February for the first page, and 2 more gives April for the last.
    MonthPaging::AddMonths(year, month, -1);
    // The range runs from the first cell of the earliest page to the last cell of the latest one.
    // It therefore depends on the starting weekday and can include days of the months beyond those
    // three.
    const Talvorn::Platform::DateTime first = MonthPaging::GetLeftTopDate(year, month, startWeekday);
    MonthPaging::AddMonths(year, month, 2);
    const Talvorn::Platform::DateTime last = MonthPaging::GetRightBottomDate(year, month, startWeekday);
    manager->PreloadDeviceEvents(
        Data::PeriodParam(first.Year(), first.Month(), first.Day(), last.Year(), last.Month(), last.Day()));
}

} // namespace Marrowgate::MonthCalendar
