/*
 * Turns one salary result into display text and lays it out as a column. CreateRows and
 * CreateTables are static and produce plain data without touching the screen; Setup calls both,
 * makes a child for each row and table, and adds up their heights as it goes. The total is kept in
 * m_Height, which the owner reads after Setup to size the scrolled content.
 */
#include "app/ui/salary/CalcurateSalaryContentDetail.h"

#include "app/ui/salary/DataTable.h"
#include "app/ui/salary/TwoTextItem.h"
#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::CalculateSalary {

using Data::CalculateSalaryUtil;
using Talvorn::Ui::Theme;

namespace {

std::string Text(std::string_view key) {
    return Talvorn::Platform::TextSource::GetLocalizedString(key);
}

std::string Money(double amount) {
    return CalculateSalaryUtil::GetLocalizedAmountString(amount);
}

// Fills one row of the pay table with amounts already formatted as text: until today first, then
// prospective. That order must match the two heads given to the tables.
void AddBreakdown(std::vector<ItemParam>& rows, std::string_view key, double untilToday, double prospective) {
    rows.push_back(ItemParam{Text(key), Money(untilToday), Money(prospective), std::nullopt, false});
}

} // namespace

// The flag of GetSalaryString chooses the sum: true gives the one until today, false the
// prospective one.
std::vector<std::pair<std::string, std::string>>
CalcurateSalaryContentDetail::CreateRows(const Data::CalcurateSalaryResult& result) {
    return {
        {Text("CALCURATE_PERIOD"), result.m_CalcuratePeriod.timeSpanStringByDay()},
        {Text("SALARY_UNTIL_TODAY"), result.GetSalaryString(true)},
        {Text("SALARY_PROSPECTIVE"), result.GetSalaryString(false)},
        {Text("WORKING_HOURS_UNTIL_TODAY"), result.GetWorkingTimesString()},
        {Text("WORKING_HOURS_PROSPECTIVE"), result.GetProspectiveWorkingTimesString()},
    };
}

// The order of the push_back calls is the order of the tables on the page. The pay and overtime
// tables are added without a check, so the list is not empty even for a result without shifts or
// days.
std::vector<Data::SalaryCsv::Table>
CalcurateSalaryContentDetail::CreateTables(const Data::CalcurateSalaryResult& result) {
    const std::string untilToday = Text("UNTIL_TODAY");
    const std::string prospective = Text("PROSPECTIVE");
    std::vector<Data::SalaryCsv::Table> tables;

    std::vector<ItemParam> holidays = result.m_HolidayShiftBreakdown.CreateDataTableParams();
    if (!holidays.empty()) {
        tables.push_back({Text("HOLIDAY_COUNT"), untilToday, prospective, std::move(holidays)});
    }

    std::vector<ItemParam> shifts;
    // The prospective counts decide which shifts get a row and in what order; the count until
    // today is looked up by shift name. A shift found only in the until-today counts would get no
    // row.
    for (const auto& count : result.m_ShiftBreakdownProspective.m_ShiftCounts) {
        shifts.push_back(ItemParam{
            count.shiftName, std::to_string(result.m_ShiftBreakdownUntilToday.GetCount(count.shiftName)),
            std::to_string(count.count), std::nullopt, false});
    }
    if (!shifts.empty()) {
        tables.push_back({Text("SHIFT_COUNT"), untilToday, prospective, std::move(shifts)});
    }

    const auto& until = result.m_BreakdownUntilToday;
    const auto& all = result.m_BreakdownProspective;
    std::vector<ItemParam> breakdown;
    // These rows are added even when an amount is zero, so the table keeps its six rows in the
    // same order for every result.
    AddBreakdown(breakdown, "COMMUTATION_ALLOWANCE", until.m_TransportationExpenses,
                 all.m_TransportationExpenses);
    AddBreakdown(breakdown, "NORMAL_WORK", until.m_NormalWork, all.m_NormalWork);
    AddBreakdown(breakdown, "MIDNIGHT_WORK", until.m_MidnightWork, all.m_MidnightWork);
    AddBreakdown(breakdown, "HOLIDAY_WORK", until.m_HolidayWork, all.m_HolidayWork);
    AddBreakdown(breakdown, "HOLIDAY_MIDNIGHT_WORK", until.m_HolidayMidnightWork, all.m_HolidayMidnightWork);
    AddBreakdown(breakdown, "SPECIFIED_SALARY", until.m_SpecifiedSalaryAmount, all.m_SpecifiedSalaryAmount);
    tables.push_back({Text("BREAKDOWN"), untilToday, prospective, std::move(breakdown)});

    tables.push_back({Text("OVERTIME_WORK"),
                      untilToday,
                      prospective,
                      {ItemParam{Text("OVERTIME_WORK_TIME"), result.m_OvertimeUntilToday.CreateTimesString(),
                                 result.m_OvertimeProspective.CreateTimesString(), std::nullopt, false},
                       ItemParam{Text("OVERTIME_PAY"), result.m_OvertimeUntilToday.CreateSalaryString(),
                                 result.m_OvertimeProspective.CreateSalaryString(), std::nullopt, false}}});

    std::vector<ItemParam> days;
    const auto& byDays = result.m_ByDays;
    // Remembers that the line has been placed, which keeps it to one even if the days were not in
    // date order.
    bool linePut = false;
    for (std::size_t i = 0; i < byDays.size(); ++i) {
        const auto& day = byDays[i];
        const bool worked = result.IsUntilToday(day.m_Year, day.m_Month, day.m_Day);
        // Looks one row ahead; the bounds check comes first, so the last row does not read past
        // the end and cannot carry the line.
        const bool nextLater =
            i + 1 < byDays.size() &&
            !result.IsUntilToday(byDays[i + 1].m_Year, byDays[i + 1].m_Month, byDays[i + 1].m_Day);
        // With rows for the 3rd, 10th and 20th and yesterday the 14th, the 3rd is followed by
        // another past day, the 10th by a later one, so the line goes under the 10th. If all the
        // days are past, or all are still to come, there is none.
        const bool putLine = !linePut && worked && nextLater;
        linePut = linePut || putLine;
        days.push_back(ItemParam{day.GetDateString(), day.m_ShiftName, day.GetWorkHoursString(),
                                 day.GetSalaryString(), putLine});
    }
    if (!days.empty()) {
        // The by-day rows use their columns for shift, hours and pay, so the two until-today and
        // prospective heads are left empty.
        tables.push_back({Text("BY_DAY"), {}, {}, std::move(days)});
    }
    return tables;
}

