/*
 * Checks a control with two segments: where the highlight lies, how the titles are coloured and
 * when an index is raised. The fixture places the control at known coordinates, taps its halves
 * and records each index. Choosing a segment from code is silent, and so is a tap on the segment
 * already chosen.
 */
#include "ui/controls/SegmentedControl.h"

#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

struct SegmentScreen : Engine::Testing::HostedScreen {
    SegmentScreen() {
        control =
            &Ui::Build(root).Add<SegmentedControl>("Period", {100, 100, 800, Theme::SegmentedControlHeight});
        control->SetTitles({"Month", "Year"});
        control->onValueChanged.AddListener([this](int index) { events.push_back(index); });
        host.Frames(1);
    }
    // The control spans x 100 to 900, so its halves are centred at 300 and 700. An index other
    // than 0 taps the right half.
    void TapSegment(int index) { host.Tap({index == 0 ? 300.0f : 700.0f, 150.0f}); }
    SegmentedControl* control = nullptr;
    std::vector<int> events;
};

TEST(SegmentedControl, ATapOnTheCurrentSegmentRaisesNothing) {
    SegmentScreen screen;
    screen.control->Setup(1);
    screen.TapSegment(1);
    EXPECT_TRUE(screen.events.empty());
    EXPECT_EQ(screen.control->HighlightedSegmentIndex(), 1);
}

TEST(SegmentedControl, ATapOnTheOtherSegmentMovesTheHighlightAndRaisesItsIndex) {
    SegmentScreen screen;
    screen.control->Setup(1);
    EXPECT_TRUE(screen.events.empty()) << "Setup raises nothing";
    const Engine::Color outline = screen.control->StrokeColor();
    struct Case {
        int tap;
        float anchorMinX;
        float anchorMaxX;
    };
    // Starting from segment 1, both taps change the choice. The highlight is placed by anchors:
    // segment 0 covers 0 to 0.5 of the width, segment 1 covers 0.5 to 1.
    for (const Case& c : std::vector<Case>{{0, 0.0f, 0.5f}, {1, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.tap);
        screen.TapSegment(c.tap);
        EXPECT_EQ(screen.events.back(), c.tap);
        const auto& highlight = screen.control->HighlightedBase()->Layout();
        EXPECT_EQ(highlight.anchorMin.x, c.anchorMinX);
        EXPECT_EQ(highlight.anchorMax.x, c.anchorMaxX);
        EXPECT_EQ(screen.control->TitleLabel(c.tap)->GetColor(), Theme::Background);
        // With two segments, 1 - tap is the one left behind; its title returns to the stroke
        // colour.
        EXPECT_EQ(screen.control->TitleLabel(1 - c.tap)->GetColor(), outline);
    }
    EXPECT_EQ(screen.events, (std::vector<int>{0, 1}));
    auto* title = dynamic_cast<Engine::TextLabel*>(screen.root.Find("Period/Title1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Year");
}

} // namespace
} // namespace Talvorn::Ui
