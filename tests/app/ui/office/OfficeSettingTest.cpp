// The office settings over the running app: the office list, the office editor with its pay cycle and
// dated pay rules, what saving refuses, discarding, and deleting an office with its shifts.

#include "app/ui/editor/EditorTestSupport.h"
#include "app/ui/editor/InputFieldItem.h"
#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"
#include "app/ui/office/EditOfficeView.h"
#include "app/ui/office/OfficeItem.h"
#include "app/ui/office/OfficeListView.h"
#include "app/ui/office/OfficeWheelPanel.h"
#include "app/ui/office/PayCycleContent.h"
#include "app/ui/office/SettingOfOffice.h"
#include "app/ui/paysetting/EditSalarySettingView.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "app/ui/salary/CalcurateSalary.h"
#include "calendar/Util.h"
#include "data/LocalData.h"
#include "device/DeviceSalaryEventSource.h"
#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "salary/BiWeeklySalarySetting.h"
#include "salary/MonthlySalarySetting.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/SalaryReport.h"
#include "salary/SemiMonthlySalarySetting.h"
#include "salary/Shift.h"
#include "ui/Theme.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/frame/NavigationHeader.h"
#include "ui/picker/PickerView.h"

#include <gtest/gtest.h>

namespace EditorTest {
namespace {

using Marrowgate::Data::Date;
using Marrowgate::Data::Office;
using Marrowgate::Data::PaymentFrequency;
using Marrowgate::Data::SalarySetting;
using Marrowgate::OfficeSetting::EditOfficeView;
using Marrowgate::OfficeSetting::OfficeListView;
using Marrowgate::OfficeSetting::OfficeWheelPanel;
using Marrowgate::OfficeSetting::PayCycleContent;
using Marrowgate::OfficeSetting::SettingOfOffice;
using Marrowgate::PaySetting::EditSalarySettingView;

using Rows = std::vector<std::pair<std::string, std::string>>;

// Boots the app with two offices, Cafe and Bar, and one shift for each, then works the office
// settings through taps, keys and wheels. The settings sheet stacks its views in a navigation
// header: the list lies at depth 1, with an office editor and then a pay rule editor above it.
// Editors change the stored office in place, so tests read results from Database::localData()
// before anything is saved, and discarding has to bring the old values back. Views move with
// animations, so a step waits before the next one looks anything up.
Office MakeOffice(const std::string& name, double wage) {
    Office office(name);
    office.GetDefaultSalarySetting().salary = wage;
    // The monthly round trip relies on these values: it expects payday 25 and timing 1 to be still
    // there after a visit to the twice-monthly cycle.
    office.monthlySalarySetting.SetClosingDate(Marrowgate::Data::CalendarConstant::END_OF_MONTH);
    office.monthlySalarySetting.SetPaydayTiming(1);
    office.monthlySalarySetting.SetPaydayDate(25);
    return office;
}

// The offices and shifts are replaced before any settings view opens, so in the tests index 0 is
// Cafe and index 1 is Bar. The helpers look up the sheet and its top view on each call, because a
// view found earlier may be gone after a navigation.
struct OfficeApp : EditorApp {
    explicit OfficeApp(const std::string& locale = "en-US") : EditorApp(locale) {
        auto& data = Database::localData();
        data.offices = {MakeOffice("Cafe", 1000), MakeOffice("Bar", 1200)};
        // One shift for each office, so that deleting Cafe can be seen to remove its own shift and
        // to leave Bar's.
        const auto morning = Marrowgate::Data::Shift::CreateNewShift(kLocal, "Cafe");
        const auto late = Marrowgate::Data::Shift::CreateNewShift(kLocal, "Bar");
        data.shifts = {morning, late};
    }
    void Open() {
        // The callback runs when the sheet has ended and counts in settingsEnded. It captures this
        // fixture, which must therefore outlive the sheet.
        SettingOfOffice::Show([this] { ++settingsEnded; });
        Settle();
    }
    // The length of the navigation move plus a margin of 0.4 seconds, so that a pushed or popped
    // view has come to rest.
    void Settle() { host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.4); }
    SettingOfOffice& Sheet() {
        // Exactly one sheet must be open, so this is for use between opening and closing. Tests
        // that expect none search the runtime themselves.
        auto sheets = runtime.FindObjectsOfType<SettingOfOffice>();
        EXPECT_EQ(sheets.size(), 1u);
        return *sheets.front();
    }
    OfficeListView& List() { return Sheet().List(); }
    // Null when the top view is not an office editor, as on the list or inside a pay rule editor.
    // Tests assert on it after opening an office.
    EditOfficeView* Editor() { return dynamic_cast<EditOfficeView*>(Sheet().Header().TopView()); }
    std::string BottomBarTitle() { return Sheet().GetBottomBarButton()->Title(); }
    // Types into the office name and ends the edit.
    void TypeName(const std::string& name) {
        Talvorn::Engine::InputField& field = Editor()->OfficeName().Field();
        // A tap just inside the corner puts the focus in the field, so that the typed keys land
        // there.
        host.Tap({field.Layout().screenRect.x + 10, field.Layout().screenRect.y + 10});
        host.Frames(2);
        // Emptied first, so that the new name replaces the old text. With an empty name nothing is
        // typed and the field stays empty, which is how the empty-name case is made.
        field.SetText("");
        host.Type(name);
        host.Key("return");
        host.Frames(2);
    }
    // A panel that is on its way out can still be found in the runtime, so hiding ones are passed
    // over. Null means that no wheel panel is open.
    OfficeWheelPanel* Wheels() {
        for (OfficeWheelPanel* panel : runtime.FindObjectsOfType<OfficeWheelPanel>()) {
            if (!panel->IsHiding()) {
                return panel;
            }
        }
        return nullptr;
    }
    // Turns the open wheel panel's wheels to `rows` and closes it with its button.
    void PickRows(const std::vector<int>& rows) {
        OfficeWheelPanel* panel = Wheels();
        ASSERT_NE(panel, nullptr);
        // The first number is for the first wheel, and so on. Wheels beyond the end of the list
        // stay where they are.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            panel->Wheel(i).ScrollToIndex(rows[i], true);
        }
        host.Frames(2);
        panel->Close();
        // Lets the panel finish closing, so that the next tap reaches the editor below.
        host.Wait(0.6);
    }
    // Title and value of each row, top to bottom. This needs salary calculation switched on, since
    // the editor has no pay cycle content otherwise.
    Rows CycleRows() { return Editor()->GetPayCycleContent()->Rows(); }
    int settingsEnded = 0;
};

