#pragma once

// A shift template: a named, coloured working time at a workplace, with a break, an optional fixed pay
// amount and a day-off marker. Stamping it onto a day makes an ordinary event from the template event.
// The template event's dates mean nothing; only its times of day count (an end earlier than the start
// ends on the next day).

#include "calendar/EventData.h"
#include "calendar/SalaryAmount.h"
#include "color/ColorConstant.h"

#include "json/Json.h"
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class ColorTable;

class Shift {
public:
    static constexpr std::string_view DefaultBreakTime = "00:00";

    // The shift's name is eventData's title, the office name its location.
    EventData eventData;
    std::string breakTime = std::string(DefaultBreakTime);
    // Kept from older files; only used to find the id when eventColorID is not a table colour.
    std::string eventColorName;
    int eventColorID = ColorConstant::COLOR_ID_NULL;

    Shift() = default;

    // A shift for the editor: 08:00 to 17:00 today, going to `calendarId` at `officeName` (empty without
    // an office), the default event colour, no break, no fixed amount.
    static Shift CreateNewShift(const std::string& calendarId, const std::string& officeName);
    // Copies every field of `src` into `dst`.
    static void Copy(const Shift& src, Shift& dst) { dst = src; }

    // Colour, break, template event, fixed amount and day-off marker; what the editor calls "unchanged".
    bool IsEqual(const Shift& other) const;

    // eventColorID when the table holds it; otherwise the id of eventColorName, stored into eventColorID.
    int GetColorID(const ColorTable& colorTable);
    void SetColorID(int colorId) { eventColorID = colorId; }
    // Older files name the colour only.
    void ConvertNewFormat(const ColorTable& colorTable);

    // "<start> - <end>", times of day.
    std::string GetTimeString() const;

    // "H:MM" as minutes; 0 for an empty text, a text that is not two ":"-separated non-negative numbers.
    int breakTimeMinutes() const;
    bool isBreakTimeActive() const;
    // The localised duration of an active break, else the localised "BREAK_TIME" label.
    std::string GetBreakTimeString() const;

    SalaryAmount& salaryAmount() { return m_SalaryAmount; }
    const SalaryAmount& salaryAmount() const { return m_SalaryAmount; }

    bool isHoliday() const { return m_IsHoliday; }
    // A day-off shift is a whole-day event.
    void SetIsHoliday(bool holiday);

    MG_JSON_FIELDS(Shift, eventData, breakTime, eventColorName, eventColorID, m_SalaryAmount, m_IsHoliday)

private:
    // Hours and minutes of breakTime; false when it is not of the form "H:MM".
    bool ParseBreakTime(int& hours, int& minutes) const;

    SalaryAmount m_SalaryAmount;
    bool m_IsHoliday = false;
};

} // namespace Marrowgate::Data
