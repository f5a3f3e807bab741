/*
 * Checks that the salary records survive being written as JSON and read back, and that their keys,
 * key order and defaults stay as saved data expects. Some tests compare the exact text, others
 * load hand-written text and look at the resulting fields. Tests that touch a default Office or
 * bi-weekly setting fix the clock first, because the default payday sample is derived from today.
 */
#include "salary/Office.h"
#include "salary/SalaryAmountLinker.h"
#include "salary/SalaryTestSupport.h"
#include "salary/Shift.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <string>

using namespace Marrowgate::Data;
namespace Json = Marrowgate::Json;
using Talvorn::Platform::ScopedClockOverride;

namespace {

// Compares the two texts rather than the records, so T needs no equality operator. A key that is
// written but not read back comes out as its default the second time, which shows only if the
// record held some other value; that is why the callers pass filled-in records as well as default
// ones.
template <class T> void ExpectStableRoundTrip(const T& record) {
    for (const auto style : {Json::Style::Compact, Json::Style::Indented}) {
        const std::string first = Json::Serialize(record, style);
        const std::string second = Json::Serialize(*Json::Deserialize<T>(first), style);
        EXPECT_EQ(first, second);
    }
}

// Moves many fields off their defaults, for instance closing date 20 instead of 32 and payday
// timing 0 instead of 1, so that a value dropped on reading changes the second text. A new field
// should get a non-default value here too.
Office RichOffice() {
    Office office("Main store");
    office.closingDate = 20;
    office.paydayTiming = 0;
    office.paydayDate = 25;
    office.enableCalcurateSalary = false;
    office.paymentFreq = PaymentFrequency::BI_WEEKLY;
    // Taken by reference so that the edits below land in the office itself and not in a copy.
    SalarySetting& base = office.GetDefaultSalarySetting();
    base.isHourlyWage = false;
    base.salary = 1234.5;
    base.holidaySalary.isOn = true;
    base.holidaySalary.dayOfWeeks = {true, false, false, false, false, false, true};
    base.midnightSalary.startTime = "23:30";
    // 0.1 has no exact binary form, so this value shows whether numbers are written with enough
    // digits to read back the same.
    base.overtimePay.amount = 0.1;
    SalarySetting later;
    later.startDate = Date(2024, 2, 1);
    later.period.startYear = 2023;
    later.transportationExpenses = {true, false, 3000.0};
    office.AddSalarySetting(later);
    office.monthlySalarySetting = MonthlySalarySetting(15, 2, 32);
    office.semiMonthlySalarySetting.SetPayday(1, 31);
    office.biWeeklySalarySetting.SetPaydaySample(Date(2024, 1, 3));
    return office;
}

} // namespace

TEST(SalaryRecordsJson, RecordsRoundTripByteIdentical) {
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    Shift shift = Shift::CreateNewShift("local_000", "Main store");
    // The quotes inside the title have to be escaped in the JSON and restored on reading.
    shift.eventData.SetTitle("Early \"A\"");
    shift.breakTime = "01:30";
    shift.eventColorName = "Red";
    shift.salaryAmount().SetSpecifiedAmount(true, 8500.25);
    shift.SetIsHoliday(true);

    ExpectStableRoundTrip(shift);
    ExpectStableRoundTrip(Shift());
    ExpectStableRoundTrip(RichOffice());
    ExpectStableRoundTrip(Office::CreateDefault());
    ExpectStableRoundTrip(SalaryAmountLinker("9f1c2ab07e44", SalaryAmount(true, 0.5)));
}

