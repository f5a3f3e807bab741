#pragma once

// A calendar: the app's own local calendar or one of the device's. Local identifiers start with "local_";
// every other identifier names a device calendar. The device's calendar list uses the same JSON shape.

#include "calendar/CalendarColor.h"

#include "json/Json.h"
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class CalendarData {
public:
    static constexpr std::string_view LocalIdPrefix = "local_";
    static constexpr std::string_view DEFAULT_LOCAL_CALENDAR_ID = "local_000";
    static constexpr std::string_view DEFAULT_LOCAL_CALENDAR_NAME = "TALVORN";
    static constexpr float DefaultLocalRed = 197.0f / 255.0f;
    static constexpr float DefaultLocalGreen = 202.0f / 255.0f;
    static constexpr float DefaultLocalBlue = 233.0f / 255.0f;
    static CalendarColor DEFAULT_LOCAL_CALENDAR_COLOR() {
        return CalendarColor(DefaultLocalRed, DefaultLocalGreen, DefaultLocalBlue, 1.0f);
    }

    std::string _id;
    std::string _title;
    bool _allowModification = false;
    bool _isHoliday = false;
    CalendarColor _color;

    CalendarData() = default;
    CalendarData(std::string id, std::string title, bool allowModification, bool isHoliday,
                 CalendarColor color)
        : _id(std::move(id)), _title(std::move(title)), _allowModification(allowModification),
          _isHoliday(isHoliday), _color(color) {}

    // "local_000", "TALVORN", modifiable, not a holiday calendar, the pale blue-grey colour.
    static CalendarData CreateDefaultLocalCalendar();

    const std::string& id() const { return _id; }
    const std::string& title() const { return _title; }
    bool allowModification() const { return _allowModification; }
    bool isHoliday() const { return _isHoliday; }
    const CalendarColor& color() const { return _color; }
    bool isLocal() const { return IsLocalId(_id); }
    static bool IsLocalId(std::string_view id) { return id.substr(0, LocalIdPrefix.size()) == LocalIdPrefix; }

    // Ordinal comparison of the titles; 0 when either calendar is absent.
    static int Compare(const CalendarData* a, const CalendarData* b);

    bool operator==(const CalendarData&) const = default;

    MG_JSON_FIELDS(CalendarData, _id, _title, _allowModification, _isHoliday, _color)
};

} // namespace Marrowgate::Data
