// The calendar list and the colour list over a booted app: what they offer, what is checked, and what
// they report.

#include "app/ui/editor/lists/CalendarSettingList.h"
#include "app/ui/editor/lists/ChoiceListTestSupport.h"
#include "app/ui/editor/lists/ColorSettingList.h"
#include "color/ColorPalette.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"
#include "ui/frame/BottomBarButton.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ChoiceListTest {
namespace {

using Marrowgate::Data::CalendarData;
using Marrowgate::EventEditor::CalendarSettingList;
using Marrowgate::EventEditor::ColorSettingList;
using Talvorn::Ui::Theme;

// Gives the titles in list order, so that one comparison checks which rows there are and how they
// are sorted.
std::vector<std::string> Titles(const Marrowgate::EventEditor::ChoiceListPanel& list) {
    std::vector<std::string> titles;
    for (const auto* cell : list.Cells()) {
        titles.push_back(cell->Title());
    }
    return titles;
}

// Returns the checked rows as a list and not as one index, so a test also notices when two rows
// are checked or none.
std::vector<int> Checked(const Marrowgate::EventEditor::ChoiceListPanel& list) {
    std::vector<int> checked;
    for (const auto* cell : list.Cells()) {
        if (cell->IsChecked()) {
            checked.push_back(cell->Index());
        }
    }
    return checked;
}

// Records what the calendar list reports. An empty calendar can mean "closed without a choice" or
// "no report yet"; the counter tells them apart. The callback writes into this object, so it must
// live until the list has reported.
struct CalendarChoice {
    int reports = 0;
    std::optional<CalendarData> calendar;
    void Open(const std::string& current) {
        CalendarSettingList::Show(current, [this](std::optional<CalendarData> chosen) {
            ++reports;
            calendar = std::move(chosen);
        });
    }
};

// Opens the list on "work", the second row, so that the later tap on row 0 reports a different
// calendar from the one that was checked.
TEST(CalendarSettingList, OffersTheCalendarsThatTakeChangesWithTheirColoursAndReportsTheTappedOne) {
    ListScreen screen;
    CalendarChoice choice;
    choice.Open("work");
    screen.Settle();
    auto* list = screen.Find<CalendarSettingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"TALVORN", "Work"}))
        << "the local calendar first; the read-only and holiday calendars are not offered";
    EXPECT_EQ(Checked(*list), (std::vector<int>{1}));
    const auto* manager = DeviceCalendarManager::Instance();
    // The circle is compared with the colour the manager holds for the calendar's id, converted to
    // the engine's type, so the test does not depend on particular colour values.
    EXPECT_EQ(list->Cells()[1]->CircleColor(), Talvorn::Ui::ToEngineColor(manager->GetCalendarColor("work")));
    EXPECT_EQ(list->Cells()[0]->CircleColor(),
              Talvorn::Ui::ToEngineColor(manager->GetCalendarColor("local_000")));
    EXPECT_EQ(screen.Query().WithText("Team").size(), 0u);

    ASSERT_TRUE(screen.TapName("CalendarCell-0"));
    EXPECT_EQ(choice.reports, 1);
    ASSERT_TRUE(choice.calendar.has_value());
    EXPECT_EQ(choice.calendar->id(), "local_000");
    // The report comes with the tap itself, but the list is looked for only after the screen has
    // settled, when it must be gone.
    screen.Settle();
    EXPECT_EQ(screen.Find<CalendarSettingList>(), nullptr);
}

TEST(CalendarSettingList, ACalendarThatIsGoneIsNotCheckedAndTheBottomBarAndBackKeysReportNone) {
    ListScreen screen;
    // Runs the same check for both ways out, first the bottom bar and then Escape. Each round has
    // its own choice, so one report is expected in each.
    for (const bool byKey : {false, true}) {
        CalendarChoice choice;
        choice.Open("removed-calendar");
        screen.Settle();
        auto* list = screen.Find<CalendarSettingList>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(Checked(*list).empty());
        if (byKey) {
            EXPECT_TRUE(screen.host.Key("escape"));
        } else {
            EXPECT_EQ(list->GetBottomBarButton()->Title(), "Cancel");
            ASSERT_TRUE(screen.TapName(Talvorn::Ui::BottomBarButton::kName));
        }
        EXPECT_EQ(choice.reports, 1);
        EXPECT_FALSE(choice.calendar.has_value());
        // Lets the list go away before the next round opens another one; otherwise the search
        // could find the old list.
        screen.Settle();
    }
}