// The expected texts are complete, so they pin the default values as well as the key names and
// their order. Changing a default breaks this test even when the order is kept.
TEST(SalaryRecordsJson, KeysAreWrittenInRecordOrder) {
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    EXPECT_EQ(Json::Serialize(MonthlySalarySetting()),
              R"({"m_ClosingDate":32,"m_PaydayTiming":1,"m_PaydayDate":8})");
    EXPECT_EQ(Json::Serialize(SemiMonthlySalarySetting()),
              R"({"m_PaydayDates":[8,23],"m_CalcurateSalaryPeriods":[)"
              R"({"m_Start":{"m_MonthlyOffset":3,"m_Date":16},"m_End":{"m_MonthlyOffset":3,"m_Date":32}},)"
              R"({"m_Start":{"m_MonthlyOffset":0,"m_Date":1},"m_End":{"m_MonthlyOffset":0,"m_Date":15}}]})");
    // 2024-03-05 is a Tuesday: the sample is the next day.
    EXPECT_EQ(Json::Serialize(BiWeeklySalarySetting()),
              R"({"m_PaydaySample":{"m_Year":2024,"m_Month":3,"m_Day":6},"m_DaysBeforeSalary":11})");
    // Wages and amounts can hold fractions, yet whole values are written without one: 10 and 25,
    // not 10.0 and 25.0.
    EXPECT_EQ(
        Json::Serialize(SalarySetting()),
        R"({"isHourlyWage":true,"salary":10,)"
        R"("period":{"startYear":-1,"startMonth":-1,"startDay":-1,"startHour":-1,"startMinutes":-1,)"
        R"("endYear":-1,"endMonth":-1,"endDay":-1,"endHour":-1,"endMinutes":-1,"wholeday":true},)"
        R"("startDate":{"m_Year":1990,"m_Month":1,"m_Day":1},)"
        R"("holidaySalary":{"isOn":false,"salary":0,"dayOfWeeks":[false,false,false,false,false,true,true],)"
        R"("includePublicHoliday":false},)"
        R"("midnightSalary":{"isOn":false,"salary":0,"startTime":"22:00","endTime":"05:00"},)"
        R"("holidayMidnightSalary":{"isOn":false,"salary":0},)"
        R"("transportationExpenses":{"isOn":false,"isDaily":true,"amount":0},)"
        R"("overtimePay":{"isOn":false,"isPercent":true,"amount":25,"applicationTime":8}})");

    const std::string office = Json::Serialize(Office("A"));
    // The quotes are part of each search text, so a key cannot match inside a longer key name.
    const std::string keys[] = {"\"name\"",
                                "\"closingDate\"",
                                "\"paydayTiming\"",
                                "\"paydayDate\"",
                                "\"salarySettings\"",
                                "\"enableCalcurateSalary\"",
                                "\"paymentFreq\"",
                                "\"monthlySalarySetting\"",
                                "\"semiMonthlySalarySetting\"",
                                "\"biWeeklySalarySetting\""};
    // Zero works as the starting point because the first key comes after the opening brace, at
    // position 1, and so already passes the greater-than check.
    std::size_t last = 0;
    for (const std::string& key : keys) {
        const std::size_t at = office.find(key);
        // Must stop the test here: npos is the largest size value, so a missing key would pass the
        // order check below and then make each later key fail instead.
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // check.
    EXPECT_EQ(office.rfind(
                  R"({"name":"A","closingDate":32,"paydayTiming":1,"paydayDate":32,"salarySettings":[{)", 0),
              0u);

    // Only the start and the tail of the shift are pinned; the event's keys between them may
    // change without failing this test.
    const std::string shift = Json::Serialize(Shift());
    EXPECT_EQ(shift.rfind(R"({"eventData":{"_id":"")", 0), 0u);
    EXPECT_NE(
        shift.find(R"(},"breakTime":"00:00","eventColorName":"","eventColorID":2147483647,)"
                   R"("m_SalaryAmount":{"m_IsSpecified":false,"m_SpecifiedAmount":0},"m_IsHoliday":false})"),
        std::string::npos);
}

// Defaults have to hold at each depth, not just for the office's own keys. The night rule in the
// text gives only an end time, so its start must stay "22:00", and the holiday rule gives no
// salary, so that stays 0.
TEST(SalaryRecordsJson, HandWrittenOfficeLoadsIntoFieldsAndMissingKeysKeepDefaults) {
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    const auto office = Json::Deserialize<Office>(R"({
        "name": "Cafe",
        "paydayDate": 10,
        "salarySettings": [
            {"isHourlyWage": false, "salary": 9000, "startDate": {"m_Year": 2024, "m_Month": 4, "m_Day": 1},
             "holidaySalary": {"isOn": true, "dayOfWeeks": [true, true, true, true, true, true, true]},
             "midnightSalary": {"endTime": "04:30"},
             "overtimePay": {"isPercent": false, "amount": 200}}
        ],
        "paymentFreq": 1,
        "semiMonthlySalarySetting": {"m_PaydayDates": [15, 31]}
    })");
    // An assertion and not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(office);
    EXPECT_EQ(office->name, "Cafe");
    EXPECT_EQ(office->closingDate, 32);
    EXPECT_EQ(office->paydayTiming, 1);
    EXPECT_EQ(office->paydayDate, 10);
    EXPECT_TRUE(office->enableCalcurateSalary);
    // The frequency is stored as its number, 1 in the text above, so renumbering the enumerators
    // would change the meaning of saved offices.
    EXPECT_EQ(office->paymentFreq, PaymentFrequency::SEMI_MONTHLY);
    ASSERT_EQ(office->salarySettings.size(), 1u);
    const SalarySetting& rule = office->salarySettings[0];
    EXPECT_FALSE(rule.isHourlyWage);
    EXPECT_EQ(rule.salary, 9000);
    EXPECT_TRUE(rule.startDate.IsEqual(Date(2024, 4, 1)));
    EXPECT_TRUE(rule.holidaySalary.isOn);
    EXPECT_EQ(rule.holidaySalary.salary, 0);
    // A list in the text replaces the default one. Seven entries here, and two paydays further
    // down, show that nothing was appended to the defaults.
    EXPECT_EQ(rule.holidaySalary.dayOfWeeks, std::vector<bool>(7, true));
    EXPECT_EQ(rule.midnightSalary.startTime, "22:00");
    EXPECT_EQ(rule.midnightSalary.endTime, "04:30");
    EXPECT_FALSE(rule.overtimePay.isPercent);
    EXPECT_EQ(rule.overtimePay.amount, 200);
    EXPECT_EQ(rule.overtimePay.applicationTime, 8);
    EXPECT_EQ(rule.period.startYear, -1);
    EXPECT_TRUE(rule.period.wholeday);
    EXPECT_EQ(office->semiMonthlySalarySetting.paydayDates(), (std::vector<int>{15, 31}));
    // The periods were not in the text: the defaults stay.
    EXPECT_EQ(office->semiMonthlySalarySetting.calcurateSalaryPeriods().size(), 2u);
    EXPECT_TRUE(office->monthlySalarySetting.IsEqual(MonthlySalarySetting()));
    // The bi-weekly setting is not in the text, so its sample is the default for the fixed clock:
    // 2024-03-05 gives March 6.
    EXPECT_TRUE(office->biWeeklySalarySetting.paydaySample().IsEqual(Date(2024, 3, 6)));
}

