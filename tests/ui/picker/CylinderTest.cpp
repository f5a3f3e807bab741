/*
 * Exercises two ways of learning which row of a scrolled list is current: the Cylinder picker,
 * which builds its rows from titles and raises OnSelectItem, and the ScrollRectCenterNotifier,
 * which watches a plain scroll view. In both, a scroll offset is divided into rows and the
 * callback fires when the resulting index changes. The tests collect the raised indices in a
 * vector and run frames after each scroll, since the callbacks are raised as frames run.
 */
#include "ui/picker/Cylinder.h"

#include "engine/render/Image.h"
#include "engine/render/ScrollView.h"
#include "host/HostTestSupport.h"
#include "support/RuntimeDriver.h"
#include "ui/Builder.h"
#include "ui/picker/CylinderItem.h"
#include "ui/picker/ScrollRectCenterNotifier.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Engine::Vector2;

struct CylinderScreen : Engine::Testing::HostedScreen {
    // Lies within the cylinder's rectangle, which spans 140 to 940 across and 300 to 800 down, so
    // a drag starting here lands on the wheel.
    static constexpr Vector2 kInside{540.0f, 500.0f};

    CylinderScreen() {
        cylinder = &Ui::Build(root).Add<Cylinder>("Cylinder", {140, 300, 800, 500});
        // Set before the rows are created and the first frames run, because the initial selection
        // of row 0 is raised then and the first test expects to find it.
        cylinder->OnSelectItem = [this](int index) { selected.push_back(index); };
        cylinder->CreateItems({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
        host.Frames(2);
    }

    Cylinder* cylinder = nullptr;
    std::vector<int> selected;
};

TEST(Cylinder, RowsFollowTheTitlesAndScrollingRaisesTheSelection) {
    CylinderScreen screen;
    ASSERT_EQ(screen.cylinder->Items().size(), 10u);
    EXPECT_EQ(screen.cylinder->Items()[3]->Title(), "D");
    EXPECT_EQ(screen.cylinder->Items()[3]->Text(), "D");
    EXPECT_EQ(screen.selected, std::vector<int>{0});

    screen.cylinder->SetScrollPosition(3);
    screen.host.Frames(2);
    EXPECT_EQ(screen.cylinder->GetSelectedItemIndex(), 3);
    EXPECT_EQ(screen.selected, (std::vector<int>{0, 3}));

    // A drag lets it snap to a row, and the row it rests on is the last one raised.
    screen.host.Drag(CylinderScreen::kInside, CylinderScreen::kInside + Vector2{0, -170}, 0.3);
    // The list holds 0 and 3 by now, so waiting for a third entry makes sure the drag has taken
    // effect. Without it, a wheel that had not started to move would satisfy the condition at
    // once.
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime,
        [&] { return !screen.cylinder->ScrollView().IsMoving() && screen.selected.size() > 2; }, 600));
    // A full stop should be final: these frames give a late snap or a late event the chance to
    // break the two checks that follow.
    screen.host.Frames(60);
    EXPECT_EQ(screen.selected.back(), screen.cylinder->GetSelectedItemIndex());
    EXPECT_FLOAT_EQ(screen.cylinder->ScrollView().Offset().y,
                    static_cast<float>(screen.cylinder->GetSelectedItemIndex()) *
                        screen.cylinder->itemHeight);

    // New titles replace the rows; with the event off, scrolling is quiet.
    screen.cylinder->CreateItems({"x", "y", "z", "w", "v"});
    // The event is switched off and the list emptied before the next frame, so nothing raised for
    // the new rows or the scroll can be mistaken for an earlier entry.
    screen.cylinder->SetCallSelectItemEvent(false);
    screen.selected.clear();
    screen.host.Frames(1);
    // Counts row objects under the whole root, so any of the ten old rows left behind would show
    // as more than five.
    EXPECT_EQ(screen.root.GetAllInChildren<CylinderItem>().size(), 5u);
    screen.cylinder->SetScrollPosition(1);
    screen.host.Frames(2);
    EXPECT_EQ(screen.cylinder->GetSelectedItemIndex(), 1);
    EXPECT_TRUE(screen.selected.empty());
    // The last row too can come to the top.
    screen.cylinder->SetScrollPosition(4);
    screen.host.Frames(1);
    EXPECT_EQ(screen.cylinder->GetSelectedItemIndex(), 4);
}

TEST(ScrollRectCenterNotifier, RaisesEachNewCurrentRowOnceUntilDestroyed) {
    Engine::Testing::HostedScreen screen;
    auto& view = Ui::Build(screen.root).Add<Engine::ScrollView>("List", {0, 200, 1080, 400});
    auto& content = Ui::Build(view).Add<Engine::ScreenObject>("Content", {0, 0, 1080, 2000});
    view.SetContent(&content);
    Engine::Image* first = nullptr;
    for (int i = 0; i < 20; ++i) {
        auto& row =
            Ui::Build(content).Add<Engine::Image>("Row" + std::to_string(i), {0, i * 100.0f, 1080, 100});
        first = first == nullptr ? &row : first;
    }
    auto& notifier = screen.root.AddChild<ScrollRectCenterNotifier>("Notifier");
    notifier.scrollRect = Engine::Ref<Engine::ScrollView>::From(&view);
    notifier.contentPanel = Engine::Ref<Engine::ScreenObject>::From(&content);
    // The first row serves as the measure of row height, here 100, by which the notifier divides
    // the offset.
    notifier.itemTemplate = Engine::Ref<Engine::ScreenObject>::From(first);
    std::vector<int> changes;
    notifier.OnCenterItemChanged = [&](int index) { changes.push_back(index); };
    screen.host.Frames(2);
    EXPECT_EQ(changes, std::vector<int>{0});

    // Offset 60 gives 0.6 and so row 1. Offset 140 gives 1.4, still row 1, and must not raise it
    // again. Offset 1600 is the furthest the content can scroll, 2000 - 400, and gives row 16.
    for (float offset : {40.0f, 60.0f, 140.0f, 250.0f, 1600.0f}) {
        view.SetOffset({0, offset});
        screen.host.Frames(1);
    }
    // 40 stays on row 0; 250 is halfway and rounds to the even row 2.
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 16}));

    // The frame after Destroy lets the removal finish. Going back to offset 0 would raise row 0 if
    // the notifier were still listening, so 16 must stay the last entry.
    Engine::ScreenObject::Destroy(&notifier);
    screen.host.Frames(1);
    view.SetOffset({0, 0});
    screen.host.Frames(2);
    EXPECT_EQ(changes.back(), 16);
}

} // namespace
} // namespace Talvorn::Ui
