// The first-run setup over a booted app: the road through both steps, cancelling, the wage's number
// rules and the order of storing and reporting.

#include "app/ui/firstsetup/ShiftInitialSettingPanel.h"

#include "app/ui/editor/InputFieldItem.h"
#include "app/ui/editor/lists/ChoiceListTestSupport.h"
#include "app/ui/editor/period/PeriodSettingPanel.h"
#include "app/ui/office/OfficeWheelPanel.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/shift/BreakTimeSettingPanel.h"
#include "data/LocalData.h"
#include "engine/render/InputField.h"
#include "ui/frame/BottomBarButton.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ChoiceListTest {
namespace {

using Marrowgate::Data::PaymentFrequency;
using Marrowgate::FirstSetup::ShiftInitialSettingPanel;
using Marrowgate::OfficeSetting::OfficeWheelPanel;

// The panel's field of that row: tapped, emptied and typed into, the edit ended by Enter.
void TypeInto(ListScreen& screen, std::string_view row, std::string_view text) {
    ASSERT_TRUE(screen.TapName(std::string(row) + "/Field")) << row;
    // Clears up to 24 characters without asking how many there are; a longer starting text would
    // leave a rest mixed with the new one.
    for (int i = 0; i < 24; ++i) {
        screen.host.Key("backspace");
    }
    screen.host.Type(text);
    // Enter goes to the field being edited and ends the edit; with no field open the panel takes
    // the same key as Next.
    screen.host.Key("return");
    screen.host.Frames(2);
}

// The wage row's number keypad: opened by a tap, the value it starts with deleted, `keys` typed on the
// keyboard (digits, "." and "," as their keys), confirmed with Enter.
void TypeWage(ListScreen& screen, std::string_view keys) {
    ASSERT_TRUE(screen.TapName(ShiftInitialSettingPanel::kSalary));
    // The keypad has to be open before it can take keys.
    screen.host.Wait(0.6);
    for (int i = 0; i < 20; ++i) {
        screen.host.Key("backspace");
    }
    for (const char c : keys) {
        // The host takes key names, not characters: "12.5" is sent as 1, 2, period, 5.
        screen.host.Key(c == '.' ? "period" : c == ',' ? "comma" : std::string(1, c));
    }
    screen.host.Key("return");
    screen.host.Wait(0.6);
}

// Opens the setup on an emptied store and notes each report with what was stored at that moment.
// The callback holds `this`, so the object must not be copied or moved while the panel is open.
struct SetupRun {
    ListScreen& screen;
    // A vector and not a flag, so that a second report would show up as a second element.
    std::vector<bool> reports;
    // The offices and shifts stored when the end was reported.
    std::size_t officesAtReport = 0;
    std::size_t shiftsAtReport = 0;
    // Points to the panel only while it is open. After it has closed, the tests look it up again
    // with Find.
    ShiftInitialSettingPanel* panel = nullptr;

