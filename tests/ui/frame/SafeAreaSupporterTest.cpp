/*
 * Feeds made-up screen sizes and safe areas to a SafeAreaSupporter and checks the anchors, the
 * remembered area and the size it reports to listeners. The reading is taken through the
 * replaceable readScreen function as frames run, turned into anchors as fractions of the screen,
 * and announced through m_OnApplySafeArea when it changed. Each test sets the reading first, then
 * runs frames, then looks at the layout. The last test checks that a status bar band keeps its
 * height in a column.
 */
#include "ui/frame/SafeAreaSupporter.h"

#include "engine/layout/LinearLayoutGroup.h"
#include "host/HostTestSupport.h"
#include "ui/frame/StatusBarBackground.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Engine::ScreenRect;
using Engine::Vector2;

TEST(SafeAreaSupporter, AnchorsItselfToTheReportedSafeAreaAndReportsItsSizeOnlyOnAChange) {
    Engine::Testing::HostedScreen screen;
    auto& safe = screen.root.AddChild<SafeAreaSupporter>("SafeArea");
    SafeAreaSupporter::ScreenReading reading{{1080, 2340}, {0, 0, 1080, 2340}};
    // The lambda captures by reference, so assigning to reading later changes what the supporter
    // sees on its next frame. The variable must outlive the frames that are run.
    safe.readScreen = [&] { return reading; };
    std::vector<Vector2> applied;
    safe.m_OnApplySafeArea.AddListener([&](Vector2 size) { applied.push_back(size); });

    struct Case {
        const char* what;
        SafeAreaSupporter::ScreenReading reading;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 size; // reference units on the 1080 × 2340 canvas
    };
    // Anchors are the area's edges divided by the screen size. For the notch case the bottom is 78
    // / 2535 and the top (78 + 2340) / 2535, and the height in reference units is 2340 * 2340 /
    // 2535 = 2160. For the landscape case the sides are 100 / 2000 = 0.05 and 1900 / 2000 = 0.95,
    // which leaves 0.9 * 1080 = 972 of width.
    const Case cases[] = {
        {"no notch", {{1080, 2340}, {0, 0, 1080, 2340}}, {0, 0}, {1, 1}, {1080, 2340}},
        // A phone in pixels: a notch of 117 at the top and a home bar of 78 at the bottom.
        {"notch and home bar",
         {{1170, 2535}, {0, 78, 1170, 2340}},
         {0, 78.0f / 2535},
         {1, 2418.0f / 2535},
         {1080, 2340.0f * 2340 / 2535}},
        {"landscape cut-outs", {{2000, 1000}, {100, 0, 1800, 1000}}, {0.05f, 0}, {0.95f, 1}, {972, 2340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reading = c.reading;
        // Drops the previous case's event, so the size check below counts one event for this case
        // alone. The first case raises one too, because no area has been applied before it.
        applied.clear();
        safe.Layout().offsetMin = {5, 5}; // whatever was set is replaced
        // The second frame sees the same reading as the first, so it would expose an event raised
        // per frame.
        screen.host.Frames(2);
        const auto& layout = safe.Layout();
        EXPECT_FLOAT_EQ(layout.anchorMin.x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(layout.anchorMin.y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(layout.anchorMax.x, c.anchorMax.x);
        EXPECT_FLOAT_EQ(layout.anchorMax.y, c.anchorMax.y);
        EXPECT_EQ(safe.LastSafeArea(), c.reading.safeArea);
        EXPECT_EQ(layout.offsetMin.x, 0.0f);
        ASSERT_EQ(applied.size(), 1u) << "once per change, not once per frame";
        EXPECT_NEAR(applied[0].x, c.size.x, 0.01f);
        EXPECT_NEAR(applied[0].y, c.size.y, 0.01f);
    }
}

TEST(SafeAreaSupporter, AScreenWithoutSizeIsSkippedAndTheLastAreaStays) {
    Engine::Testing::HostedScreen screen;
    auto& safe = screen.root.AddChild<SafeAreaSupporter>("SafeArea");
    SafeAreaSupporter::ScreenReading reading{{1080, 2340}, {0, 100, 1080, 2140}};
    safe.readScreen = [&] { return reading; };
    int applied = 0;
    safe.m_OnApplySafeArea.AddListener([&](Vector2) { ++applied; });
    screen.host.Frames(1);
    ASSERT_EQ(applied, 1);
    // With the bottom edge at 100 of 2340 this anchor is not zero, so a reset to zero in the loop
    // below would be noticed.
    const auto anchors = safe.Layout().anchorMin;

    // Covers a zero width, a zero height and both. Dividing the empty area by such a size would
    // give 0 / 0, a NaN that would spread through the layout, so the reading must be ignored as a
    // whole.
    for (Vector2 size : {Vector2{0, 2340}, Vector2{1080, 0}, Vector2{0, 0}}) {
        reading = {size, {0, 0, 0, 0}};
        screen.host.Frames(1);
        EXPECT_EQ(applied, 1);
        EXPECT_FALSE(std::isnan(safe.Layout().anchorMin.y));
        EXPECT_EQ(safe.Layout().anchorMin, anchors);
        EXPECT_EQ(safe.LastSafeArea(), (ScreenRect{0, 100, 1080, 2140}));
    }
}

TEST(SafeAreaSupporter, OnTheDesktopTheWholeScreenIsSafe) {
    Engine::Testing::HostedScreen screen(1080, 1920);
    auto& safe = screen.root.AddChild<SafeAreaSupporter>("SafeArea");
    // No readScreen is set here, so the supporter works from its default reading of the hosted
    // 1080 × 1920 screen.
    screen.host.Frames(2);
    EXPECT_EQ(safe.Layout().anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(safe.Layout().anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(safe.Layout().screenRect, (ScreenRect{0, 0, 1080, 1920}));
}

TEST(StatusBarBackground, KeepsTheStatusBarsHeightInAColumn) {
    Engine::Testing::HostedScreen screen;
    auto& column = screen.root.AddChild<Engine::VerticalLayoutGroup>("Column");
    column.Layout().Stretch();
    // The band must not be given a share of the spare height. The content's flexibleHeight takes
    // that space instead, and its top edge at 69.6 shows where the band ends.
    column.forceExpandHeight = false;
    auto& band = column.AddChild<StatusBarBackground>("StatusBar");
    auto& content = column.AddChild<Engine::Image>("Content");
    content.Layout().element.flexibleHeight = 1;
    screen.host.Frames(1);
    EXPECT_NEAR(band.Layout().rect.size.y, StatusBarBackground::StatusBarHeight, 0.001f);
    EXPECT_NEAR(content.Layout().screenRect.y, 69.6f, 0.001f);
}

} // namespace
} // namespace Talvorn::Ui