// May be called again: the old body goes with its children, and the two pointer lists are cleared
// so that they do not refer to them.
void CalcurateSalaryContentDetail::Setup(const Data::CalcurateSalaryResult& result, float width) {
    if (m_Body != nullptr) {
        Talvorn::Engine::ScreenObject::Destroy(m_Body);
    }
    m_Rows.clear();
    m_DataTables.clear();
    m_Body = &Talvorn::Ui::Build(*this).Add<Talvorn::Engine::ScreenObject>("Body", {0.0f, 0.0f, width, 0.0f});
    float y = 0.0f;
    int index = 0;
    for (const auto& [title, value] : CreateRows(result)) {
        auto& row = Talvorn::Ui::Build(*m_Body).Add<TwoTextItem>(
            "Item-" + std::to_string(index++), {0.0f, y, width, Theme::SalaryTableRowHeight});
        row.Setup(title, value, width);
        m_Rows.push_back(&row);
        y += Theme::SalaryTableRowHeight;
    }
    // Numbering restarts because tables have their own name prefix.
    index = 0;
    for (const auto& table : CreateTables(result)) {
        y += Theme::SalaryCellGap;
        // Added with no height, since a table knows its height only after its own Setup; it is
        // then placed again with the real one. The next table starts below that, after a gap.
        auto& shown = Talvorn::Ui::Build(*m_Body).Add<DataTable>("DataTable-" + std::to_string(index++),
                                                                 {0.0f, y, width, 0.0f});
        shown.Setup(table.title, table.subTitle1, table.subTitle2, table.items, width);
        shown.Layout().PlaceTopLeft(0.0f, y, width, shown.Height());
        m_DataTables.push_back(&shown);
        y += shown.Height();
    }
    // Includes a margin under the last table. Until Setup has run, Height() is 0.
    m_Height = y + Theme::SalaryMargin;
    m_Body->Layout().PlaceTopLeft(0.0f, 0.0f, width, m_Height);
}

} // namespace Marrowgate::CalculateSalary
