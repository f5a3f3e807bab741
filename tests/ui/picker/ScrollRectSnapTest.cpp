/*
 * Tests how ScrollRectSnap brings a freely scrolling list to rest with a row at the top.
 * SnapScreen builds a scroll view with equal rows and a snapper that watches it. Releasing a drag
 * puts the snapper in BeforeSnap, where it samples the scroll speed frame by frame; once the list
 * has been slow for long enough it changes to Snap, moves to the closest row and returns to
 * Default. The tests run single frames and read the mode, the speed and the offset after each
 * stage.
 */
#include "ui/picker/ScrollRectSnap.h"

#include "engine/render/Image.h"
#include "host/HostTestSupport.h"
#include "support/RuntimeDriver.h"
#include "ui/Builder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Engine::Vector2;

// A list of `count` rows of `rowHeight` in a view 500 tall, with a snapper watching it.
struct SnapScreen : Engine::Testing::HostedScreen {
    static constexpr float kViewHeight = 500.0f;
    // The view covers 200 to 700 down the screen, so this point is inside it and a drag from here
    // moves the list.
    static constexpr Vector2 kInside{540.0f, 400.0f};

    SnapScreen(int count, float rowHeight) {
        view = &Ui::Build(root).Add<Engine::ScrollView>("List", {0, 200, 1080, kViewHeight});
        auto& content =
            Ui::Build(*view).Add<Engine::ScreenObject>("Content", {0, 0, 1080, count * rowHeight});
        view->SetContent(&content);
        for (int i = 0; i < count; ++i) {
            rows.push_back(&Ui::Build(content).Add<Engine::Image>("Row" + std::to_string(i),
                                                                  {0, i * rowHeight, 1080, rowHeight}));
        }
        snap = &root.AddChild<ScrollRectSnap>("Snap");
        snap->scrollRect = Engine::Ref<Engine::ScrollView>::From(view);
        snap->contentPanel = Engine::Ref<Engine::ScreenObject>::From(&content);
        // With a count of 0 there is no first row, so itemTemplate stays unset and the snapper has
        // no row height to work with. Calling front on an empty vector would be undefined.
        if (!rows.empty()) {
            snap->itemTemplate = Engine::Ref<Engine::ScreenObject>::From(rows.front());
        }
        host.Frames(2);
    }

    Engine::ScrollView* view = nullptr;
    ScrollRectSnap* snap = nullptr;
    std::vector<Engine::Image*> rows;
};

TEST(ScrollRectSnap, AFastReleaseSnapsOnlyAfterFiveSlowFrames) {
    SnapScreen screen(40, 100.0f);
    // 330 units in 0.08 seconds is over 4000 units a second, far above the limit of 50 that the
    // speeds are compared with below.
    screen.host.Drag(SnapScreen::kInside, SnapScreen::kInside + Vector2{0, -330}, 0.08);
    ASSERT_EQ(screen.snap->GetMode(), ScrollRectSnap::Mode::BeforeSnap);
    std::vector<float> speeds;
    int frames = 0;
    // The limit of 600 frames turns a snapper that never leaves BeforeSnap into a failed assertion
    // instead of an endless loop.
    while (screen.snap->GetMode() == ScrollRectSnap::Mode::BeforeSnap && frames < 600) {
        screen.host.Frames(1);
        // Read after each frame, including the one that changes the mode. The last five entries
        // are therefore the slow frames that led to the snap, and the sixth from the end is the
        // last fast one.
        speeds.push_back(screen.snap->ScrollVelocity());
        ++frames;
    }
    ASSERT_EQ(screen.snap->GetMode(), ScrollRectSnap::Mode::Snap);
    // The checks below index from the end with unsigned numbers, so fewer than six samples would
    // wrap around to a huge index. The assertion stops the test first.
    ASSERT_GE(speeds.size(), 6u);
    EXPECT_GT(speeds.front(), 50.0f) << "released fast";
    for (std::size_t i = speeds.size() - 5; i < speeds.size(); ++i) {
        EXPECT_LT(speeds[i], 50.0f) << "frame " << i;
    }
    EXPECT_GE(speeds[speeds.size() - 6], 50.0f) << "the snap waits for five slow frames in a row";

    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return screen.snap->GetMode() == ScrollRectSnap::Mode::Default; }, 60));
    const float offset = screen.view->Offset().y;
    EXPECT_FLOAT_EQ(offset, std::round(offset / 100.0f) * 100.0f) << "a row at the top";
    EXPECT_EQ(screen.snap->GetClosestIndex(), static_cast<int>(std::round(offset / 100.0f)));
}

