// The pay rule editor: the rows an hourly wage alone uses, the wage typed in, the start date and the
// delete button of the office's first rule, of an older rule and of one just added.

#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"
#include "app/ui/editor/datepicker/SelectFieldCalendarDateNumber.h"
#include "app/ui/paysetting/PayRuleTestSupport.h"
#include "ui/Button.h"
#include "ui/controls/RadioButtonGroup.h"

namespace PayRuleTest {
namespace {

using Marrowgate::Data::Date;

// An office with its first rule and one from 2025-04-01, hourly, night, holiday-night and overtime on.
Office TwoRules() {
    Office office;
    office.salarySettings.clear();
    SalarySetting first;
    first.salary = 1200;
    // A copy, so both rules pay 1200. The first keeps its start date unset, which marks it as the
    // rule for the entire period, and the second gets a date and the extra pay records.
    SalarySetting later = first;
    later.startDate = Date(2025, 4, 1);
    later.midnightSalary.isOn = true;
    later.midnightSalary.salary = 1500;
    later.midnightSalary.startTime = "23:00";
    later.holidayMidnightSalary.isOn = true;
    later.holidayMidnightSalary.salary = 1700;
    later.overtimePay.isOn = true;
    later.overtimePay.amount = 30;
    office.salarySettings = {first, later};
    return office;
}

TEST(EditSalarySettingView, ADailyWageHidesTheHourlyRowsAndKeepsTheirSettingsForTheWayBack) {
    PayRuleScreen screen;
    screen.office = TwoRules();
    auto& view = screen.Open(1);
    // A full copy of the rule, taken before any tap, since the editor changes the office's own
    // record.
    const SalarySetting before = screen.office.salarySettings[1];
    const std::vector<EditSalarySettingViewItem*> hourlyRows{
        &view.MidnightSalary(), &view.HolidayMidnightSalary(), &view.OvertimePay()};
    std::vector<std::string> shown;
    for (auto* row : hourlyRows) {
        EXPECT_TRUE(row->ActiveInHierarchy());
        EXPECT_TRUE(row->IsValueActive());
        shown.push_back(row->ValueText());
    }
    // The edge is kept as a number, to show that the button moves when the rows above it go and
    // returns to the same place when they come back.
    const float deleteTop = view.DeleteSetting().Layout().offsetMax.y;

    // The label and the radio button itself both switch.
    ASSERT_TRUE(screen.TapText("Daily wage"));
    screen.host.Wait(0.5);
    SalarySetting& rule = screen.office.salarySettings[1];
    EXPECT_FALSE(rule.isHourlyWage);
    EXPECT_EQ(view.HourlyOrDaily().SelectedID(), EditSalarySettingView::DailyRadioButtonID);
    for (auto* row : hourlyRows) {
        EXPECT_FALSE(row->ActiveInHierarchy()) << row->Name();
    }
    EXPECT_GT(view.DeleteSetting().Layout().offsetMax.y, deleteTop) << "the delete button moves up";
    // The wage row stays for both kinds of wage and only changes its title.
    EXPECT_EQ(view.Salary().Title().Text(), "Daily wage");
    EXPECT_TRUE(screen.Query().WithText("Night work").empty());

    // The first switch went through the label's text. This one taps the hourly radio button by its
    // name.
    ASSERT_TRUE(screen.TapName("Radio-100"));
    screen.host.Wait(0.5);
    EXPECT_TRUE(rule.isHourlyWage);
    // The wage kind has been checked by itself, so it is taken from the snapshot and IsEqual then
    // speaks for the rest of the rule.
    rule.isHourlyWage = before.isHourlyWage;
    EXPECT_TRUE(rule.IsEqual(before)) << "the night, holiday-night and overtime records are untouched";
    for (std::size_t i = 0; i < hourlyRows.size(); ++i) {
        EXPECT_TRUE(hourlyRows[i]->ActiveInHierarchy());
        EXPECT_EQ(hourlyRows[i]->ValueText(), shown[i]);
        // Being active is not enough: a row that came back must also sit at the panel margin
        // again.
        EXPECT_EQ(hourlyRows[i]->Layout().offsetMin.x, Talvorn::Ui::Theme::PanelMargin) << "back in place";
    }
    EXPECT_EQ(view.DeleteSetting().Layout().offsetMax.y, deleteTop);
}

TEST(EditSalarySettingView, OnlyAFiniteNumberOfZeroOrMoreChangesTheWage) {
    // The cases run in order on one rule, and stored is the wage after the case. "abc" and the
    // empty text leave nothing to type, so they expect the 1500 of the case before them.
    struct Case {
        const char* typed;
        double stored;
    };
    PayRuleScreen screen;
    screen.office = TwoRules();
    auto& view = screen.Open(1);
    SalarySetting& rule = screen.office.salarySettings[1];
    EXPECT_EQ(view.Salary().ValueText(), "$1,200.00") << "the stored wage as a money text";
    // Letters, signs and group separators are no keys of the keypad: what is left of them is typed.
    for (const Case& c :
         {Case{"1500", 1500}, Case{"abc", 1500}, Case{"", 1500}, Case{"-5", 5}, Case{"1e3", 13},
          Case{"1,000", 1000}, Case{" 12.5 ", 12.5}, Case{"1.239", 1.23}, Case{".5", 0.5}, Case{"0", 0}}) {
        SCOPED_TRACE(c.typed);
        // "1e3" loses its letter and becomes 13, "-5" loses its sign and becomes 5, and "1.239"
        // stops at 1.23 because a third decimal is not taken.
        screen.TypeInto(view.Salary(), c.typed);
        EXPECT_EQ(rule.salary, c.stored);
        EXPECT_EQ(view.Salary().ValueText(), PayAmountField::ShownText(PayAmountKind::Money, c.stored))
            << "the row shows the wage it keeps";
        // The entry must also have closed the keypad, or the next case would start on one that is
        // still open.
        EXPECT_EQ(view.Salary().Keypad(), nullptr);
    }
    // Zero is a valid wage and is shown as an amount, not as an empty row.
    EXPECT_EQ(view.Salary().ValueText(), "$0.00");
}

TEST(EditSalarySettingView, TheBackKeyCancelsAWageBeingTypedBeforeTheViewGoesBack) {
    PayRuleScreen screen;
    screen.office = TwoRules();
    auto& view = screen.Open(1);
    PayAmountPanel& keypad = screen.OpenKeypad(view.Salary());
    // Each "<" erases one character: four of them clear the 1200 that the keypad opened with, and
    // then 1400 is typed.
    screen.TapKeys("<<<<1400");
    EXPECT_EQ(keypad.AmountText(), "$1400");
    // The mouse's back button reaches the keypad first: typed keys are only dropped after the question.
    ASSERT_TRUE(screen.host.Key("back"));
    screen.host.Wait(0.5);
    ASSERT_NE(screen.ShownDialog(), nullptr);
    ASSERT_TRUE(screen.TapText("OK"));
    screen.host.Wait(0.6);
    EXPECT_EQ(view.Salary().Keypad(), nullptr);
    EXPECT_EQ(screen.header->Depth(), 2u) << "only the keypad went";
    // With the keypad gone the same key now reaches the view and pops it. The wage is still 1200,
    // so the dropped 1400 never got to the rule.
    ASSERT_TRUE(screen.host.Key("back"));
    screen.host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.3);
    EXPECT_EQ(screen.header->Depth(), 1u);
    EXPECT_EQ(screen.office.salarySettings[1].salary, 1200);
}

TEST(EditSalarySettingView, ACommaDecimalDeviceTypesTheCommaAsThePoint) {
    PayRuleScreen screen("de-DE");
    screen.office = TwoRules();
    auto& view = screen.Open(1);
    SalarySetting& rule = screen.office.salarySettings[1];
    // A comma with no digits after it is still a whole number, so this stores 1.
    screen.TypeInto(view.Salary(), "1,");
    EXPECT_EQ(rule.salary, 1.0);
    // The German money text puts a no-break space and the euro sign after the amount, while the
    // keypad further down shows the sign in front.
    EXPECT_EQ(view.Salary().ValueText(), "1,00\u00a0\u20ac");
    screen.TypeInto(view.Salary(), "12,75");
    EXPECT_EQ(rule.salary, 12.75);
    EXPECT_EQ(view.Salary().ValueText(), "12,75\u00a0\u20ac");
    // The number block's decimal key sends "." wherever the separator is a comma: it types the point.
    screen.TypeInto(view.Salary(), "1.000");
    EXPECT_EQ(rule.salary, 1.0) << "the third digit after the point is refused";

    // On the keys: the point key shows the comma, and "1," shows as typed.
    PayAmountPanel& keypad = screen.OpenKeypad(view.Salary());
    EXPECT_EQ(keypad.tenKey().DecimalPointKey().Text(), ",");
    // "<" erases the 1 already there, then 1 and the point are typed. "." names the point key
    // whatever sign it shows.
    screen.TapKeys("<1.");
    EXPECT_EQ(keypad.AmountText(), "\u20ac1,");
    screen.TapKeys("=");
    screen.host.Wait(0.6);
    EXPECT_EQ(rule.salary, 1.0);
}

TEST(EditSalarySettingView, TheFirstRuleKeepsItsStartDateAndCannotBeDeleted) {
    PayRuleScreen screen;
    screen.office = TwoRules();
    auto& view = screen.Open(0);
    EXPECT_EQ(view.Period().ValueText(), "Entire period");
    EXPECT_FALSE(view.Period().IsEnabled());
    EXPECT_FALSE(view.DeleteSetting().ActiveInHierarchy());
    // The tap on the disabled row must do nothing. The wait gives a calendar panel time to appear,
    // so that finding none means something.
    screen.Tap(view.Period());
    screen.host.Wait(0.5);
    EXPECT_TRUE(
        screen.runtime.FindObjectsOfType<Marrowgate::EventEditor::SelectDateByCalendarPanel>().empty());
    EXPECT_TRUE(screen.office.salarySettings[0].startDate.isNotSet());
}

TEST(EditSalarySettingView, ALaterRuleTakesANewStartDateAndIsDeletedAfterTheQuestion) {
    PayRuleScreen screen;
    screen.office = TwoRules();
    auto& view = screen.Open(1);
    ASSERT_TRUE(screen.TapName("StartDate"));
    screen.host.Wait(0.5);
    auto panels = screen.runtime.FindObjectsOfType<Marrowgate::EventEditor::SelectDateByCalendarPanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels.front()->Guide().Text(), "Start");
    auto* cell = panels.front()->Calendar().GetDateNumber(Talvorn::Platform::DateTime(2025, 4, 15));
    ASSERT_NE(cell, nullptr);
    screen.Tap(*cell);
    // Tapping a day only selects it, and return closes the picker with that day.
    ASSERT_TRUE(screen.host.Key("return"));
    screen.host.Wait(0.6);
    EXPECT_TRUE(screen.office.salarySettings[1].startDate.IsEqual(Date(2025, 4, 15)));
    // Looks only for the year, so the test does not depend on how the rest of the date is written.
    EXPECT_NE(view.Period().ValueText().find("2025"), std::string::npos);