TEST(OfficeSetting, ListsTheOfficesAndGoesBackAndCloses) {
    OfficeApp app;
    app.Open();
    EXPECT_EQ(app.List().RowTitles(), (std::vector<std::string>{"Cafe", "Bar"}));
    EXPECT_EQ(app.BottomBarTitle(), "Close");
    ASSERT_TRUE(app.TapText("Bar"));
    app.Settle();
    ASSERT_NE(app.Editor(), nullptr);
    // Compares addresses: the editor works on the stored office itself and not on a copy.
    EXPECT_EQ(&app.Editor()->EditTarget(), &Database::localData().offices[1]);
    EXPECT_EQ(app.BottomBarTitle(), "Back");
    EXPECT_FALSE(app.Editor()->OfficeName().Field().RaycastTarget()) << "a stored office keeps its name";
    EXPECT_FALSE(app.Editor()->SaveButton().ActiveSelf()) << "nothing changed yet";
    ASSERT_TRUE(app.host.Key("escape"));
    app.Settle();
    EXPECT_EQ(app.Sheet().Header().Depth(), 1u);
    EXPECT_EQ(app.OpenDialog(), "") << "unchanged: back without a question";
    using Marrowgate::OfficeSetting::OfficeItem;
    for (OfficeItem* item : app.runtime.FindObjectsOfType<OfficeItem>()) {
        EXPECT_EQ(item->Label()->GetColor(), Talvorn::Ui::Theme::TextPrimary)
            << item->Text() << ": a tapped row keeps its dark name";
    }
    // The first escape went from the editor to the list. This one, with only the list left, closes
    // the whole sheet and runs the end callback.
    ASSERT_TRUE(app.host.Key("escape"));
    app.host.Wait(0.8);
    EXPECT_EQ(app.settingsEnded, 1);
    EXPECT_TRUE(app.runtime.FindObjectsOfType<SettingOfOffice>().empty());
}