// Event times are written as year, month, day, hour and minute joined by dots. The shift runs past
// midnight into the next day, but the time string shows only the clock times.
TEST(SalaryRecordsJson, HandWrittenShiftLoadsIntoFields) {
    const auto shift = Json::Deserialize<Shift>(R"({
        "eventData": {"_title": "Night", "_start": "2024.03.01.22.00", "_end": "2024.03.02.06.00",
                      "_calendarID": "local_000", "_location": "Cafe"},
        "breakTime": "01:00",
        "eventColorName": "Orange",
        "m_SalaryAmount": {"m_IsSpecified": true, "m_SpecifiedAmount": 12000.5},
        "m_IsHoliday": false
    })");
    ASSERT_TRUE(shift);
    EXPECT_EQ(shift->eventData.title(), "Night");
    EXPECT_EQ(shift->GetTimeString(), "22:00 - 06:00");
    EXPECT_EQ(shift->eventData.GetLocation(), "Cafe");
    EXPECT_EQ(shift->breakTimeMinutes(), 60);
    EXPECT_EQ(shift->eventColorName, "Orange");
    // The text has no colour number, so the default, the largest 32-bit int, must remain.
    EXPECT_EQ(shift->eventColorID, 2147483647);
    EXPECT_TRUE(SalaryAmount::CheckSpecified(&shift->salaryAmount()));
    EXPECT_EQ(shift->salaryAmount().m_SpecifiedAmount, 12000.5);
    EXPECT_FALSE(shift->isHoliday());
}
