// The pay rule editor and its panels in English and Japanese: every text fits its place (none is cut
// off with an ellipsis), also on the keypad of each number row. With TALVORN_SHOTS_DIR set, each screen is
// also written there as a picture.

#include "app/ui/paysetting/CommutationAllowance.h"
#include "app/ui/paysetting/HolidayNightSalaryPanel.h"
#include "app/ui/paysetting/HolidaySalaryPanel.h"
#include "app/ui/paysetting/NightSalaryPanel.h"
#include "app/ui/paysetting/OvertimePayPanel.h"
#include "app/ui/paysetting/PayRuleTestSupport.h"
#include "app/ui/paysetting/SalarySettingListPanel.h"
#include "app/ui/paysetting/SalarySettingListView.h"
#include "engine/render/TextLabel.h"

#include <functional>

namespace PayRuleTest {
namespace {

// The labels under `root` whose text is wider than their place.
std::vector<std::string> CutTexts(const Talvorn::Engine::ScreenObject& root) {
    std::vector<std::string> cut;
    // A std::function and not auto, since the lambda calls itself through the captured reference.
    std::function<void(const Talvorn::Engine::ScreenObject&)> visit =
        [&](const Talvorn::Engine::ScreenObject& node) {
            // Returning before the children are visited skips the whole hidden subtree, so only
            // texts on the screen are measured.
            if (!node.ActiveInHierarchy()) {
                return;
            }
            if (const auto* label = dynamic_cast<const Talvorn::Engine::TextLabel*>(&node)) {
                const float width = label->Layout().rect.size.x;
                // Half a unit of slack absorbs rounding in the measurement: in a place 200 wide, a
                // text of 200.5 still passes and one of 201 is reported. Empty labels have nothing
                // to cut.
                if (!label->Text().empty() && label->PreferredSize(0) > width + 0.5f) {
                    // Name and text go in together, so that a failed comparison with the empty
                    // list prints which label is too narrow and in which wording.
                    cut.push_back(label->Name() + ": " + label->Text());
                }
            }
            for (const auto& child : node.Children()) {
                visit(*child);
            }
        };
    visit(root);
    return cut;
}

// The number rows under `root`, in tree order.
std::vector<PayAmountField*> AmountRows(Talvorn::Engine::ScreenObject& root) {
    std::vector<PayAmountField*> rows;
    std::function<void(Talvorn::Engine::ScreenObject&)> visit = [&](Talvorn::Engine::ScreenObject& node) {
        // A row is added before its children are visited, which gives the tree order. Unlike
        // CutTexts this does not leave out hidden nodes, so a caller that taps the rows needs them
        // all on the screen.
        if (auto* row = dynamic_cast<PayAmountField*>(&node)) {
            rows.push_back(row);
        }
        for (const auto& child : node.Children()) {
            visit(*child);
        }
    };
    visit(root);
    return rows;
}

// Opens the keypad of each number row under `root`, checks its texts fit and shoots it, and closes it.
void ShootKeypads(PayRuleScreen& screen, Talvorn::Engine::ScreenObject& root, const std::string& tag) {
    // The list is complete before the first keypad opens, so the tree is not being walked while
    // panels come and go.
    for (PayAmountField* row : AmountRows(root)) {
        SCOPED_TRACE(row->Name());
        PayAmountPanel& keypad = screen.OpenKeypad(*row);
        EXPECT_EQ(keypad.TitleText(), row->Title().Text());
        EXPECT_EQ(CutTexts(keypad), std::vector<std::string>());
        // The tag carries the locale and, for a panel, its short name, so the pictures do not
        // overwrite each other: a panel's begin like "pay-rule-ja-JP-holiday-keypad-".
        screen.Shoot(tag + "-keypad-" + row->Name());
        // No key was pressed on the keypad, so escape closes it without a question. A failed
        // assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(screen.host.Key("escape"));
        screen.host.Wait(0.6);
        // The keypad has to be gone before the next row is tapped, as it would cover that row.
        EXPECT_EQ(row->Keypad(), nullptr);
    }
}

TEST(PayRuleLook, TheEditorAndEveryPanelFitTheirTextsInEnglishAndJapanese) {
    for (const char* locale : {"en-US", "ja-JP"}) {
        SCOPED_TRACE(locale);
        // Built inside the loop, so one locale's screen is torn down before the next one starts.
        PayRuleScreen screen(locale);
        screen.office.salarySettings.push_back(SalarySetting::CreateNewSalarySetting());
        // Taken after the push_back, which may move the elements, and filled in before Open so
        // that the editor is laid out with these values.
        SalarySetting& rule = screen.office.salarySettings[1];
        rule.salary = 1250;
        rule.transportationExpenses.isOn = true;
        rule.transportationExpenses.amount = 480;
        rule.midnightSalary.isOn = true;
        rule.midnightSalary.salary = 1560;
        rule.overtimePay.isOn = true;
        auto& view = screen.Open(1);
        const std::string tag = std::string("pay-rule-") + locale;
        EXPECT_EQ(CutTexts(view), std::vector<std::string>());
        screen.Shoot(tag + "-hourly");
        ShootKeypads(screen, view, tag);

        // Each pair is the name of the editor row to tap and the word its pictures are filed
        // under.
        const std::vector<std::pair<const char*, const char*>> rows{
            {"TransportationExpenses", "transport"},
            {"HolidaySalary", "holiday"},
            {"MidnightSalary", "night"},
            {"HolidayMidnightSalary", "holiday-night"},
            {"OvertimePay", "overtime"}};
        for (const auto& [row, shot] : rows) {
            SCOPED_TRACE(row);
            ASSERT_TRUE(screen.TapName(row));
            screen.host.Wait(0.6);
            // Searching by the common base class lets one loop serve all five panel types. Finding
            // exactly one also shows that the panel of the previous round has closed.
            auto panels = screen.runtime.FindObjectsOfType<Marrowgate::PaySetting::SalarySettingSubPanel>();
            ASSERT_EQ(panels.size(), 1u);
            EXPECT_EQ(CutTexts(*panels.front()), std::vector<std::string>());
            screen.Shoot(tag + "-" + shot);
            ShootKeypads(screen, *panels.front(), tag + "-" + shot);
            // The keypads are closed by now, so this escape reaches the panel itself and brings
            // the editor back for the next row.
            ASSERT_TRUE(screen.host.Key("escape"));
            screen.host.Wait(0.6);
        }
        // Switching the kind of pay changes the editor's texts, so they are measured again. It
        // comes last because the pictures and panels above belong to the hourly form.
        ASSERT_TRUE(screen.TapName("Radio-200"));
        screen.host.Wait(0.6);
        EXPECT_EQ(CutTexts(view), std::vector<std::string>());
        screen.Shoot(tag + "-daily");
    }
}

TEST(PayRuleLook, TheListOfRulesFitsItsTextsInEnglishAndJapanese) {
    for (const char* locale : {"en-US", "ja-JP"}) {
        SCOPED_TRACE(locale);
        PayRuleScreen screen(locale);
        SalarySetting raise;
        raise.salary = 1250;
        // A dated rule puts a date into its row's title, which makes that text part of what is
        // measured.
        raise.startDate = Marrowgate::Data::Date(2026, 4, 1);
        screen.office.salarySettings.push_back(raise);
        // The list is only looked at, so the callback has nothing to do with the saved flag.
        Marrowgate::PaySetting::SalarySettingListView::Show(screen.office, [](bool) {});
        screen.host.Wait(0.6);
        auto panels = screen.runtime.FindObjectsOfType<Marrowgate::PaySetting::SalarySettingListPanel>();
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(CutTexts(*panels.front()), std::vector<std::string>());
        screen.Shoot(std::string("pay-rule-list-") + locale);
    }
}

} // namespace
} // namespace PayRuleTest