TEST(ScrollRectSnap, ClosestIndexRoundsHalvesToEvenAndScrollToIndexPutsARowOnTop) {
    SnapScreen screen(40, 100.0f);
    struct Case {
        float offset;
        int index;
    };
    // The offset divided by the row height of 100 is rounded: 2.5 goes to 2, 3.5 to 4 and 3.49 to
    // 3. Rounding halves up would give 3 for the first. Offset 3500 is the end of the list, 4000 -
    // 500.
    for (const Case& c :
         {Case{250.0f, 2}, Case{350.0f, 4}, Case{349.0f, 3}, Case{0.0f, 0}, Case{3500.0f, 35}}) {
        screen.view->SetOffset({0, c.offset});
        EXPECT_EQ(screen.snap->GetClosestIndex(), c.index) << c.offset;
    }
    screen.snap->ScrollToIndex(7);
    EXPECT_NEAR(screen.view->Offset().y, 700.0f, 1e-3f);
    // ScrollToIndex places the row directly and does not go through the snapping modes.
    EXPECT_EQ(screen.snap->GetMode(), ScrollRectSnap::Mode::Default);
}

TEST(ScrollRectSnap, ListsThatCannotSnapNeverDoAndStayFinite) {
    struct Case {
        const char* name;
        int count;
        float rowHeight;
    };
    // The contents are 300, 500, 0 and 0 tall in a view of 500, so none of them has any distance
    // to scroll. The last two also leave no usable row height to divide by.
    for (const Case& c : {Case{"shorter than the view", 3, 100.0f}, Case{"exactly the view", 5, 100.0f},
                          Case{"rows of no height", 40, 0.0f}, Case{"no rows", 0, 100.0f}}) {
        SnapScreen screen(c.count, c.rowHeight);
        screen.host.Drag(SnapScreen::kInside, SnapScreen::kInside + Vector2{0, -200}, 0.1);
        screen.host.Frames(120);
        EXPECT_TRUE(std::isfinite(screen.snap->ScrollVelocity())) << c.name;
        EXPECT_TRUE(std::isfinite(screen.view->Offset().y)) << c.name;
        EXPECT_FALSE(screen.snap->IsSnapping()) << c.name;
        EXPECT_EQ(screen.snap->GetMode(), ScrollRectSnap::Mode::Default) << c.name;
        EXPECT_EQ(screen.snap->GetClosestIndex(), 0) << c.name;
        // Row 3 does not exist in the first and last cases, so this checks that an index out of
        // range, like a zero row height, leaves the offset finite.
        screen.snap->ScrollToIndex(3);
        EXPECT_TRUE(std::isfinite(screen.view->Offset().y)) << c.name;
    }
    // A frame of no time takes no speed sample.
    SnapScreen screen(40, 100.0f);
    screen.host.Drag(SnapScreen::kInside, SnapScreen::kInside + Vector2{0, -300}, 0.1);
    // With a time step of 0, distance over time cannot be formed. The ten frames must not count as
    // slow ones either: that is twice the five a snap needs, yet the mode has to stay BeforeSnap.
    screen.runtime.SetVirtualDeltaTime(0.0);
    screen.host.Frames(10);
    EXPECT_TRUE(std::isfinite(screen.snap->ScrollVelocity()));
    EXPECT_EQ(screen.snap->GetMode(), ScrollRectSnap::Mode::BeforeSnap);
    // Lifts the fixed step of 0 so that time passes again and the interrupted snap can run to its
    // end.
    screen.runtime.SetVirtualDeltaTime(std::nullopt);
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return screen.snap->GetMode() == ScrollRectSnap::Mode::Default; }, 600));
    // The remainder is 0 just when the offset is on a row or a hair above. An offset of 299.99
    // would leave 99.99 and fail.
    EXPECT_FLOAT_EQ(std::fmod(screen.view->Offset().y, 100.0f), 0.0f);
}

} // namespace
} // namespace Talvorn::Ui
