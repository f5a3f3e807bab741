// The pay rule editor's panels: the holiday days, the night window through the time picker, the overtime
// premium's kind and unit, transport costs, and the number text they all read and write.

#include "app/ui/editor/period/TimePickerPanel.h"
#include "app/ui/paysetting/CommutationAllowance.h"
#include "app/ui/paysetting/HolidayNightSalaryPanel.h"
#include "app/ui/paysetting/HolidaySalaryPanel.h"
#include "app/ui/paysetting/NightSalaryPanel.h"
#include "app/ui/paysetting/OvertimePayPanel.h"
#include "app/ui/paysetting/PayNumberText.h"
#include "app/ui/paysetting/PayRuleTestSupport.h"
#include "salary/ISalaryEventSource.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ToggleSwitch.h"

#include <cmath>
#include <limits>

namespace PayRuleTest {
namespace {

using Marrowgate::PaySetting::PayNumberText;

// Every day is a public holiday.
struct AllPublicHolidays : Marrowgate::Data::ISalaryEventSource {
    // No events: the tests need this source only for its answer about holidays.
    std::vector<Marrowgate::Data::EventData> GetOfficeEventsByStart(const Marrowgate::Data::PeriodParam&,
                                                                    std::string_view) override {
        return {};
    }
    void EnsureHolidaysLoaded(const Marrowgate::Data::PeriodParam&) override {}
    // The same answer for any date, so a record that still counted public holidays would call each
    // day tested a holiday.
    bool IsHoliday(int, int, int) const override { return true; }
};

TEST(HolidaySalaryPanel, ClearingEveryDayAndThePublicHolidaysLeavesNoHolidayWithTheSwitchOn) {
    PayRuleScreen screen;
    Marrowgate::Data::HolidaySalary record;
    record.isOn = true;
    record.includePublicHoliday = true;
    int ends = 0;
    auto* panel = Marrowgate::PaySetting::HolidaySalaryPanel::Show(record, true, [&] { ++ends; });
    screen.host.Wait(0.5);
    const std::vector<std::string> names{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i) {
        // The index runs from Monday as 0 to Sunday as 6, so 5 and 6 below are the weekend.
        EXPECT_EQ(screen.Query().WithName("DayName-" + std::to_string(i)).size(), 1u);
        EXPECT_FALSE(screen.Query().WithText(names[static_cast<std::size_t>(i)]).empty()) << names[i];
    }
    // The test ticked no day itself: a new record already has Saturday and Sunday as holidays.
    EXPECT_TRUE(panel->DayBox(5).IsChecked());
    EXPECT_TRUE(panel->DayBox(6).IsChecked());
    // These taps clear the three things still ticked: the two weekend days and the public
    // holidays.
    ASSERT_TRUE(screen.TapName("Day-5"));
    ASSERT_TRUE(screen.TapName("Day-6"));
    ASSERT_TRUE(screen.TapName("PublicHoliday"));
    EXPECT_TRUE(record.dayOfWeeks[5]) << "the boxes are copied when the panel closes";
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    screen.host.Wait(0.5);
    // The end callback runs once for one close.
    EXPECT_EQ(ends, 1);
    // With no day left to pay for, the switch still stays as the user set it.
    EXPECT_TRUE(record.isOn);
    EXPECT_EQ(record.dayOfWeeks, std::vector<bool>(7, false));
    EXPECT_FALSE(record.includePublicHoliday);
    AllPublicHolidays holidays;
    // Seven days in a row cover each weekday once, and the source calls all of them public
    // holidays, so a leftover of either kind would fail here.
    for (int day = 1; day <= 7; ++day) { // 2025-09-01 is a Monday
        EXPECT_FALSE(record.IsHoliday(2025, 9, day, &holidays)) << day;
    }
}

TEST(HolidaySalaryPanel, TheSwitchAndTheWageChangeTheRecordAtOnceAndEnterCloses) {
    PayRuleScreen screen("ja-JP");
    Marrowgate::Data::HolidaySalary record;
    // With false as the second argument the wage is titled as daily pay.
    auto* panel = Marrowgate::PaySetting::HolidaySalaryPanel::Show(record, false, [] {});
    screen.host.Wait(0.5);
    EXPECT_EQ(panel->Salary().Title().Text(), "日給");
    // A new record starts switched off, so one tap turns it on; the record changes without waiting
    // for the panel to close, unlike the day boxes.
    ASSERT_TRUE(screen.TapName("IsActive"));
    EXPECT_TRUE(record.isOn);
    screen.TypeInto(panel->Salary(), "1300");
    EXPECT_EQ(record.salary, 1300);
    // TypeInto's own Return went to the keypad; this second one reaches the panel and closes it.
    ASSERT_TRUE(screen.host.Key("return"));
    screen.host.Wait(0.5);
    EXPECT_TRUE(screen.runtime.FindObjectsOfType<Marrowgate::PaySetting::HolidaySalaryPanel>().empty());
}

TEST(NightSalaryPanel, TheWindowRowsOpenTheTimePickerAndAnUnmovedWheelKeepsTheMinutes) {
    PayRuleScreen screen;
    Marrowgate::Data::MidnightSalary record;
    // Seven past is a telling minute: rounding to steps of five or ten would change 01:07, while
    // 01:00 would hide it.
    record.startTime = "01:07";
    auto* panel = Marrowgate::PaySetting::NightSalaryPanel::Show(record, true, [] {});
    screen.host.Wait(0.5);
    EXPECT_EQ(panel->StartRow().ValueText(), "01:07");
    // The end was not set above, so this is the value a new record comes with.
    EXPECT_EQ(panel->EndRow().ValueText(), "05:00");
    ASSERT_TRUE(screen.TapName("StartTime"));
    screen.host.Wait(0.5);
    auto pickers = screen.runtime.FindObjectsOfType<Marrowgate::EventEditor::TimePickerPanel>();
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(pickers.front()->Guide().Text(), "Start");
    // Return confirms the picker with its wheels untouched, and the start must come back as it
    // was.
    ASSERT_TRUE(screen.host.Key("return"));
    screen.host.Wait(0.5);
    EXPECT_EQ(record.startTime, "01:07");

    ASSERT_TRUE(screen.TapName("EndTime"));
    screen.host.Wait(0.5);
    // The period key parts hours from minutes, and the single 6 is stored with a leading zero, as
    // 06:30.
    for (const char* key : {"6", "period", "3", "0", "return"}) {
        ASSERT_TRUE(screen.host.Key(key));
    }
    screen.host.Wait(0.5);
    EXPECT_EQ(record.endTime, "06:30");
    EXPECT_EQ(panel->EndRow().ValueText(), "06:30");
}

TEST(OvertimePayPanel, TheKindSetsThePercentFlagAndTheUnitAndTheNumbersAreRead) {
    PayRuleScreen screen;
    Marrowgate::Data::OvertimePay record;
    auto* panel = Marrowgate::PaySetting::OvertimePayPanel::Show(record, [] {});
    screen.host.Wait(0.5);
    // A new record starts as a percentage, so the amount row shows the sign as well as the
    // choice's label.
    EXPECT_FALSE(screen.Query().WithText("%").empty());
    ASSERT_TRUE(screen.TapName("Radio-2000"));
    EXPECT_FALSE(record.isPercent);
    EXPECT_EQ(screen.Query().WithText("%").size(), 1u) << "only the choice's label says % now";
    // The kind follows a tap on the choice as well as one on a radio button, as above; 1000 is the
    // percentage and 2000 the fixed sum.
    ASSERT_TRUE(screen.TapName("Choice-1000"));
    EXPECT_TRUE(record.isPercent);
    // The 5 is refused as it is typed, so the result is cut and not rounded.
    screen.TypeInto(panel->Amount(), "12.345");
    EXPECT_EQ(record.amount, 12.34) << "a percentage takes two digits after the point";
    screen.TypeInto(panel->Amount(), "40");
    // A percentage is shown without filled-up decimals, whereas the same 40 as money reads $40.00
    // at the end.
    EXPECT_EQ(panel->Amount().ValueText(), "40%");
    PayAmountPanel& hours = screen.OpenKeypad(panel->ApplicationTime());
    EXPECT_EQ(hours.TitleText(), "Overtime hours");
    // One delete is enough because a new record's hours are a single digit; with two digits the
    // first would stay in front of the 7.
    screen.TapKeys("<7.5");
    EXPECT_EQ(hours.AmountText(), "7.5 h");
    screen.TapKeys("=");
    screen.host.Wait(0.6);
    // An empty text makes TypeInto delete all digits and confirm the blank.
    screen.TypeInto(panel->ApplicationTime(), "");
    // The two rows write to fields of their own, so entering hours has left the 40 alone.
    EXPECT_EQ(record.amount, 40);
    EXPECT_EQ(record.applicationTime, 7.5) << "an empty entry keeps the hours";
    EXPECT_EQ(panel->ApplicationTime().ValueText(), "Over 7.5 hours worked");
    // Back to a fixed sum: the same number is now money.
    ASSERT_TRUE(screen.TapName("Choice-2000"));
    EXPECT_EQ(panel->Amount().ValueText(), "$40.00");
}

TEST(CommutationAllowance, TheFrequencyAndTheAmount) {
    PayRuleScreen screen;
    Marrowgate::Data::TransportationExpenses record;
    auto* panel = Marrowgate::PaySetting::CommutationAllowance::Show(record, [] {});
    screen.host.Wait(0.5);
    // The choice is written to the record at once, while the panel is still open.
    ASSERT_TRUE(screen.TapText("Per month"));
    EXPECT_FALSE(record.isDaily);
    screen.TypeInto(panel->Amount(), "480");
    EXPECT_EQ(record.amount, 480);
    // The amount is already in the record, so escape closes the panel without asking.
    ASSERT_TRUE(screen.host.Key("escape"));
    screen.host.Wait(0.5);
    EXPECT_TRUE(screen.runtime.FindObjectsOfType<Marrowgate::PaySetting::CommutationAllowance>().empty());
}

TEST(PayNumberText, ReadsPlainDecimalsInTheDevicesFormAndWritesThemBack) {
    // One input, the decimal point of the device, and the number expected; nullopt means the text
    // is refused.
    struct Case {
        const char* text;
        const char* point;
        std::optional<double> value;
    };
    // The rules behind the cases: spaces around the number are dropped but not inside it; leading
    // zeros are fine; a digit on one side of the point is enough, so "1," and ",5" read but "."
    // does not. Grouping marks are refused, so "1,000" becomes neither 1 nor 1000. Signs,
    // exponents, "nan", "inf" and digits outside 0 to 9 are refused too.
    for (const Case& c : {Case{"1500", ".", 1500.0},
                          Case{"12.5", ".", 12.5},
                          Case{"12,5", ",", 12.5},
                          Case{"1,", ",", 1.0},
                          Case{",5", ",", 0.5},
                          Case{" 7 ", ".", 7.0},
                          Case{"007", ".", 7.0},
                          Case{"12,5", ".", std::nullopt},
                          Case{"1.000", ",", std::nullopt},
                          Case{"1,000", ".", std::nullopt},
                          Case{"1e3", ".", std::nullopt},
                          Case{"nan", ".", std::nullopt},
                          Case{"inf", ".", std::nullopt},
                          Case{"-1", ".", std::nullopt},
                          Case{"+1", ".", std::nullopt},
                          Case{"", ".", std::nullopt},
                          Case{".", ".", std::nullopt},
                          Case{"1.2.3", ".", std::nullopt},
                          Case{"1 000", ".", std::nullopt},
                          Case{"١٢", ".", std::nullopt}}) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.point);
        EXPECT_EQ(PayNumberText::Read(c.text, c.point), c.value);
    }
    // Too many digits for a double is still finite; more than that overflows and is refused.
    EXPECT_FALSE(PayNumberText::Read(std::string(400, '9'), ".").has_value());

    // Written without grouping and without an empty fraction, since Read would refuse a grouping
    // mark.
    EXPECT_EQ(PayNumberText::Write(1000, "."), "1000");
    EXPECT_EQ(PayNumberText::Write(0.1, ","), "0,1");
    // All digits are written out however large the number, because Read takes no exponent.
    EXPECT_EQ(PayNumberText::Write(1e20, "."), "100000000000000000000");
    // The comparison is exact, so Write has to give enough digits to restore the same double. 1e-7
    // is here because common number formatting would give it an exponent.
    for (const double value : {0.1, 1234.5678, 1e-7, 999999999.99}) {
        EXPECT_EQ(PayNumberText::Read(PayNumberText::Write(value, ","), ","), value)
            << "written text reads back";
    }
}

} // namespace
} // namespace PayRuleTest
