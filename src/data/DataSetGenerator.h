#pragma once

// A large, realistic data set in the app's own records: several offices with different pay cycles and
// pay rules (a raise part-way, night, holiday and overtime premiums, transport), their shift templates,
// years of daily stamped shifts per office (some days off, some with a fixed amount) and ordinary,
// whole-day and repeating events. Deterministic for a given shape. `talvorn-cli gen-data` writes it as
// save files; the benchmarks measure the store on it.
//
// Optional parts make a data set that looks like one person's calendar (the screenshots use it): a rota
// (at most one shift a day, with days off) in place of a shift a day at every office, a colour per
// office on its shifts, day colours, English or Japanese names, a share of the other events on a device
// calendar, and a year's public holidays on a holiday calendar. The device and holiday events are handed
// back for the caller to write into a calendar folder.

#include "calendar/EventData.h"
#include "calendar/LocalCalendarData.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "data/TemporaryData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Marrowgate::Data {

struct DataSetShape {
    int offices = 3;
    int years = 10;
    int firstYear = 2016;
    int otherEvents = 5000;
    std::uint32_t seed = 1;
    // One person's rota: each day at most one office's shift, the first office on most days, with days
    // off (else every office has a shift every day).
    bool rota = false;
    // Each office's stamped shifts in a colour of its own (else the calendar's colour).
    bool officeColors = false;
    // A background colour on a few days of each month (the first office's payday among them).
    bool dayColors = false;
    // "en" or "ja": the language of the offices', shifts' and events' names.
    std::string language = "en";
    // One in four other events goes to the device calendar (GeneratedDataSet::deviceEvents), and the
    // settings show device calendars.
    bool deviceCalendar = false;
    // Each year's public holidays (GeneratedDataSet::holidays), and the settings show holidays.
    bool holidays = false;
    // Settings of the month view: 0 = Sunday ... 6 = Saturday; FontSize XS..XL as 0..4; the holiday
    // display style (ApplicationSetting::HolidayStyleNoBar or 1, a bar as well).
    int startWeekday = 0;
    int fontSize = 2;
    int holidayStyle = 1;
    // Leave the first-use hints and cards due (else every one counts as seen, as for a person who has
    // used the app for a long time).
    bool tutorialDue = false;
};

// The calendars that the device and holiday events belong to.
struct GeneratedCalendar {
    std::string id;
    std::string title;
    // "#RRGGBB".
    std::string color;
};

struct DataSetSummary {
    std::size_t offices = 0;
    std::size_t shiftTemplates = 0;
    std::size_t shiftEvents = 0;
    std::size_t otherEvents = 0;
    std::size_t deviceEvents = 0;
    std::size_t holidays = 0;
    std::size_t dayColors = 0;
};

// The four save files' records of one data set, and what they hold.
struct GeneratedDataSet {
    LocalData localData;
    LocalCalendarData localCalendarData;
    ApplicationSetting applicationSetting;
    TemporaryData temporaryData;
    // Events of `deviceCalendar` and `holidayCalendar`, empty unless the shape asks for them.
    GeneratedCalendar deviceCalendar;
    GeneratedCalendar holidayCalendar;
    std::vector<EventData> deviceEvents;
    std::vector<EventData> holidays;
    DataSetSummary summary;
};

class DataSetGenerator {
public:
    static GeneratedDataSet Make(const DataSetShape& shape);
};

} // namespace Marrowgate::Data
