// The office chooser of the shift editor over a booted app.

#include "app/ui/office/OfficeSettingList.h"

#include "app/ui/editor/lists/ChoiceListTestSupport.h"
#include "data/LocalData.h"
#include "ui/frame/BottomBarButton.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ChoiceListTest {
namespace {

using Marrowgate::Data::Office;
using Marrowgate::OfficeSetting::OfficeSettingList;

// Drives the office chooser over the global office list in Database::localData(), which each test
// empties first and refills where it needs rows. Show takes the name of the current office and a
// callback with an optional office: it holds the office picked by tap or key, and is empty when
// the user backs out. The callback writes into locals of the test, so what was reported is read
// from there. Each Show is followed by a Settle before rows are looked up or keys are sent.
TEST(OfficeSettingList, ChecksTheCurrentOfficeByNameAndReportsTheTappedOneOrNone) {
    ListScreen screen;
    auto& offices = Database::localData().offices;
    offices.clear();
    for (const char* name : {"Depot", "Harbour", "Mall"}) {
        offices.emplace_back(name);
    }
    int reports = 0;
    std::optional<Office> chosen;
    const auto open = [&](const std::string& current) {
        OfficeSettingList::Show(current, [&](std::optional<Office> office) {
            ++reports;
            chosen = std::move(office);
        });
        screen.Settle();
        return screen.Find<OfficeSettingList>();
    };

    OfficeSettingList* list = open("Harbour");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Cells().size(), 3u);
    // Rows follow the order of the office list. "Harbour" has index 1, so that row alone carries
    // the check.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list->Cells()[i]->Title(), offices[i].name);
        EXPECT_EQ(list->Cells()[i]->IsChecked(), i == 1) << i;
    }
    ASSERT_TRUE(screen.TapText("Mall"));
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "Mall");
    screen.Settle();

    // This name matches no stored office, so no row is checked. chosen still holds "Mall" from the
    // first round, and only a second report can empty it.
    list = open("Closed office");
    ASSERT_NE(list, nullptr);
    for (const auto* cell : list->Cells()) {
        EXPECT_FALSE(cell->IsChecked());
    }
    ASSERT_TRUE(screen.TapName(Talvorn::Ui::BottomBarButton::kName));
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(chosen.has_value());
    screen.Settle();
    EXPECT_EQ(screen.Find<OfficeSettingList>(), nullptr);
}

TEST(OfficeSettingList, WithoutOfficesItSaysSoAndReportsNone) {
    ListScreen screen;
    Database::localData().offices.clear();
    int reports = 0;
    // Starts with a value, so the last check passes only if the callback really ran and handed
    // over none.
    std::optional<Office> chosen = Office("stale");
    OfficeSettingList::Show("Depot", [&](std::optional<Office> office) {
        ++reports;
        chosen = std::move(office);
    });
    screen.Settle();
    EXPECT_EQ(screen.Query().WithText("Nothing here yet").size(), 1u);
    // The keys are still accepted with no row on screen, but return has nothing to pick and must
    // not call back. Escape then gives the single report.
    for (const char* key : {"down", "return"}) {
        ASSERT_TRUE(screen.host.Key(key)) << key;
    }
    EXPECT_EQ(reports, 0) << "nothing to choose";
    ASSERT_TRUE(screen.host.Key("escape"));
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(chosen.has_value());
}

TEST(OfficeSettingList, KeysChooseTheHighlightedOffice) {
    ListScreen screen;
    auto& offices = Database::localData().offices;
    offices.clear();
    offices.emplace_back("Depot");
    offices.emplace_back("Harbour");
    std::optional<Office> chosen;
    OfficeSettingList::Show("Depot", [&](std::optional<Office> office) { chosen = std::move(office); });
    screen.Settle();
    // Two rows and three steps down: the extra press must neither fail nor lose the highlight, and
    // return picks "Harbour".
    for (const char* key : {"down", "down", "down", "return"}) {
        ASSERT_TRUE(screen.host.Key(key)) << key;
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "Harbour") << "the highlight stops at the last row";
}

} // namespace
} // namespace ChoiceListTest