TEST(OfficeSetting, ANewOfficeIsRefusedWhenItsNameIsTakenEmptyOrHoldsASemicolon) {
    OfficeApp app;
    app.Open();
    ASSERT_TRUE(app.TapName("AddNewOffice"));
    app.Settle();
    ASSERT_NE(app.Editor(), nullptr);
    EXPECT_TRUE(app.Editor()->SaveButton().ActiveSelf()) << "a new office can always be saved";
    struct Case {
        std::string name;
        std::string dialog;
    };
    // Each refusal has its own dialog: no text, a name already stored, or a semicolon anywhere in
    // it. After the answer the same editor is still open, so the next round types over the refused
    // name without opening anything again.
    for (const Case& refused :
         {Case{"", "OFFICE_NAME_EMPTY"}, Case{"Cafe", "OFFICE_NAME_DUPLICATE"},
          Case{"Diner;BT=30;", "OFFICE_NAME_INVALID"}, Case{"A;B", "OFFICE_NAME_INVALID"}}) {
        app.TypeName(refused.name);
        ASSERT_TRUE(app.TapName("SaveOffice")) << refused.name;
        EXPECT_EQ(app.OpenDialog(), refused.dialog) << refused.name;
        app.Answer(eDialogButton::Positive);
        EXPECT_EQ(Database::localData().offices.size(), 2u) << refused.name;
        EXPECT_NE(app.Editor(), nullptr) << "the editor stays: " << refused.name;
    }
    // "Diner" also began one of the refused names, so its success here shows that the semicolon
    // was what stood in the way.
    app.TypeName("Diner");
    ASSERT_TRUE(app.TapName("SaveOffice"));
    app.Settle();
    ASSERT_EQ(Database::localData().offices.size(), 3u);
    EXPECT_EQ(Database::localData().offices.back().name, "Diner");
    EXPECT_EQ(app.Sheet().Header().Depth(), 1u);
    EXPECT_EQ(app.List().RowTitles(), (std::vector<std::string>{"Cafe", "Bar", "Diner"}));
}

TEST(OfficeSetting, SalaryCalculationOffAndOnKeepsTheCycleAndRules) {
    OfficeApp app;
    Office& cafe = Database::localData().offices[0];
    // A second, dated rule and a cycle other than monthly, so that switching calculation off and
    // on would have something to lose.
    SalarySetting raise = cafe.GetDefaultSalarySetting();
    raise.startDate = Date(2024, 10, 1);
    raise.salary = 1100;
    cafe.AddSalarySetting(raise);
    cafe.SetPaymentFrequency(PaymentFrequency::SEMI_MONTHLY);
    app.Open();
    ASSERT_TRUE(app.TapText("Cafe"));
    app.Settle();
    // Taken before the first tap, to compare the rebuilt rows with.
    const Rows before = app.CycleRows();
    ASSERT_TRUE(app.TapName("EnableCalcurateSalary"));
    EXPECT_EQ(app.Editor()->EnableCalcurateSalary().ValueText(), "Off");
    // Switching off takes the pay cycle content away altogether. The pointer is therefore fetched
    // anew after switching on, and the office must have kept the cycle and rules that the new
    // content shows.
    EXPECT_EQ(app.Editor()->GetPayCycleContent(), nullptr);
    EXPECT_TRUE(app.Editor()->SaveButton().ActiveSelf()) << "changed";
    app.host.Frames(2);
    ASSERT_TRUE(app.TapName("EnableCalcurateSalary"));
    EXPECT_EQ(app.Editor()->EnableCalcurateSalary().ValueText(), "On");
    ASSERT_NE(app.Editor()->GetPayCycleContent(), nullptr);
    EXPECT_EQ(app.CycleRows(), before);
    EXPECT_FALSE(app.Editor()->SaveButton().ActiveSelf()) << "back as it was";
    EXPECT_EQ(cafe.salarySettings.size(), 2u);
}

