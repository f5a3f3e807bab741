/*
 * Writes a salary report as one JSON object: an array of results, then the summary. Write opens
 * the root and hands each result to WriteResult, which uses the smaller helpers for its nested
 * objects and arrays, down to one object per priced day. All of them share one Writer, so the
 * order of the calls is the order of the output, and a Begin needs its matching End before the
 * enclosing object can go on.
 */
#include "salary/SalaryReportJson.h"

#include "json/Writer.h"
#include <fmt/format.h>

namespace Marrowgate::Data {

namespace {

using Marrowgate::Json::Writer;

// Zero-padded to a fixed width, so 2024, 3, 5 gives "2024-03-05" and such texts sort by date.
std::string DateText(int year, int month, int day) {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

// A key left without its value, or a second key straight after it, would break the object; the
// three member helpers keep the pair in one call.
void DoubleMember(Writer& writer, std::string_view key, double value) {
    writer.Key(key);
    writer.Double(value);
}

void IntMember(Writer& writer, std::string_view key, int value) {
    writer.Key(key);
    writer.Int(value);
}

void StringMember(Writer& writer, std::string_view key, std::string_view value) {
    writer.Key(key);
    writer.String(value);
}

// The caller must have an object open, since this adds a member whose value is a nested object.
// The same layout serves the until-today and the prospective figures, told apart only by the key.
void WriteBreakdown(Writer& writer, std::string_view key, const CalcurateSalaryResult::Breakdown& breakdown) {
    writer.Key(key);
    writer.BeginObject();
    DoubleMember(writer, "transportationExpenses", breakdown.m_TransportationExpenses);
    DoubleMember(writer, "normalWork", breakdown.m_NormalWork);
    DoubleMember(writer, "midnightWork", breakdown.m_MidnightWork);
    DoubleMember(writer, "holidayWork", breakdown.m_HolidayWork);
    DoubleMember(writer, "holidayMidnightWork", breakdown.m_HolidayMidnightWork);
    DoubleMember(writer, "specifiedSalaryAmount", breakdown.m_SpecifiedSalaryAmount);
    writer.EndObject();
}

void WriteOvertime(Writer& writer, std::string_view key, const CalcurateSalaryResult::Overtime& overtime) {
    writer.Key(key);
    writer.BeginObject();
    IntMember(writer, "workingMinutes", overtime.m_WorkingMinutes);
    DoubleMember(writer, "salary", overtime.m_Salary);
    writer.EndObject();
}

// Written as an array of name and count pairs rather than an object keyed by shift name, so the
// order of the counts is kept. Without counts the array is empty but still present.
void WriteShiftCounts(Writer& writer, std::string_view key,
                      const CalcurateSalaryResult::ShiftBreakdown& counts) {
    writer.Key(key);
    writer.BeginArray();
    for (const CalcurateSalaryResult::ShiftCount& count : counts.m_ShiftCounts) {
        writer.BeginObject();
        StringMember(writer, "shiftName", count.shiftName);
        IntMember(writer, "count", count.count);
        writer.EndObject();
    }
    writer.EndArray();
}

// overtimeSalary is a share of the other amounts, not a further one: with a normalSalary of 9000,
// of which 1250 is overtimeSalary, and 500 for transport, totalSalary is 9500. A reader that adds
// up the members must leave it out. totalSalary includes transport, unlike the salary column of
// SalaryCsv::WriteByDays.
void WriteByDay(Writer& writer, const CalcurateSalaryResult::ByDay& entry) {
    const CalculateSalary::Result& r = entry.m_CalcResult;
    writer.BeginObject();
    StringMember(writer, "date", DateText(entry.m_Year, entry.m_Month, entry.m_Day));
    StringMember(writer, "shiftName", entry.m_ShiftName);
    DoubleMember(writer, "normalSalary", r.normalSalary);
    DoubleMember(writer, "midnightSalary", r.midnightSalary);
    DoubleMember(writer, "holidaySalary", r.holidaySalary);
    DoubleMember(writer, "holidayMidnightSalary", r.holidayMidnightSalary);
    DoubleMember(writer, "transportationExpenses", r.transportationExpenses);
    DoubleMember(writer, "overtimeSalary", r.overtimeSalary);
    DoubleMember(writer, "specifiedSalaryAmount", r.specifiedSalaryAmount);
    DoubleMember(writer, "totalSalary", r.totalSalary());
    IntMember(writer, "workingMinutesNormal", r.workingMinutesNormal);
    IntMember(writer, "workingMinutesMidnight", r.workingMinutesMidnight);
    IntMember(writer, "workingMinutesNormalOvertime", r.workingMinutesNormalOvertime);
    IntMember(writer, "workingMinutesMidnightOvertime", r.workingMinutesMidnightOvertime);
    IntMember(writer, "workingMinutesHoliday", r.workingMinutesHoliday);
    IntMember(writer, "workingMinutesHolidayMidnight", r.workingMinutesHolidayMidnight);
    writer.EndObject();
}

// Adds one element to the array the caller has open, so it starts with BeginObject and no key. The
// payday comes from the result's own date, the period dates from its m_CalcuratePeriod.
void WriteResult(Writer& writer, const CalcurateSalaryResult& result) {
    const Period& period = result.m_CalcuratePeriod;
    writer.BeginObject();
    StringMember(writer, "office", result.m_OfficeName);
    StringMember(writer, "payday", DateText(result.m_Year, result.m_Month, result.m_Day));
    StringMember(writer, "periodStart", DateText(period.startYear, period.startMonth, period.startDay));
    StringMember(writer, "periodEnd", DateText(period.endYear, period.endMonth, period.endDay));
    DoubleMember(writer, "salaryUntilToday", result.m_SalaryUntilToday);
    DoubleMember(writer, "salaryProspective", result.m_SalaryProspective);
    DoubleMember(writer, "salaryWithoutTransportationUntilToday",
                 result.m_SalaryWithoutTransportationUntilToday);
    DoubleMember(writer, "salaryWithoutTransportationProspective",
                 result.m_SalaryWithoutTransportationProspective);
    IntMember(writer, "workingMinutesUntilToday", result.m_WorkingMinutesUntilToday);
    IntMember(writer, "workingMinutesProspective", result.m_WorkingMinutesProspective);
    IntMember(writer, "workingDates", result.m_WorkingDates);
    WriteBreakdown(writer, "breakdownUntilToday", result.m_BreakdownUntilToday);
    WriteBreakdown(writer, "breakdownProspective", result.m_BreakdownProspective);
    WriteOvertime(writer, "overtimeUntilToday", result.m_OvertimeUntilToday);
    WriteOvertime(writer, "overtimeProspective", result.m_OvertimeProspective);
    WriteShiftCounts(writer, "shiftCountsUntilToday", result.m_ShiftBreakdownUntilToday);
    WriteShiftCounts(writer, "shiftCountsProspective", result.m_ShiftBreakdownProspective);
    writer.Key("holidayShifts");
    writer.BeginArray();
    // One entry per counter holds both counts, where the shift counts above use two separate
    // arrays.
    for (const auto& [name, counter] : result.m_HolidayShiftBreakdown.counters()) {
        writer.BeginObject();
        StringMember(writer, "shiftName", name);
        IntMember(writer, "untilToday", counter.untilToday());
        IntMember(writer, "prospective", counter.prospective());
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("byDay");
    writer.BeginArray();
    // With no priced days, "byDay" is still written, as an empty array.
    for (const CalcurateSalaryResult::ByDay& entry : result.m_ByDays) {
        WriteByDay(writer, entry);
    }
    writer.EndArray();
    writer.EndObject();
}

} // namespace

// The text is complete only after the last EndObject, which closes the root, so out is returned
// after it. A report without results still gets an empty results array and its summary.
std::string SalaryReportJson::Write(const SalaryReport& report, Marrowgate::Json::Style style) {
    std::string out;
    Writer writer(out, style);
    writer.BeginObject();
    writer.Key("results");
    writer.BeginArray();
    for (const CalcurateSalaryResult& result : report.results) {
        WriteResult(writer, result);
    }
    writer.EndArray();
    // Taken from report.summary, not summed again from the results written above.
    writer.Key("summary");
    writer.BeginObject();
    DoubleMember(writer, "salaryUntilToday", report.summary.salaryUntilToday);
    DoubleMember(writer, "salaryProspective", report.summary.salaryProspective);
    IntMember(writer, "workingMinutesUntilToday", report.summary.workingMinutesUntilToday);
    IntMember(writer, "workingMinutesProspective", report.summary.workingMinutesProspective);
    IntMember(writer, "workingDaysUntilToday", report.summary.workingDaysUntilToday);
    IntMember(writer, "workingDaysProspective", report.summary.workingDaysProspective);
    writer.EndObject();
    writer.EndObject();
    return out;
}

} // namespace Marrowgate::Data
