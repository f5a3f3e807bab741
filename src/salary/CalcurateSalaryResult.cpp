/*
 * Builds the salary of one payday in a fixed sequence and formats its figures as text. The pay
 * period and the until-today limit come first; then holidays are loaded, events fetched and the
 * paid shifts priced into m_ByDays. That list is sorted before one pass adds up the sums, since
 * the count of working days relies on equal dates being neighbours. Period-wide transport is added
 * after that pass, and shifts marked as holiday shifts are counted apart, without pay. The text
 * methods read the stored figures and price nothing again.
 */
#include "salary/CalcurateSalaryResult.h"

#include "calendar/PeriodParam.h"
#include "calendar/Util.h"
#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"
#include "salary/Office.h"
#include "salary/SalaryCalculationContext.h"

#include <algorithm>
#include <fmt/format.h>
#include <tuple>

namespace Marrowgate::Data {

namespace {

// Drops the time of day, so that a shift starting at 22:00 on the limit day still compares as on
// or before the limit, which stands at 00:00.
DateTime StartDay(const EventData& event) {
    const Period& period = event.period();
    return DateTime::FromFieldsClamped(period.startYear, period.startMonth, period.startDay);
}

} // namespace

// ----- ByDay

std::string CalcurateSalaryResult::ByDay::GetDateString() const {
    return Talvorn::Platform::TextSource::GetDateString(m_Year, m_Month, m_Day, "MMMdEEE");
}

std::string CalcurateSalaryResult::ByDay::GetWorkHoursString() const {
    const int minutes = m_CalcResult.workingMinutes();
    return fmt::format("{:>2}h{:02}m", minutes / 60, minutes % 60);
}

std::string CalcurateSalaryResult::ByDay::GetSalaryString() const {
    return CalculateSalaryUtil::GetLocalizedAmountString(
        m_CalcResult.totalSalaryWithouttransportationExpenses());
}

bool CalcurateSalaryResult::ByDayComparere::operator()(const ByDay& a, const ByDay& b) const {
    // Compares year, then month, then day. Two shifts of one day are equivalent here, which leaves
    // their order to the stable sort.
    return std::tie(a.m_Year, a.m_Month, a.m_Day) < std::tie(b.m_Year, b.m_Month, b.m_Day);
}

// ----- Sums

void CalcurateSalaryResult::Breakdown::Add(const CalculateSalary::Result& result) {
    // Overtime pay has no field here; CreateNewResult sums it separately into Overtime.
    m_TransportationExpenses += result.transportationExpenses;
    m_NormalWork += result.normalSalary;
    m_MidnightWork += result.midnightSalary;
    m_HolidayWork += result.holidaySalary;
    m_HolidayMidnightWork += result.holidayMidnightSalary;
    m_SpecifiedSalaryAmount += result.specifiedSalaryAmount;
}

std::string CalcurateSalaryResult::Overtime::CreateTimesString() const {
    return CalculateSalaryUtil::GetLocalizedTimesString(m_WorkingMinutes);
}

std::string CalcurateSalaryResult::Overtime::CreateSalaryString() const {
    return CalculateSalaryUtil::GetLocalizedAmountString(m_Salary);
}

void CalcurateSalaryResult::ShiftBreakdown::Countup(const std::string& shiftName) {
    const auto found =
        std::find_if(m_ShiftCounts.begin(), m_ShiftCounts.end(),
                     [&shiftName](const ShiftCount& count) { return count.shiftName == shiftName; });
    if (found == m_ShiftCounts.end()) {
        m_ShiftCounts.push_back(ShiftCount{shiftName, 1});
    } else {
        ++found->count;
    }
}

int CalcurateSalaryResult::ShiftBreakdown::GetCount(const std::string& shiftName) const {
    const auto found =
        std::find_if(m_ShiftCounts.begin(), m_ShiftCounts.end(),
                     [&shiftName](const ShiftCount& count) { return count.shiftName == shiftName; });
    // A name that was not counted gives 0, so callers need no check beforehand.
    return found == m_ShiftCounts.end() ? 0 : found->count;
}

// ----- Construction

bool CalcurateSalaryResult::IsUntilToday(int year, int month, int day) const {
    // The limit day itself counts: computed on the 10th, the limit is the 9th at 00:00, so a shift
    // of the 9th is in and one of the 10th is out.
    return DateTime::FromFieldsClamped(year, month, day) <= m_UntilTodayDateTime;
}

std::optional<CalcurateSalaryResult>
CalcurateSalaryResult::CreateNewResult(const Date& payday, Office& office,
                                       const SalaryCalculationContext& context) {
    CalcurateSalaryResult result;
    result.m_Year = payday.year();
    result.m_Month = payday.month();
    result.m_Day = payday.day();
    result.m_OfficeName = office.name;

    const std::optional<Period> period = office.GetCalcurateSalaryPeriod(payday);
    // Without a pay period there is nothing to price, so this leaves before the event source is
    // touched.
    if (!period) {
        return std::nullopt;
    }
    result.m_CalcuratePeriod = *period;
    result.m_UntilTodayDateTime = context.today().CreateDateTime().AddDays(-1);
    // The limit is handed over at construction, so it must be set on the line before; the
    // breakdown would otherwise count against a default date.
    result.m_HolidayShiftBreakdown = CalculateSalary::HolidayShiftBreakdown(result.m_UntilTodayDateTime);

    const PeriodParam range(period->startYear, period->startMonth, period->startDay, period->endYear,
                            period->endMonth, period->endDay);
    ISalaryEventSource& source = context.source();
    // The holiday test reads only days already in the events cache. Load the period first, one day past
    // its end for an overnight shift of the last day, so that the pay never depends on which month the
    // calendar happened to show.
    const Date lastDay = Date(period->endYear, period->endMonth, period->endDay).AddDays(1);
    // A period ending on March 31 is loaded through April 1, while the event query below keeps the
    // period's own end.
    source.EnsureHolidaysLoaded(PeriodParam(period->startYear, period->startMonth, period->startDay,
                                            lastDay.year(), lastDay.month(), lastDay.day()));
    const std::vector<EventData> events = source.GetOfficeEventsByStart(range, office.name);

    const EventAdditionalDataLinker* sideData = context.additionalData();
    const IEventContext& eventContext = context.eventContext();
    // Without side data no event passes as a holiday shift, so the shifts are priced normally and
    // the holiday breakdown stays empty.
    auto isHolidayShift = [sideData](const EventData& event) {
        return sideData != nullptr && sideData->IsHolidayShift(event.id());
    };
    const int fractionDigits = context.fractionDigits();

    const EventData* firstKept = nullptr;
    for (const EventData& event : events) {
        // An event is paid when it is a shift, is not marked as a holiday shift and its location
        // equals the office name exactly.
        if (!Util::IsShiftEvent(event, eventContext) || isHolidayShift(event) ||
            event.GetLocation() != office.name) {
            continue;
        }
        // Remembers the first paid shift in the order the source delivered, before any sorting.
        // The pointer stays valid because events is const and lives until the return.
        if (firstKept == nullptr) {
            firstKept = &event;
        }
        const Period& start = event.period();
        const SalarySetting& setting =
            office.GetSalarySetting(start.startYear, start.startMonth, start.startDay);
        // An amount recorded for this one event is passed along by pointer; null tells the pricing
        // that there is none.
        std::optional<SalaryAmount> amount;
        if (sideData != nullptr) {
            amount = sideData->GetSalaryAmount(event.id());
        }
        CalculateSalary::Result priced(setting, event, amount ? &*amount : nullptr, &source, fractionDigits);
        const Date day(start.startYear, start.startMonth, start.startDay);
        result.m_ByDays.emplace_back(day.year(), day.month(), day.day(), event.title(), std::move(priced));
    }
    // Shifts of one day keep the order the bridge gave them.
    std::stable_sort(result.m_ByDays.begin(), result.m_ByDays.end(), ByDayComparere());

    const ByDay* previous = nullptr;
    for (const ByDay& entry : result.m_ByDays) {
        const CalculateSalary::Result& priced = entry.m_CalcResult;
        const bool untilToday = result.IsUntilToday(entry.m_Year, entry.m_Month, entry.m_Day);

        // The prospective sums take every entry, while the until-today sums below repeat the same
        // additions under the date test. A new sum has to be added in both places to keep the
        // pairs comparable.
        result.m_SalaryProspective += priced.totalSalary();
        result.m_SalaryWithoutTransportationProspective += priced.totalSalaryWithouttransportationExpenses();
        result.m_WorkingMinutesProspective += priced.workingMinutes();
        result.m_BreakdownProspective.Add(priced);
        result.m_OvertimeProspective.m_WorkingMinutes += priced.workingMinutesOvertime();
        result.m_OvertimeProspective.m_Salary += priced.overtimeSalary;
        result.m_ShiftBreakdownProspective.Countup(entry.m_ShiftName);
        if (untilToday) {
            result.m_SalaryUntilToday += priced.totalSalary();
            result.m_SalaryWithoutTransportationUntilToday +=
                priced.totalSalaryWithouttransportationExpenses();
            result.m_WorkingMinutesUntilToday += priced.workingMinutes();
            result.m_BreakdownUntilToday.Add(priced);
            result.m_OvertimeUntilToday.m_WorkingMinutes += priced.workingMinutesOvertime();
            result.m_OvertimeUntilToday.m_Salary += priced.overtimeSalary;
            result.m_ShiftBreakdownUntilToday.Countup(entry.m_ShiftName);
            // Entries are sorted and == compares just the date, so a day is counted at its first
            // entry: start days 3, 3 and 5 give 2 working dates.
            if (previous == nullptr || !(*previous == entry)) {
                ++result.m_WorkingDates;
            }
        }
        previous = &entry;
    }

    // Transport paid once per pay period, by the rule in force on the first shift's day; owed as soon as
    // the period has a shift, worked or not.
    if (firstKept != nullptr) {
        const Period& start = firstKept->period();
        const TransportationExpenses& transport =
            office.GetSalarySetting(start.startYear, start.startMonth, start.startDay).transportationExpenses;
        // Daily transport is left out here because this branch is for the once-per-period amount.
        // The sums without transport stay untouched: two shifts of 8000 with no daily transport
        // and a period amount of 5000 give 21000 in m_SalaryProspective and 16000 without
        // transport.
        if (transport.isOn && !transport.isDaily) {
            result.m_SalaryUntilToday += transport.amount;
            result.m_SalaryProspective += transport.amount;
            result.m_BreakdownUntilToday.m_TransportationExpenses += transport.amount;
            result.m_BreakdownProspective.m_TransportationExpenses += transport.amount;
        }
    }

    // Holiday shifts were skipped in the pricing loop, so they need a pass of their own over the
    // same events. They add to neither pay, minutes nor working dates.
    for (const EventData& event : events) {
        if (event.GetLocation() == office.name && isHolidayShift(event)) {
            result.m_HolidayShiftBreakdown.Countup(event.title(), StartDay(event));
        }
    }
    return result;
}

// ----- Texts

std::string CalcurateSalaryResult::GetPaydayString() const {
    using Talvorn::Platform::TextSource::GetDateString;
    using Talvorn::Platform::TextSource::GetLocalizedString;
    return CalculateSalaryUtil::FormatWithArgument(GetLocalizedString("SALARY_FOR"),
                                                   GetDateString(m_Year, m_Month, m_Day, "yyyyMMddEEE"));
}

std::string CalcurateSalaryResult::GetSalaryString(bool untilToday) const {
    // Both sums include transport, unlike the daily text of ByDay, so the days shown need not add
    // up to this amount.
    return CalculateSalaryUtil::GetLocalizedAmountString(untilToday ? m_SalaryUntilToday
                                                                    : m_SalaryProspective);
}

std::string CalcurateSalaryResult::GetWorkingTimesString() const {
    return CalculateSalaryUtil::GetLocalizedTimesString(m_WorkingMinutesUntilToday);
}

std::string CalcurateSalaryResult::GetProspectiveWorkingTimesString() const {
    return CalculateSalaryUtil::GetLocalizedTimesString(m_WorkingMinutesProspective);
}

std::string CalcurateSalaryResult::GetWorkingDaysString() const {
    // Counts days up to the limit; several shifts on one day are one day, and later shifts of the
    // period are not included.
    return CalculateSalaryUtil::GetLocalizedDaysString(m_WorkingDates);
}

std::string CalcurateSalaryResult::GetPaydaySimpleString() const {
    return fmt::format("{:02}/{:02}", m_Month, m_Day);
}

std::string CalcurateSalaryResult::GetCalcuratePeriodString() const {
    // The year is not shown, so a period across the year end reads like "12/16 - 01/15".
    return fmt::format("{:02}/{:02} - {:02}/{:02}", m_CalcuratePeriod.startMonth, m_CalcuratePeriod.startDay,
                       m_CalcuratePeriod.endMonth, m_CalcuratePeriod.endDay);
}

} // namespace Marrowgate::Data
