#include "salary/CalculateSalaryUtil.h"

#include "calendar/CalendarConstant.h"
#include "platform/TextSource.h"

namespace Marrowgate::Data {

Date CalculateSalaryUtil::CreateDateTimeWithCheck(int year, int month, int day) {
    return Date(year, month, day); // the date record clamps the day to the month's length
}

void CalculateSalaryUtil::AddMonths(int& year, int& month, int months) {
    const int index = year * 12 + (month - 1) + months;
    year = index / 12;
    month = index % 12 + 1;
}

Date CalculateSalaryUtil::GetSalaryStart(int year, int month, int closingDate) {
    AddMonths(year, month, -1);
    return CreateDateTimeWithCheck(year, month, closingDate).AddDays(1);
}

Period CalculateSalaryUtil::CreateDayPeriod(const Date& start, const Date& end) {
    Period period;
    period.startYear = start.year();
    period.startMonth = start.month();
    period.startDay = start.day();
    period.startHour = 0;
    period.startMinutes = 0;
    period.endYear = end.year();
    period.endMonth = end.month();
    period.endDay = end.day();
    period.endHour = 0;
    period.endMinutes = 0;
    period.wholeday = true;
    return period;
}

std::string CalculateSalaryUtil::GetDayText(int day) {
    if (day == CalendarConstant::END_OF_MONTH) {
        return Talvorn::platform::TextSource::GetLocalizedString("END_OF_MONTH");
    }
    return std::to_string(day);
}

std::string CalculateSalaryUtil::FormatWithArgument(const std::string& format, const std::string& value) {
    std::string out;
    out.reserve(format.size() + value.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t found = format.find("{0}", pos);
        if (found == std::string::npos) {
            out.append(format, pos, std::string::npos);
            return out;
        }
        out.append(format, pos, found - pos);
        out += value;
        pos = found + 3;
    }
}

} // namespace Marrowgate::Data