    ASSERT_TRUE(view.DeleteSetting().ActiveInHierarchy());
    ASSERT_TRUE(screen.TapName("DeleteSetting"));
    screen.host.Wait(0.5);
    ASSERT_NE(screen.ShownDialog(), nullptr);
    // Cancel must leave both the rule and the open editor alone, which also lets the same button
    // be tapped again for the real deletion.
    ASSERT_TRUE(screen.TapText("Cancel"));
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.office.salarySettings.size(), 2u);
    EXPECT_EQ(screen.header->Depth(), 2u);
    ASSERT_TRUE(screen.TapName("DeleteSetting"));
    screen.host.Wait(0.5);
    ASSERT_NE(screen.ShownDialog(), nullptr);
    ASSERT_TRUE(screen.TapText("Delete")) << "the dialog's button; the row's own is covered";
    screen.host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.3);
    ASSERT_EQ(screen.office.salarySettings.size(), 1u);
    // The rule that is left is the first one, known by its unset start date, so the right one of
    // the two was removed.
    EXPECT_TRUE(screen.office.salarySettings[0].startDate.isNotSet());
    EXPECT_EQ(screen.header->Depth(), 1u) << "the editor popped";
}

TEST(EditSalarySettingView, ARuleJustAddedShowsNoDeleteButtonUntilItIsOpenedAgain) {
    PayRuleScreen screen;
    screen.office = TwoRules();
    // The new rule goes behind the two existing ones, which is why it is opened by index 2.
    screen.office.AddSalarySetting(SalarySetting::CreateNewSalarySetting());
    // The second argument tells the editor that the rule has just been added. The start date can
    // be changed either way.
    auto& added = screen.Open(2, true);
    EXPECT_FALSE(added.DeleteSetting().ActiveInHierarchy());
    EXPECT_TRUE(added.Period().IsEnabled());
    screen.header->Pop();
    screen.host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.3);
    // The same rule at the same index, now opened as an existing one: whether it can be deleted
    // here depends on how the editor was opened.
    auto& again = screen.Open(2, false);
    EXPECT_TRUE(again.DeleteSetting().ActiveInHierarchy());
}

} // namespace
} // namespace PayRuleTest
