// The dated pay rules of an office: their order and titles, adding one, and that the office changes only
// when the list is saved.

#include "app/ui/paysetting/SalarySettingListView.h"

#include "app/ui/paysetting/PayRuleTestSupport.h"
#include "app/ui/paysetting/SalarySettingListPanel.h"
#include "ui/Button.h"
#include "ui/frame/BottomBarButton.h"

namespace PayRuleTest {
namespace {

using Marrowgate::Data::Date;
using Marrowgate::PaySetting::SalarySettingListPanel;
using Marrowgate::PaySetting::SalarySettingListView;

// Opens the rule list over an office with three known rules and follows it through opening,
// adding, cancelling and saving. The list works on its own copy of the rules: edits show in its
// rows at once, but reach the office only through the save button. ShowList can be called again
// after a close, and each closed list adds one flag to `ends`, true when it was saved. Moves
// between the list and a rule need Settle before the next tap or check.
struct ListScreen : PayRuleScreen {
    ListScreen() {
        // The office comes with a rule of its own, which would be a fourth row.
        office.salarySettings.clear();
        SalarySetting first;
        first.salary = 1100;
        SalarySetting raise = first;
        raise.salary = 1250;
        raise.startDate = Date(2025, 4, 1);
        SalarySetting older = first;
        older.salary = 1150;
        older.startDate = Date(2024, 10, 1);
        // Deliberately not in date order: the 2025 raise stands before the older 2024 rule, so the
        // list has to sort.
        office.salarySettings = {first, raise, older};
    }
    void ShowList() {
        SalarySettingListView::Show(office, [this](bool saved) { ends.push_back(saved); });
        host.Wait(0.6);
    }
    SalarySettingListPanel& Panel() {
        // Looked up on each call, since a closed list takes its panel with it and the next
        // ShowList makes a new one.
        auto panels = runtime.FindObjectsOfType<SalarySettingListPanel>();
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_EQ(panels.size(), 1u);
        return *panels.front();
    }
    std::string BottomBarTitle() { return Panel().GetBottomBarButton()->Title(); }
    void Settle() { host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.3); }
    std::vector<bool> ends;
};

TEST(SalarySettingListView, ListsTheRulesByStartDateAndOpensOne) {
    ListScreen screen;
    screen.ShowList();
    EXPECT_EQ(screen.Panel().List().RowTitles(),
              (std::vector<std::string>{"Entire period", "Oct 1, 2024 〜", "Apr 1, 2025 〜"}));
    EXPECT_EQ(screen.BottomBarTitle(), "Close");
    // The number is the place in the sorted list: row 2 is the raise of 1250, while index 2 in the
    // office is the older rule of 1150.
    ASSERT_TRUE(screen.TapName("SalarySetting-2"));
    screen.Settle();
    // The cast gives null if the tap opened something else or nothing, which the next line
    // catches.
    auto* editor = dynamic_cast<EditSalarySettingView*>(screen.Panel().Header().TopView());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Salary().Value(), 1250);
    EXPECT_TRUE(editor->DeleteSetting().ActiveInHierarchy());
    EXPECT_EQ(screen.BottomBarTitle(), "Back");
    ASSERT_TRUE(screen.host.Key("escape")) << "back from the rule";
    screen.Settle();
    EXPECT_EQ(screen.Panel().Header().Depth(), 1u);
    EXPECT_EQ(screen.BottomBarTitle(), "Close");
    ASSERT_TRUE(screen.TapName("BottomBarButton")) << "nothing changed: closes without a question";
    screen.host.Wait(0.6);
    EXPECT_EQ(screen.ends, std::vector<bool>{false});
    EXPECT_EQ(screen.ShownDialog(), nullptr);
}

TEST(SalarySettingListView, AnAddedRuleStaysOnlyWhenSavedAndIsDeletableWhenOpenedAgain) {
    ListScreen screen;
    const std::vector<SalarySetting> before = screen.office.salarySettings;
    screen.ShowList();
    ASSERT_TRUE(screen.TapName("AddSalarySetting"));
    screen.Settle();
    auto* added = dynamic_cast<EditSalarySettingView*>(screen.Panel().Header().TopView());
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->DeleteSetting().ActiveInHierarchy()) << "not while just added";
    EXPECT_EQ(added->Salary().Value(), SalarySetting::GetDefaultHourlyWage());
    screen.TypeInto(added->Salary(), "1300");
    // With a rule open, the bottom button leads back to the list instead of closing it.
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    screen.Settle();
    // The new rule is a row of the list now, though nothing has been saved.
    EXPECT_EQ(screen.Panel().List().RowTitles().size(), 4u);

    // Closing asks; saying yes drops the new rule.
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    screen.host.Wait(0.5);
    ASSERT_NE(screen.ShownDialog(), nullptr);
    ASSERT_TRUE(screen.TapText("OK"));
    screen.host.Wait(0.6);
    EXPECT_EQ(screen.ends, std::vector<bool>{false});
    ASSERT_EQ(screen.office.salarySettings.size(), before.size());

    // A new list starts from the office's three rules again, without the dropped one.
    screen.ShowList();
    ASSERT_TRUE(screen.TapName("AddSalarySetting"));
    screen.Settle();
    screen.TypeInto(dynamic_cast<EditSalarySettingView*>(screen.Panel().Header().TopView())->Salary(),
                    "1300");
    // Escape goes back just as the bottom button did above and keeps the typed wage.
    ASSERT_TRUE(screen.host.Key("escape"));
    screen.Settle();
    ASSERT_TRUE(screen.TapName("SaveSalarySettings"));
    screen.host.Wait(0.6);
    // The first flag is from the list that was dropped, the second from this save.
    EXPECT_EQ(screen.ends, (std::vector<bool>{false, true}));
    ASSERT_EQ(screen.office.salarySettings.size(), 4u);
    EXPECT_EQ(screen.office.salarySettings.back().salary, 1300) << "from tomorrow: the latest rule";

    screen.ShowList();
    // The fourth and last row, since the new rule has the latest start date.
    ASSERT_TRUE(screen.TapName("SalarySetting-3"));
    screen.Settle();
    auto* again = dynamic_cast<EditSalarySettingView*>(screen.Panel().Header().TopView());
    ASSERT_NE(again, nullptr);
    // Opened from a new list the rule no longer counts as just added, so it can be deleted.
    EXPECT_TRUE(again->DeleteSetting().ActiveInHierarchy());
}

} // namespace
} // namespace PayRuleTest