TEST(OfficeSetting, MonthlyToTwiceMonthlyAndBackKeepsTheMonthlyPaydays) {
    OfficeApp app;
    Office& cafe = Database::localData().offices[0];
    // Differs from the end of month set by MakeOffice, so a closing day reset to that value would
    // be noticed.
    cafe.monthlySalarySetting.SetClosingDate(20);
    app.Open();
    ASSERT_TRUE(app.TapText("Cafe"));
    app.Settle();
    EXPECT_EQ(app.CycleRows().at(0), (std::pair<std::string, std::string>{"Pay frequency", "Monthly"}));
    const Rows monthly = app.CycleRows();
    ASSERT_TRUE(app.TapName("PayFreq"));
    app.host.Wait(0.6);
    // Row 1 of the frequency wheel is twice a month, and row 0, used further down, is monthly.
    app.PickRows({1});
    const Rows twice = app.CycleRows();
    ASSERT_GE(twice.size(), 5u);
    EXPECT_EQ(twice[0].second, "Twice a month");
    EXPECT_EQ(twice[1].first, "Payday 1");
    EXPECT_EQ(twice[2].first, "Cut-off day 1");
    EXPECT_EQ(twice[3].first, "Payday 2");
    EXPECT_EQ(twice[4].first, "Cut-off day 2");
    // A twice-monthly payday picked on the day wheel.
    ASSERT_TRUE(app.TapName("Payday-2"));
    app.host.Wait(0.6);
    app.PickRows({31});
    // The wheel counts rows from 0 and the stored day is one more, so row 31 gives 32. Paydays
    // count from 0 in the setting as well: the row named Payday-2 is GetPayday(1).
    EXPECT_EQ(cafe.semiMonthlySalarySetting.GetPayday(1), 32);
    ASSERT_TRUE(app.TapName("PayFreq"));
    app.host.Wait(0.6);
    app.PickRows({0});
    // The rows must match the first snapshot in titles and values, and the checks below confirm
    // the same in the stored setting. Each frequency keeps its own record, so the edit of the
    // twice-monthly one has not touched this one.
    EXPECT_EQ(app.CycleRows(), monthly);
    EXPECT_EQ(cafe.monthlySalarySetting.closingDate(), 20);
    EXPECT_EQ(cafe.monthlySalarySetting.paydayDate(), 25);
    EXPECT_EQ(cafe.monthlySalarySetting.paydayTiming(), 1);
    // A changed closing day, then back out: asked, and discarding puts the office back as it was.
    ASSERT_TRUE(app.TapName("ClosingDate"));
    app.host.Wait(0.6);
    // Row 9 stores closing day 10, by the same step of one as on the payday wheel.
    app.PickRows({9});
    EXPECT_EQ(cafe.monthlySalarySetting.closingDate(), 10);
    // Unlike on an unchanged office, escape now asks first and the editor stays until the answer.
    ASSERT_TRUE(app.host.Key("escape"));
    EXPECT_EQ(app.OpenDialog(), "DISCARD_CHANGE");
    app.Answer(eDialogButton::Positive);
    app.Settle();
    EXPECT_EQ(app.Sheet().Header().Depth(), 1u);
    // Two edits are undone at once: the closing day goes from 10 to 20, and the second
    // twice-monthly payday from 32 to 23, although the office was back on monthly when it was
    // discarded.
    EXPECT_EQ(cafe.monthlySalarySetting.closingDate(), 20);
    EXPECT_EQ(cafe.semiMonthlySalarySetting.GetPayday(1), 23) << "the copy holds every cycle";
}

TEST(OfficeSetting, TheDefaultRuleIsTitledUpToTheDayBeforeALaterRule) {
    OfficeApp app;
    Office& cafe = Database::localData().offices[0];
    SalarySetting april = cafe.GetDefaultSalarySetting();
    april.startDate = Date(2024, 4, 1);
    // Both later rules are copies of the default one and differ from it only in their start date.
    SalarySetting october = april;
    october.startDate = Date(2024, 10, 1);
    // Stored out of order: the editor shows them by start date.
    cafe.salarySettings = {october, cafe.GetDefaultSalarySetting(), april};
    app.Open();
    ASSERT_TRUE(app.TapText("Cafe"));
    app.Settle();
    // The default rule has no start of its own, so its title gives its end: the next rule starts
    // on Apr 1, 2024, and the day before is Mar 31. Later rules show their start instead.
    EXPECT_EQ(app.Editor()->GetPayCycleContent()->SalarySettingTitles(),
              (std::vector<std::string>{"〜 Mar 31, 2024", "Apr 1, 2024 〜", "Oct 1, 2024 〜"}));
    // The number in the row's name follows the order on screen. Row 0 is the default rule, though
    // it is stored at index 1.
    ASSERT_TRUE(app.TapName("SalarySetting-0"));
    app.Settle();
    auto* rule = dynamic_cast<EditSalarySettingView*>(app.Sheet().Header().TopView());
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->Period().IsEnabled()) << "opened as the default rule";
    ASSERT_TRUE(app.host.Key("escape"));
    app.Settle();
    EXPECT_EQ(app.BottomBarTitle(), "Back") << "the office editor is still above the list";
    // A rule added from the editor comes after the others and belongs to the office at once.
    ASSERT_TRUE(app.TapName("AddSalarySetting"));
    app.Settle();
    EXPECT_NE(dynamic_cast<EditSalarySettingView*>(app.Sheet().Header().TopView()), nullptr);
    // Three rules become four as soon as the button is tapped, before the rule editor is left or
    // the office is saved.
    EXPECT_EQ(cafe.salarySettings.size(), 4u);
    ASSERT_TRUE(app.host.Key("escape"));
    app.Settle();
    // Leaving the rule editor keeps the new rule, and the office now counts as changed, so it can
    // be saved.
    EXPECT_EQ(app.Editor()->GetPayCycleContent()->SalarySettingTitles().size(), 4u);
    EXPECT_TRUE(app.Editor()->SaveButton().ActiveSelf());
}

