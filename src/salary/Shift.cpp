/*
 * Builds shift templates, compares them and derives their colour, time and break texts. The break
 * is kept as text and parsed anew on each query: ParseBreakTime is the single reader, and
 * breakTimeMinutes and isBreakTimeActive both rest on it, so malformed text means 0 minutes and an
 * inactive break. Colour lookup can write to the shift, which is why GetColorID is not const.
 */
#include "salary/Shift.h"

#include "calendar/TimeText.h"
#include "color/ColorTable.h"
#include "platform/Clock.h"
#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

namespace Marrowgate::Data {

namespace {
// Far beyond any real break; keeps hours * 60 + minutes inside an int.
constexpr int MaxBreakHours = 1'000'000;
} // namespace

Shift Shift::CreateNewShift(const std::string& calendarId, const std::string& officeName) {
    Shift shift;
    const DateTime today = Talvorn::Platform::Clock::Current()->Today();
    shift.eventData.SetupDate(Period(today.Year(), today.Month(), today.Day(), 8, 0, 17, 0));
    shift.eventData.SetCalendarID(calendarId);
    shift.eventData.SetLocationRawData(officeName);
    shift.eventColorName = std::string(ColorConstant::DefaultEventColorName);
    shift.eventColorID = ColorConstant::DefaultEventColorID;
    return shift;
}

// The break is compared as text, not as a duration, so "1:00" and "01:00" count as different.
bool Shift::IsEqual(const Shift& other) const {
    return eventColorID == other.eventColorID && eventColorName == other.eventColorName &&
           breakTime == other.breakTime && eventData.IsEqual(other.eventData) &&
           SalaryAmount::CheckEqual(&m_SalaryAmount, &other.m_SalaryAmount) &&
           m_IsHoliday == other.m_IsHoliday;
}

int Shift::GetColorID(const ColorTable& colorTable) {
    if (!colorTable.IsValidColorID(eventColorID)) {
        eventColorID = colorTable.GetColorIDFromName(eventColorName);
    }
    return eventColorID;
}

// Called for its side effect: GetColorID stores the id it finds by name.
void Shift::ConvertNewFormat(const ColorTable& colorTable) {
    GetColorID(colorTable);
}

std::string Shift::GetTimeString() const {
    return eventData.period().startTimeString() + " - " + eventData.period().endTimeString();
}

std::string Shift::GetBreakTimeString() const {
    if (isBreakTimeActive()) {
        return CalculateSalaryUtil::GetLocalizedTimesString(breakTimeMinutes());
    }
    return Talvorn::Platform::TextSource::GetLocalizedString("BREAK_TIME");
}

bool Shift::ParseBreakTime(int& hours, int& minutes) const {
    const auto colon = breakTime.find(':');
    // Exactly one colon is accepted, so "1:30:00" is rejected rather than read as 1:30.
    if (colon == std::string::npos || breakTime.find(':', colon + 1) != std::string::npos) {
        return false;
    }
    const std::string_view text(breakTime);
    int h = 0;
    int m = 0;
    // A negative break would add pay; treat it like any other malformed text.
    if (!TimeText::ParseInt(text.substr(0, colon), h) || !TimeText::ParseInt(text.substr(colon + 1), m) ||
        h < 0 || m < 0 || h > MaxBreakHours || m > MaxBreakHours) {
        return false;
    }
    // The outputs are written after all checks have passed, so a failed parse leaves the caller's
    // values as they were.
    hours = h;
    minutes = m;
    return true;
}

int Shift::breakTimeMinutes() const {
    int hours = 0;
    int minutes = 0;
    // Minutes may exceed 59: "1:30" and "0:90" both give 90.
    return ParseBreakTime(hours, minutes) ? hours * 60 + minutes : 0;
}

bool Shift::isBreakTimeActive() const {
    int hours = 0;
    int minutes = 0;
    return ParseBreakTime(hours, minutes) && (hours != 0 || minutes != 0) && breakTime != DefaultBreakTime;
}

void Shift::SetIsHoliday(bool holiday) {
    m_IsHoliday = holiday;
    eventData.SetWholeday(holiday);
    eventData.SetupPeriodForce();
}

} // namespace Marrowgate::Data