// Keeps the colours and cancels that the list reports. Colours are collected in a vector, so a
// second report from one tap would show up.
struct ColorChoice {
    std::vector<int> selected;
    int cancels = 0;
    ColorSettingList::Param Param(const Marrowgate::Data::ColorPalette& palette, int selectedColor) {
        ColorSettingList::Param param;
        param.m_ColorPalette = palette;
        param.m_SelectedColorID = selectedColor;
        // The first six palette entries, positions 0 to 5, are left to the circles. The list
        // starts at position 6.
        param.m_PaletteColorNum = 6;
        param.m_OnSelectColor = [this](int colorId) { selected.push_back(colorId); };
        param.m_OnCancel = [this] { ++cancels; };
        return param;
    }
};

TEST(ColorSettingList, ListsThePaletteFromTheCirclesOnWithTheChosenColourChecked) {
    ListScreen screen;
    Marrowgate::Data::ColorPalette palette;
    // Position 7 is row 7 - 6 = 1 in the list. A name set in the palette takes the place of the
    // colour table's name.
    palette.items()[7].name = "Night shift";
    ColorChoice choice;
    ColorSettingList::Show(choice.Param(palette, 10008));
    screen.Settle();
    auto* list = screen.Find<ColorSettingList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Cells().size(), palette.items().size() - 6);
    const auto& table = Database::colorTable();
    EXPECT_EQ(list->Cells()[0]->Title(), table.GetName(10006)) << "from position 6, in palette order";
    EXPECT_EQ(list->Cells()[1]->Title(), "Night shift");
    // Colour 10008 is at position 8 of this palette, which is row 8 - 6 = 2.
    EXPECT_EQ(Checked(*list), (std::vector<int>{2}));
    EXPECT_EQ(list->Cells()[2]->CircleColor(), Talvorn::Ui::ToEngineColor(table.GetColor(10008)));
    // Reads the text colour from the cell's "Title" child. The cast is unchecked, so that child
    // has to be a text label.
    const auto titleColor = [&](int index) {
        return static_cast<const Talvorn::Engine::TextLabel*>(
                   list->Cells()[static_cast<std::size_t>(index)]->Find("Title"))
            ->GetColor();
    };
    EXPECT_EQ(titleColor(1), Theme::TextPrimary) << "a named colour reads dark";
    EXPECT_EQ(titleColor(0), Theme::TextSecondary) << "an unnamed one grey";

    ASSERT_TRUE(screen.TapName("ColorCell-1"));
    // Row 1 reports the colour's id, 10007, and not its row or its position in the palette.
    EXPECT_EQ(choice.selected, (std::vector<int>{10007}));
    EXPECT_EQ(choice.cancels, 0);
    screen.Settle();
    EXPECT_EQ(screen.Find<ColorSettingList>(), nullptr);
}

// One choice serves both rounds, the bottom bar first and then Escape, so the cancels add up to 2
// while no colour may be reported.
TEST(ColorSettingList, TheBottomBarAndTheBackKeysCancel) {
    ListScreen screen;
    ColorChoice choice;
    ColorSettingList::Show(choice.Param(Marrowgate::Data::ColorPalette(), 10001));
    screen.Settle();
    ASSERT_NE(screen.Find<ColorSettingList>(), nullptr);
    // Colour 10001 is at position 1, below the six where the list begins, so no row can be checked
    // for it.
    EXPECT_TRUE(Checked(*screen.Find<ColorSettingList>()).empty()) << "a circle colour is not in the list";
    ASSERT_TRUE(screen.TapName(Talvorn::Ui::BottomBarButton::kName));
    ColorSettingList::Show(choice.Param(Marrowgate::Data::ColorPalette(), 10001));
    screen.Settle();
    EXPECT_TRUE(screen.host.Key("escape"));
    screen.Settle();
    EXPECT_EQ(choice.cancels, 2);
    EXPECT_TRUE(choice.selected.empty());
    EXPECT_EQ(screen.Find<ColorSettingList>(), nullptr);
}

} // namespace
} // namespace ChoiceListTest