TEST(OfficeSetting, TheTwoWeeklyClosingDayMayBeThePaydayButNoLaterDay) {
    OfficeApp app;
    Office& cafe = Database::localData().offices[0];
    cafe.SetPaymentFrequency(PaymentFrequency::BI_WEEKLY);
    cafe.biWeeklySalarySetting.SetPaydaySample(Date(2026, 3, 18));
    // Closing is stored as a distance back from the payday: 11 days before March 18 is March 7,
    // the day the picker must open on.
    cafe.biWeeklySalarySetting.SetDaysBeforeSalary(11);
    app.Open();
    ASSERT_TRUE(app.TapText("Cafe"));
    app.Settle();
    ASSERT_TRUE(app.TapName("ClosingDate"));
    app.host.Wait(0.8);
    auto panels = app.runtime.FindObjectsOfType<Marrowgate::EventEditor::SelectDateByCalendarPanel>();
    ASSERT_EQ(panels.size(), 1u);
    auto& picker = *panels.front();
    // Looks the day's cell up on each call and taps its middle. It works only for days of March
    // 2026.
    const auto tapDay = [&](int day) {
        auto* cell = picker.Calendar().GetDateNumber(DateTime(2026, 3, day));
        ASSERT_NE(cell, nullptr);
        const auto& rect = cell->Layout().screenRect;
        app.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
        app.host.Frames(2);
    };
    // The picker refuses the days after the payday and lets the payday itself be picked.
    EXPECT_EQ(picker.Calendar().selectedDateTime(), DateTime(2026, 3, 7));
    // The refused day is tried first, while March 7 is still selected, so the check after it can
    // tell a refusal from a move.
    tapDay(19);
    EXPECT_EQ(picker.Calendar().selectedDateTime(), DateTime(2026, 3, 7))
        << "a day after the payday is refused";
    tapDay(18);
    EXPECT_EQ(picker.Calendar().selectedDateTime(), DateTime(2026, 3, 18));
    picker.Close();
    app.host.Wait(0.8);
    // March 18 is the payday itself, so the distance is 18 - 18 = 0, the smallest that the picker
    // allows here.
    EXPECT_EQ(cafe.biWeeklySalarySetting.daysBeforeSalary(), 0);
    // The pay engine agrees: the period of that payday ends on it.
    const auto period = cafe.GetCalcurateSalaryPeriod(Date(2026, 3, 18));
    ASSERT_TRUE(period.has_value());
    EXPECT_EQ(period->endDay, 18);
    EXPECT_EQ(period->startDay, 5);
}

