/*
 * Checks two small components that act on the node they are added to. One moves the texture window
 * of its parent sprite by a fixed step each frame and wraps it within one picture; the other makes
 * its parent label draw on whole pixels while its measured size stays the same. The first is
 * tested through its step function and then over real frames, the second by comparing captured
 * pixels.
 */
#include "engine/render/Sprite.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/controls/TextClearly.h"
#include "ui/controls/UVScroll.h"

#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

using Screen = Engine::Testing::HostedScreen;

// The result stays in the range from 0 up to but not including 1. 0.98 + 0.05 = 1.03 wraps to
// 0.03, and 0.25 - 2.5 = -2.25 wraps to 0.75, so taking off or adding one picture once is not
// enough.
TEST(UVScroll, StepsTheWindowByItsSpeedAndWrapsWithinOnePicture) {
    struct Case {
        float offset;
        float speed;
        bool reverse;
        float next;
    };
    const Case cases[] = {
        {0.0f, 0.05f, false, 0.05f}, {0.98f, 0.05f, false, 0.03f}, {0.95f, 0.05f, false, 0.0f},
        {0.02f, 0.05f, true, 0.97f}, {0.0f, 0.05f, true, 0.95f},   {0.5f, 1.0f, false, 0.5f},
        {0.25f, 2.5f, true, 0.75f},  {0.3f, 0.0f, false, 0.3f},
    };
    for (const Case& c : cases) {
        const float next = UVScroll::Step(c.offset, c.speed, c.reverse);
        EXPECT_NEAR(next, c.next, 1e-5f) << c.offset << " by " << c.speed << (c.reverse ? " reversed" : "");
        EXPECT_GE(next, 0.0f);
        // 1 would show the same window as 0, so 0.95 + 0.05 has to come out as 0.
        EXPECT_LT(next, 1.0f);
    }
}

TEST(UVScroll, MovesItsSpritesPictureOncePerFrameAtTheDefaultSpeed) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reversed" : "forward");
        Screen screen;
        auto& band = Ui::Build(screen.root).Add<Engine::Sprite>("Band", {0, 0, 1080, 40});
        band.SetTextureOffset({0.25f, 0.0f});
        auto& scroll = Ui::Build(band).Add<UVScroll>("Scroll", {0, 0, 0, 0});
        EXPECT_FLOAT_EQ(scroll.Speed(), UVScroll::kDefaultSpeed);
        scroll.SetReversed(reverse);
        screen.host.Frames(1);
        // The offset after one frame is the baseline, so the check does not depend on how the
        // first frame counts.
        const float first = band.TextureOffset().y;
        screen.host.Frames(4);
        // Four wrapped steps end where one step of four times the speed does: 4 * 0.05 = 0.2
        // further on.
        const float expected = UVScroll::Step(first, 4 * UVScroll::kDefaultSpeed, reverse);
        EXPECT_NEAR(band.TextureOffset().y, expected, 1e-5f);
        EXPECT_FLOAT_EQ(band.TextureOffset().x, 0.25f) << "only the vertical window moves";
        // Twenty frames at 0.05 make a whole picture: back where it was.
        screen.host.Frames(20);
        // The tolerance is wider than above because the rounding of twenty more steps adds up.
        EXPECT_NEAR(band.TextureOffset().y, expected, 1e-4f);
        // Not a sprite: nothing to move, nothing breaks.
        Ui::Build(screen.root).Add<UVScroll>("Stray", {0, 0, 0, 0});
        screen.host.Frames(2);
    }
}

TEST(TextClearly, ItsLabelDrawsOnWholePixelsAndMeasuresTheSame) {
    Screen screen;
    auto& smooth =
        Ui::Build(screen.root).AddLabel("Smooth", {100, 100, 400, 80}, "08:45", TextStyle::RowTitle);
    auto& clear = Ui::Build(screen.root).AddLabel("Clear", {100, 300, 400, 80}, "08:45", TextStyle::RowTitle);
    Ui::Build(clear).Add<TextClearly>("TextClearly", {0, 0, 0, 0});
    // No frame has run yet: adding the component is enough to change the label.
    EXPECT_FALSE(smooth.PixelExact());
    EXPECT_TRUE(clear.PixelExact());
    EXPECT_FLOAT_EQ(clear.MeasureExtents().logicalWidth, smooth.MeasureExtents().logicalWidth);
    EXPECT_FLOAT_EQ(clear.MeasureExtents().logicalHeight, smooth.MeasureExtents().logicalHeight);

    // A fraction of a pixel moves the smooth text's drawing, not the pixel-exact one's.
    const auto pixelsOf = [&](Engine::TextLabel& label, float x, float y) {
        label.Layout().PlaceTopLeft(x, y, 400, 80);
        screen.host.Frames(1);
        const Engine::CapturedImage frame = screen.host.Capture();
        const int top = static_cast<int>(y);
        std::vector<Engine::CapturedImage::Pixel> pixels;
        for (int y = top; y < top + 80; ++y) {
            // The window stays put while the label moves by a fraction, so a difference can come
            // only from the drawing. It runs from 10 pixels left of x = 100 to 20 past the label's
            // right edge at 500, which takes in soft glyph edges. Rows count from the label's own
            // top, so labels at different heights can be compared.
            for (int px = 90; px < 520; ++px) {
                pixels.push_back(frame.PixelAt(px, y));
            }
        }
        return pixels;
    };
    EXPECT_EQ(pixelsOf(clear, 100.0f, 300.0f), pixelsOf(clear, 100.3f, 300.0f));
    // At the same whole position the outlines differ too: the pixel-exact ones are hinted.
    EXPECT_NE(pixelsOf(clear, 100.0f, 300.0f), pixelsOf(smooth, 100.0f, 100.0f));
    EXPECT_NE(pixelsOf(smooth, 100.0f, 100.0f), pixelsOf(smooth, 100.3f, 100.0f));
}

} // namespace
} // namespace Talvorn::Ui