    explicit SetupRun(ListScreen& s) : screen(s) {
        // Emptied so that the counts taken at the report cover only what this run has stored.
        Database::localData().offices.clear();
        Database::localData().shifts.clear();
        panel = ShiftInitialSettingPanel::Show([this](bool completed) {
            reports.push_back(completed);
            // Counted inside the callback: afterwards it could no longer be told whether storing
            // or reporting came first.
            officesAtReport = Database::localData().offices.size();
            shiftsAtReport = Database::localData().shifts.size();
        });
        screen.Settle();
    }
    // Takes a row of the wheel and goes the user's way: open it, tap the row by its text, confirm
    // with Done. The tap needs the row's text to be visible exactly once, so the row must be near
    // enough to the band to be drawn.
    void ChooseFrequency(int row) {
        ASSERT_TRUE(screen.TapName(ShiftInitialSettingPanel::kPayFrequency));
        screen.Settle();
        OfficeWheelPanel* wheel = screen.Find<OfficeWheelPanel>();
        ASSERT_NE(wheel, nullptr);
        // at() throws for a row the wheel does not have, which ends the test there and not at a
        // confusing tap.
        const std::string row_text = wheel->Rows(0).at(static_cast<std::size_t>(row));
        ASSERT_TRUE(screen.TapText(row_text));
        screen.Settle();
        ASSERT_TRUE(screen.TapText("Done"));
        screen.Settle();
        EXPECT_EQ(panel->NewOffice().paymentFrequency(),
                  Marrowgate::Data::PaymentFrequencyUtil::ConvertPickerIndex(row))
            << "the tapped cycle turns into the band and is chosen";
    }
    // Leaves step 1 with both a name and a pay cycle, which is what Next waits for.
    void FillStep1(std::string_view name, std::string_view wage, int frequencyRow) {
        TypeInto(screen, ShiftInitialSettingPanel::kOfficeName, name);
        TypeWage(screen, wage);
        ChooseFrequency(frequencyRow);
    }
};

TEST(ShiftInitialSetting, TheWholeRoadStoresTheWorkplaceAndItsShiftBeforeItReports) {
    ListScreen screen;
    SetupRun setup(screen);
    ASSERT_NE(setup.panel, nullptr);
    EXPECT_EQ(setup.panel->Step(), 1);
    EXPECT_TRUE(screen.Query().WithText("Cancel setup").size() == 1u);
    EXPECT_EQ(setup.panel->NewOffice().salarySettings.front().salary, 15.0) << "the default wage shows";

    // A cycle first: Next waits for the name.
    setup.ChooseFrequency(0);
    // The cycle alone is not enough. The name typed next is what makes the button appear.
    EXPECT_FALSE(setup.panel->IsNextVisible());
    // The blanks around the name are deliberate; the stored workplace is expected without them.
    TypeInto(screen, ShiftInitialSettingPanel::kOfficeName, "  Harbour Cafe ");
    EXPECT_TRUE(setup.panel->IsNextVisible());
    TypeWage(screen, "12.5");
    EXPECT_EQ(screen.Query().WithText("Monthly").size(), 1u) << "the chosen cycle titles its row";

    ASSERT_TRUE(screen.TapText("Next"));
    screen.Settle();
    EXPECT_EQ(setup.panel->Step(), 2);
    // Finish waits for the shift's name just as Next waited for the workplace's.
    EXPECT_FALSE(setup.panel->IsCompleteVisible());
    EXPECT_EQ(screen.Query().WithText("08:00 - 17:00").size(), 1u);

    TypeInto(screen, ShiftInitialSettingPanel::kShiftName, "Early");
    EXPECT_TRUE(setup.panel->IsCompleteVisible());

    // The working time opens the period panel in its times-only form (its own tests cover the picking);
    // the break comes back from its wheels.
    ASSERT_TRUE(screen.TapName(ShiftInitialSettingPanel::kShiftTime));
    screen.Settle();
    ASSERT_NE(screen.Find<Marrowgate::EventEditor::PeriodSettingPanel>(), nullptr);
    EXPECT_TRUE(screen.Query().WithName("WholeDay").empty()) << "times only";
    // Left by the back key, so the shift keeps its default 08:00 - 17:00, which is checked again
    // once it is stored.
    ASSERT_TRUE(screen.host.Key("escape"));
    screen.Settle();
    EXPECT_EQ(screen.Find<Marrowgate::EventEditor::PeriodSettingPanel>(), nullptr);

    ASSERT_TRUE(screen.TapName(ShiftInitialSettingPanel::kShiftBreakTime));
    screen.Settle();
    auto* breakPanel = screen.Find<Marrowgate::ShiftSetting::BreakTimeSettingPanel>();
    ASSERT_NE(breakPanel, nullptr);
    // Turns the wheel directly and lets it come to rest, so that Enter confirms 30 and not a value
    // on the way.
    breakPanel->ScrollMinutesTo(30);
    screen.Settle();
    ASSERT_TRUE(screen.host.Key("return"));
    screen.Settle();
    EXPECT_EQ(screen.Find<Marrowgate::ShiftSetting::BreakTimeSettingPanel>(), nullptr);
    EXPECT_EQ(setup.panel->NewShift().breakTimeMinutes(), 30);

    ASSERT_TRUE(screen.TapName(ShiftInitialSettingPanel::ColorCircleName(2)));
    // The expected colour is read from the palette's third item, the one circle 2 shows, so the
    // test does not depend on a particular colour number.
    const int colour = Database::applicationSetting().colorPaletteForEvent().items()[2].colorID;
    EXPECT_EQ(setup.panel->NewShift().eventColorID, colour);

    // None of the panels opened and closed on the way may have ended the setup.
    EXPECT_TRUE(setup.reports.empty());
    ASSERT_TRUE(screen.TapText("Finish"));
    // Checked without settling: the report comes with the tap, while the panel is still closing.
    ASSERT_EQ(setup.reports, std::vector<bool>{true});
    EXPECT_EQ(setup.officesAtReport, 1u) << "stored before the report";
    EXPECT_EQ(setup.shiftsAtReport, 1u);

    const auto& local = Database::localData();
    ASSERT_EQ(local.offices.size(), 1u);
    const auto& office = local.offices.front();
    EXPECT_EQ(office.name, "Harbour Cafe");
    EXPECT_EQ(office.paymentFreq, PaymentFrequency::MONTHLY);
    ASSERT_EQ(office.salarySettings.size(), 1u);
    EXPECT_TRUE(office.salarySettings.front().isHourlyWage);
    EXPECT_EQ(office.salarySettings.front().salary, 12.5);
    ASSERT_EQ(local.shifts.size(), 1u);
    const auto& shift = local.shifts.front();
    EXPECT_EQ(shift.eventData.title(), "Early");
    // The shift's location carries the trimmed workplace name, not the text as it was typed.
    EXPECT_EQ(shift.eventData.GetLocationRawData(), "Harbour Cafe") << "the shift belongs to the workplace";
    EXPECT_TRUE(office.IsMyShift(shift));
    EXPECT_EQ(shift.GetTimeString(), "08:00 - 17:00");
    EXPECT_EQ(shift.breakTimeMinutes(), 30);
    EXPECT_EQ(shift.eventColorID, colour);
    EXPECT_FALSE(local.NeedShiftSetup());
    screen.Settle();
    EXPECT_EQ(screen.Find<ShiftInitialSettingPanel>(), nullptr) << "closed";
}

TEST(ShiftInitialSetting, CancellingStoresNothingInEitherStep) {
    // Each round boots an app of its own, so nothing from the cancelled first step can reach the
    // second round.
    for (const bool inStep2 : {false, true}) {
        ListScreen screen;
        SetupRun setup(screen);
        setup.FillStep1("Depot", "20", 2);
        if (inStep2) {
            ASSERT_TRUE(screen.TapName(ShiftInitialSettingPanel::kNextButton));
            screen.Settle();
            // By now both steps are filled in and only Finish is left to press, so cancelling has
            // the most to throw away.
            TypeInto(screen, ShiftInitialSettingPanel::kShiftName, "Late");
        }
        // The bottom bar's button cancels in both steps; it does not lead from step 2 back to step
        // 1.
        ASSERT_TRUE(screen.TapName(Talvorn::Ui::BottomBarButton::kName)) << inStep2;
        EXPECT_EQ(setup.reports, std::vector<bool>{false}) << inStep2;
        EXPECT_TRUE(Database::localData().offices.empty()) << inStep2;
        EXPECT_TRUE(Database::localData().shifts.empty()) << inStep2;
        screen.Settle();
        EXPECT_EQ(screen.Find<ShiftInitialSettingPanel>(), nullptr) << inStep2;
    }
}

TEST(ShiftInitialSetting, TheBackKeyCancelsAndTheNextOpeningStartsAfresh) {
    ListScreen screen;
    {
        SetupRun setup(screen);
        setup.FillStep1("Depot", "20", 1);
        ASSERT_TRUE(screen.host.Key("return")) << "Enter is Next";
        screen.Settle();
        EXPECT_EQ(setup.panel->Step(), 2);
        // The back key in step 2 gives up the whole setup, reported as false, and does not return
        // to step 1.
        ASSERT_TRUE(screen.host.Key("escape"));
        EXPECT_EQ(setup.reports, std::vector<bool>{false});
        screen.Settle();
    }
    // Opened in the same running app, so a name or step kept from the cancelled panel would show
    // here.
    SetupRun again(screen);
    ASSERT_NE(again.panel, nullptr);
    EXPECT_EQ(again.panel->Step(), 1);
    EXPECT_TRUE(again.panel->NewOffice().name.empty());
    EXPECT_FALSE(again.panel->IsNextVisible());
    EXPECT_TRUE(Database::localData().offices.empty());
}

TEST(ShiftInitialSetting, TheWageIsReadAsThePayEditorReadsNumbers) {
    struct Case {
        const char* locale;
        const char* typed;
        double wage; // 15 is the default, kept when the text does not read
    };
    // Typed on the keypad: only digits and the locale's decimal separator reach it; an empty entry keeps
    // the wage shown.
    const Case cases[] = {
        {"en-US", "1250", 1250.0}, {"en-US", "12.75", 12.75},  {"en-US", "0", 0.0},
        {"en-US", "", 15.0},       {"en-US", "1,250", 1250.0}, {"de-DE", "12,5", 12.5},
    };
    for (const Case& c : cases) {
        // The locale is fixed when the screen is built, so every case needs an app of its own.
        ListScreen screen(c.locale);
        SetupRun setup(screen);
        // Read before anything is typed, so the empty entry is compared with the wage the panel
        // really started with.
        const double initial = setup.panel->NewOffice().salarySettings.front().salary;
        // In en-US the comma of "1,250" is dropped and 1250 remains; in de-DE the comma is the
        // decimal separator and "12,5" gives 12.5. A typed "0" is a value of its own and not an
        // empty entry.
        TypeWage(screen, c.typed);
        // 15 in the table marks a case that must keep the starting wage, so that value cannot be
        // used for a wage that is really typed.
        const double expected = c.wage == 15.0 ? initial : c.wage;
        EXPECT_EQ(setup.panel->NewOffice().salarySettings.front().salary, expected)
            << c.locale << " " << c.typed;
    }
}

} // namespace
} // namespace ChoiceListTest