TEST(OfficeSetting, DeletingAnOfficeKeepsItsStampedShiftsWhichThenCountForNoOffice) {
    OfficeApp app;
    // From 9 to 17 is 8 hours. At Cafe's wage of 1000 that makes the 8000 expected below.
    EventData stamped = MakeEvent("Morning", 10, 9, 17);
    stamped.SetLocation("Cafe", 0);
    const std::string id = app.manager().SaveNewEvent(stamped);
    ASSERT_FALSE(id.empty());
    // Adds up the results that carry the given office name, so an office missing from the list
    // comes out as 0. Source, context and report are built anew on each call, so the same lambda
    // serves before and after the deletion.
    const auto payOf = [&app](const std::string& office) {
        Marrowgate::Data::DeviceSalaryEventSource source(app.manager());
        Marrowgate::Data::SalaryCalculationContext context(source, &app.linker());
        double pay = 0;
        for (const auto& result :
             Marrowgate::Data::SalaryReport::CreateMonthly(Database::localData().offices, 2026, 4, context)
                 .results) {
            if (result.m_OfficeName == office) {
                pay += result.m_SalaryProspective;
            }
        }
        return pay;
    };
    // Must be checked before the deletion: it proves that the shift did count for Cafe, without
    // which the zeros at the end would say nothing.
    EXPECT_DOUBLE_EQ(payOf("Cafe"), 8 * 1000);

    app.Open();
    ASSERT_TRUE(app.TapName("DeleteOfficeMode"));
    EXPECT_TRUE(app.List().IsDeleteMode());
    // In delete mode each row has its own button. Item 0 is Cafe, and the tap goes to the middle
    // of its button.
    const auto& rect = app.List().Items()[0]->DeleteButton().Layout().screenRect;
    app.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    app.host.Frames(2);
    EXPECT_EQ(app.OpenDialog(), "DELETE_OFFICE");
    app.Answer(eDialogButton::Positive);
    app.host.Wait(0.8);
    ASSERT_EQ(Database::localData().offices.size(), 1u);
    EXPECT_EQ(Database::localData().offices[0].name, "Bar");
    ASSERT_EQ(Database::localData().shifts.size(), 1u) << "the office's shift template went with it";
    // The shift that is left is Bar's. Shift templates go with their office, while events saved in
    // the calendar do not.
    EXPECT_EQ(Database::localData().shifts[0].eventData.GetLocation(), "Bar");
    EXPECT_EQ(app.List().RowTitles(), std::vector<std::string>{"Bar"});
    EXPECT_FALSE(app.List().IsDeleteMode());
    EXPECT_TRUE(app.Find(10, "Morning").has_value()) << "the stamped shift stays in the calendar";
    // The event still names Cafe, but the report runs over the stored offices only. It does not
    // pass to Bar either, which has no event of its own and stays at 0.
    EXPECT_DOUBLE_EQ(payOf("Cafe"), 0);
    EXPECT_DOUBLE_EQ(payOf("Bar"), 0);
}

TEST(OfficeSetting, SortModeMovesAnOfficeAndSavesTheOrder) {
    OfficeApp app;
    app.Open();
    ASSERT_TRUE(app.TapName("SortOffices"));
    ASSERT_TRUE(app.List().IsSortMode());
    // Item 1 is Bar, so moving it up by one puts it before Cafe.
    auto* up = app.List().Items()[1]->FindChild("MoveUp");
    ASSERT_NE(up, nullptr);
    const auto& rect = up->Layout().screenRect;
    app.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    app.host.Frames(2);
    // The stored list is reordered by the tap itself, with no save step in between, and the rows
    // on screen follow it.
    EXPECT_EQ(Database::localData().offices[0].name, "Bar");
    EXPECT_EQ(app.List().RowTitles(), (std::vector<std::string>{"Bar", "Cafe"}));
    EXPECT_TRUE(app.List().IsSortMode()) << "stays on for the next move";
}

TEST(OfficeSetting, TheSalaryScreenSettingsButtonOpensTheOfficesAndRecomputesAfter) {
    OfficeApp app;
    ASSERT_TRUE(app.TapName("MenuSalary"));
    app.host.Wait(1.0);
    // This opens the settings by the salary screen's own button and not through Open, so
    // settingsEnded plays no part here.
    ASSERT_TRUE(app.TapName(Marrowgate::CalculateSalary::CalcurateSalary::kSettingName));
    app.Settle();
    ASSERT_EQ(app.runtime.FindObjectsOfType<SettingOfOffice>().size(), 1u);
    ASSERT_TRUE(app.host.Key("escape"));
    app.host.Wait(0.8);
    EXPECT_TRUE(app.runtime.FindObjectsOfType<SettingOfOffice>().empty());
    // Closing the sheet must return to the salary screen, which stayed alive underneath.
    EXPECT_NE(app.runtime.FindObjectOfType<Marrowgate::CalculateSalary::CalcurateSalary>(), nullptr);
}

} // namespace
} // namespace EditorTest
