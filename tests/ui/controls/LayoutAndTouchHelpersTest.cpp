/*
 * Checks small helpers that attach to a control or arrange its children: a touch area, a colour
 * fade, a divided line with text, an immediate layout and whole-unit drawing. Each test builds its
 * own screen and compares the state before and after a frame, a wait or a direct call. Positions
 * are read from the screen rectangle, which the layout fills in, so a changed placement shows
 * there only after a frame or a rebuild.
 */
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/ForceRaycaster.h"
#include "ui/controls/ImageAnimation.h"
#include "ui/controls/LayoutImmediate.h"
#include "ui/controls/MovePerPixel.h"
#include "ui/controls/SeparateLineWithLabel.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Screen = Engine::Testing::HostedScreen;

TEST(ForceRaycaster, AnAreaThatDrawsNothingTakesTheTouchForItsOwnerAndNothingBelowHearsIt) {
    Screen screen;
    screen.PlaceProbe(screen.root, "Below", {0, 0, 1080, 1000});
    // A button whose own picture takes no touches: only the forced area makes it tappable.
    auto& button = Ui::Build(screen.root).Add<Button>("Chip", {0, 100, 1080, 200});
    button.SetRaycastTarget(false);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    screen.host.Frames(1);
    screen.host.Tap({540, 200});
    ASSERT_EQ(clicks, 0) << "without it the touch goes through";
    // The tap that went through has been recorded by the probe. Without clearing, the empty
    // journal expected below could not tell the two taps apart.
    screen.journal.clear();

    // A child at (0, 0) with the button's own size, so it covers the same area. It has no click of
    // its own here: the button's count must go up.
    auto& area = Ui::Build(button).Add<ForceRaycaster>("Area", {0, 0, 1080, 200});
    screen.host.Frames(1);
    screen.host.Tap({540, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(screen.journal.empty());
    // Switching the area off brings back the first situation, which shows that the area alone made
    // the difference.
    area.SetActive(false);
    screen.host.Frames(1);
    screen.host.Tap({540, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(screen.journal.empty());
}

TEST(ImageAnimation, FadesItsImageFromTheStartToTheEndColourOnceWhenItStarts) {
    Screen screen;
    auto& image = Ui::Build(screen.root).Add<Engine::Image>("Hint", {0, 0, 200, 200});
    // A colour that is neither end of the fade, so the start colour seen after the first frame
    // must come from the animation.
    image.SetColor(Theme::Accent);
    // The fade is a child without size of its own and works on the image it is attached to.
    auto& fade = Ui::Build(image).Add<ImageAnimation>("Fade", {0, 0, 0, 0});
    const Engine::Color start = Theme::Background.WithAlpha(0.0f);
    const Engine::Color end = Theme::Background;
    fade.Configure(start, end, 1.0);
    screen.host.Frames(1);
    EXPECT_EQ(image.GetColor(), start);
    EXPECT_TRUE(fade.IsRunning());
    screen.host.Wait(0.5);
    // Half of the one second has passed, so alpha is about half; the tolerance covers frame steps.
    EXPECT_NEAR(image.GetColor().a, 0.5f, 0.05f);
    // Brings the total to 1.05 s, just past the end.
    screen.host.Wait(0.55);
    EXPECT_EQ(image.GetColor(), end);
    EXPECT_FALSE(fade.IsRunning());
}

TEST(SeparateLineWithLabel, TheLinesStopShortOfTheTextAndMeetWithoutIt) {
    Screen screen;
    auto& separator = Ui::Build(screen.root).Add<SeparateLineWithLabel>("Or", {60, 300, 960, 60});
    separator.Setup("or");
    screen.host.Frames(1);
    // Finds the node anew on each call, so the rectangles after the second Setup are current ones.
    const auto rectOf = [&](const char* path) { return screen.root.Find(path)->Layout().screenRect; };
    auto* label = dynamic_cast<Engine::TextLabel*>(screen.root.Find("Or/Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "or");
    const float textWidth = label->PreferredSize(0);
    const float middle = 60 + 960 / 2.0f;
    EXPECT_FLOAT_EQ(rectOf("Or/LineLeft").x, 60.0f);
    // The middle is 540. A text 100 wide takes 50 on each side, so the left line would end at 490
    // less the gap, and the right one would start at 590 plus the gap.
    EXPECT_NEAR(rectOf("Or/LineLeft").Right(), middle - textWidth / 2 - Theme::SeparatorGap, 0.01);
    EXPECT_NEAR(rectOf("Or/LineRight").x, middle + textWidth / 2 + Theme::SeparatorGap, 0.01);
    EXPECT_FLOAT_EQ(rectOf("Or/LineRight").Right(), 1020.0f);

    separator.Setup("");
    screen.host.Frames(1);
    // An empty text drops the gap as well, so both lines reach 540 exactly.
    EXPECT_FLOAT_EQ(rectOf("Or/LineLeft").Right(), middle);
    EXPECT_FLOAT_EQ(rectOf("Or/LineRight").x, middle);
}

TEST(LayoutImmediate, RebuildLaysOutItsSubtreeBeforeTheFrameDoes) {
    Screen screen;
    auto& list = Ui::Build(screen.root).Add<LayoutImmediate>("List", {0, 0, 1080, 1000});
    auto& row = Ui::Build(list).Add<Engine::Image>("Row", {0, 0, 1080, 100});
    screen.host.Frames(1);
    // Placing the row changes its layout values only; its screen rectangle keeps the old result
    // until a layout pass.
    row.Layout().PlaceTopLeft(0, 300, 1080, 150);
    EXPECT_FLOAT_EQ(row.Layout().screenRect.y, 0.0f) << "not laid out yet";
    list.Rebuild();
    EXPECT_FLOAT_EQ(row.Layout().screenRect.y, 300.0f);
    EXPECT_FLOAT_EQ(row.Layout().screenRect.height, 150.0f);
}

TEST(MovePerPixel, DrawsAtWholeUnitsAndKeepsTheExactPosition) {
    Screen screen;
    auto& badge = Ui::Build(screen.root).Add<Engine::Image>("Badge", {100, 100, 50, 50});
    // Also a child without size: it rounds the position of the badge it sits on.
    Ui::Build(badge).Add<MovePerPixel>("Snap", {0, 0, 0, 0});
    struct Case {
        Engine::Vector2 exact;
        Engine::Vector2 drawn; // the offset from the placed corner
    };
    // Halves go to the even number: 10.5 is drawn at 10, 11.5 at 12. Upward values change sign on
    // the canvas, so -2.5 rounds to -2 and is drawn 2 lower, and 3.6 rounds to 4 and is drawn 4
    // higher, at y = 96.
    for (const Case& c : std::vector<Case>{{{10.5f, 0.0f}, {10.0f, 0.0f}},
                                           {{11.5f, -2.5f}, {12.0f, 2.0f}},
                                           {{0.4f, 3.6f}, {0.0f, -4.0f}}}) {
        SCOPED_TRACE(c.exact.x);
        badge.Layout().localPosition = c.exact;
        screen.host.Frames(1);
        EXPECT_FLOAT_EQ(badge.Layout().screenRect.x, 100.0f + c.drawn.x);
        EXPECT_FLOAT_EQ(badge.Layout().screenRect.y, 100.0f + c.drawn.y)
            << "local y is up, the canvas y down";
        // Compared exactly, as a rounded value written back would add up to drift over many
        // frames.
        EXPECT_EQ(badge.Layout().localPosition.x, c.exact.x) << "the exact position is back after drawing";
        EXPECT_EQ(badge.Layout().localPosition.y, c.exact.y);
    }
}

} // namespace
} // namespace Talvorn::Ui
