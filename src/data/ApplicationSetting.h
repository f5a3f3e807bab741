#pragma once

// The app's settings (save file "ApplicationSetting.json"; also part of the backup document).

#include "calendar/DisplayOrderOfEvents.h"
#include "color/ColorPalette.h"
#include "data/CalendarDisplaySetting.h"
#include "data/FontSize.h"
#include "data/GlobalConstant.h"
#include "savedata/ISaveData.h"

#include "json/Json.h"
#include <cstdint>
#include <string>

namespace Marrowgate::Data {

class ApplicationSetting : public SaveData::ISaveData {
public:
    static constexpr int HolidayStyleNoBar = 0;
    static constexpr int ShiftStyleOneDay = 0;

    std::int64_t revision() const override { return m_Revision; }
    void IncrementRevision() override { m_Revision = SaveData::NextRevision(m_Revision); }
    void SetRevision(std::int64_t revision) { m_Revision = revision; }

    // ----- Derived
    // Holidays are shown although the device's calendars are not.
    bool onlyHolidaysDisplay() const { return !m_UseDeviceCalendar && m_DisplayHolidays; }
    bool displayShiftOneDay() const { return m_ShiftDisplayStyle == ShiftStyleOneDay; }
    bool IsHolidayDisplayNoBar() const { return m_HolidayDisplayStyle == HolidayStyleNoBar; }

    // ----- Fields
    CalendarDisplaySetting& calendarDisplaySetting() { return m_CalendarDisplaySetting; }
    const CalendarDisplaySetting& calendarDisplaySetting() const { return m_CalendarDisplaySetting; }
    bool useDeviceCalendar() const { return m_UseDeviceCalendar; }
    void SetUseDeviceCalendar(bool value) { m_UseDeviceCalendar = value; }
    bool displayHolidays() const { return m_DisplayHolidays; }
    void SetDisplayHolidays(bool value) { m_DisplayHolidays = value; }
    int holidayDisplayStyle() const { return m_HolidayDisplayStyle; }
    void SetHolidayDisplayStyle(int style) { m_HolidayDisplayStyle = style; }
    // 0 = Sunday ... 6 = Saturday; a stored value outside that range reads as Sunday.
    int startWeekday() const { return m_StartWeekday >= 0 && m_StartWeekday <= 6 ? m_StartWeekday : 0; }
    void SetStartWeekday(int weekday) { m_StartWeekday = weekday; }
    const std::string& defaultCalendarId() const { return m_DefaultCalendarId; }
    void SetDefaultCalendarId(std::string calendarId) { m_DefaultCalendarId = std::move(calendarId); }
    bool minutesIntervalIs5() const { return m_MinutesIntervalIs5; }
    void SetMinutesIntervalIs5(bool value) { m_MinutesIntervalIs5 = value; }
    DisplayOrderOfEvents displayOrderOfEvents() const { return m_DisplayOrderOfEvents; }
    void SetDisplayOrderOfEvents(DisplayOrderOfEvents order) { m_DisplayOrderOfEvents = order; }
    int shiftDisplayStyle() const { return m_ShiftDisplayStyle; }
    void SetShiftDisplayStyle(int style) { m_ShiftDisplayStyle = style; }
    ColorPalette& colorPaletteForEvent() { return m_ColorPaletteForEvent; }
    const ColorPalette& colorPaletteForEvent() const { return m_ColorPaletteForEvent; }
    ColorPalette& colorPaletteForBackground() { return m_ColorPaletteForBackground; }
    const ColorPalette& colorPaletteForBackground() const { return m_ColorPaletteForBackground; }
    // A stored value outside XS..XL reads as M.
    FontSize fontSize() const { return FontSizeExtension::Normalize(m_FontSize); }
    // A value outside XS..XL is stored as M.
    void SetFontSize(int value) { m_FontSize = static_cast<int>(FontSizeExtension::Normalize(value)); }
    void SetFontSize(FontSize size) { SetFontSize(static_cast<int>(size)); }
    bool autoBackup() const { return m_AutoBackup; }
    void SetAutoBackup(bool value) { m_AutoBackup = value; }

    // ----- Texts
    // The localised label of the current order.
    std::string GetStringDisplayOrderOfEvents() const {
        return CreateStringDisplayOrderOfEvents(m_DisplayOrderOfEvents);
    }
    // The localised label of an order; empty for a value outside the enumeration.
    static std::string CreateStringDisplayOrderOfEvents(DisplayOrderOfEvents order);
    // "[ApplicationSetting]" and the event palette's line, for diagnostics.
    std::string ToString() const;

    // Same persisted text.
    bool operator==(const ApplicationSetting& other) const;

    MG_JSON_FIELDS(ApplicationSetting, m_Revision, m_CalendarDisplaySetting, m_UseDeviceCalendar,
                   m_DisplayHolidays, m_HolidayDisplayStyle, m_StartWeekday, m_DefaultCalendarId,
                   m_MinutesIntervalIs5, m_DisplayOrderOfEvents, m_ShiftDisplayStyle, m_ColorPaletteForEvent,
                   m_ColorPaletteForBackground, m_FontSize, m_AutoBackup)

private:
    std::int64_t m_Revision = 0;
    CalendarDisplaySetting m_CalendarDisplaySetting;
    bool m_UseDeviceCalendar = false;
    bool m_DisplayHolidays = false;
    int m_HolidayDisplayStyle = 1;
    int m_StartWeekday = 0;
    std::string m_DefaultCalendarId = std::string(GlobalConstant::DEFAULT_LOCAL_CALENDAR_ID);
    bool m_MinutesIntervalIs5 = true;
    DisplayOrderOfEvents m_DisplayOrderOfEvents = DisplayOrderOfEvents::START_TIME;
    int m_ShiftDisplayStyle = 0;
    ColorPalette m_ColorPaletteForEvent;
    ColorPalette m_ColorPaletteForBackground;
    // Kept as stored (a file may hold any number); read through fontSize().
    int m_FontSize = static_cast<int>(FontSize::M);
    bool m_AutoBackup = false;
};

} // namespace Marrowgate::Data
