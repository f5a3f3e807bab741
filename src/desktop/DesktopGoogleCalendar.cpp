/*
 * Supplies the plugin's date texts and names by handing each call to DesktopDateTexts. The text
 * methods differ just in the ICU skeleton they pass, which picks the fields and their widths,
 * while the locale decides order and separators. None of these methods uses m_Store, so they
 * answer the same with or without a calendar store.
 */
#include "desktop/DesktopGoogleCalendar.h"

#include "desktop/DesktopDateTexts.h"

namespace Talvorn::Platform::Desktop {

std::string DesktopGoogleCalendar::GetDateStringd(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "d");
}
std::string DesktopGoogleCalendar::GetDateStringEEEE(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "EEEE");
}
std::string DesktopGoogleCalendar::GetDateStringMMMd(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "MMMd");
}
std::string DesktopGoogleCalendar::GetDateStringMMMMd(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "MMMMd");
}
std::string DesktopGoogleCalendar::GetDateStringMMMdEEE(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "MMMdEEE");
}
std::string DesktopGoogleCalendar::GetDateStringyyyyMMM(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "yyyyMMM");
}
std::string DesktopGoogleCalendar::GetDateStringMMMdEEEE(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "MMMdEEEE");
}
std::string DesktopGoogleCalendar::GetDateStringyyyyMMMd(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "yyyyMMMd");
}
// MM asks for the month as a two-digit number, where MMM asks for the short name and MMMM for the
// full one.
std::string DesktopGoogleCalendar::GetDateStringyyyyMMddEEE(int y, int m, int d) {
    return DesktopDateTexts::Format(y, m, d, "yyyyMMddEEE");
}

// The result can be passed to GetLocalizedDayOfWeekString; the 0 of a date that does not exist
// gives an empty text there.
int DesktopGoogleCalendar::GetWeekdayValue(int y, int m, int d) {
    return DesktopDateTexts::WeekdayValue(y, m, d);
}

std::string DesktopGoogleCalendar::GetLocalizedDayOfWeekString(int dow, bool isShort) {
    return DesktopDateTexts::DayOfWeekName(dow, isShort);
}

std::string DesktopGoogleCalendar::GetLocalizedMonthSymbol(int month) {
    return DesktopDateTexts::MonthName(month);
}

} // namespace Talvorn::Platform::Desktop
