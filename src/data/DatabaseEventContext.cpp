/*
 * Every answer is read through Database's static accessors at the moment of the call, with nothing
 * cached here, so a changed setting or record shows up in the next call. Loaded() is tested before
 * those accessors are touched, and each method has its own neutral answer for a store that is not
 * there. GetCalendarTitle differs: it asks the current calendar directory first and turns to the
 * store only when there is none.
 */
#include "data/DatabaseEventContext.h"

#include "calendar/CalendarDirectory.h"
#include "calendar/EventColor.h"
#include "data/Database.h"

#include <climits>

namespace Marrowgate::Data {

namespace {

// The live, loaded store, or null (without the "is nothing" warning of Instance()).
Database* Loaded() {
    return Database::IsLoaded() ? Database::Instance() : nullptr;
}

} // namespace

std::optional<int> DatabaseEventContext::GetOwnColorId(const EventData& event) const {
    if (Loaded() == nullptr) {
        return std::nullopt;
    }
    LocalData& data = Database::localData();
    // The lookup reports "no colour" as COLOR_ID_NULL; the return below turns that into nullopt,
    // so callers never see the sentinel as an id.
    const int id = EventColor::GetEventColorId(event, data.eventAdditionalDataLinker(), data.eventColorInfos,
                                               Database::colorTable());
    return id == GlobalConstant::COLOR_ID_NULL ? std::nullopt : std::optional<int>(id);
}

int DatabaseEventContext::GetColorPriority(int colorId) const {
    // INT_MAX is the largest int, so no palette priority can exceed the answer given without a
    // store.
    return Loaded() ? Database::applicationSetting().colorPaletteForEvent().GetPriority(colorId) : INT_MAX;
}

bool DatabaseEventContext::IsMarkedAsShift(std::string_view eventId) const {
    return Loaded() && Database::localData().eventAdditionalDataLinker().IsShiftEvent(eventId);
}

bool DatabaseEventContext::IsWorkplaceName(std::string_view name) const {
    if (Loaded() == nullptr) {
        return false;
    }
    for (const Office& office : Database::localData().offices) {
        // The match is exact, including case and spaces.
        if (office.name == name) {
            return true;
        }
    }
    return false;
}

std::string DatabaseEventContext::GetCalendarTitle(std::string_view calendarId) const {
    // The device calendar bridge knows the device calendars as well, with the same fallback.
    if (const auto directory = CalendarDirectory::Current()) {
        return directory->GetCalendar(calendarId).title();
    }
    if (Loaded() == nullptr) {
        return {};
    }
    const CalendarList& calendars = Database::localCalendarData().GetLocalCalendars();
    if (const CalendarData* calendar = calendars.Find(calendarId)) {
        return calendar->title();
    }
    // An unknown id gets the title of the first local calendar, and an empty string only when
    // there are no calendars.
    return calendars.calendars.empty() ? std::string() : calendars.calendars.front().title();
}

DisplayOrderOfEvents DatabaseEventContext::GetDisplayOrderOfEvents() const {
    return Loaded() ? Database::applicationSetting().displayOrderOfEvents()
                    : DisplayOrderOfEvents::START_TIME;
}

} // namespace Marrowgate::Data
