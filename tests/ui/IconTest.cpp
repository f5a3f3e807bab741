/*
 * Renders icons and judges them by the pixels of captured frames: the listed kinds must leave ink
 * inside their centred square and none outside it, and a change of kind must change the picture.
 */
#include "ui/Icon.h"

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

using Engine::CapturedImage;
using Engine::Color;
using Engine::Testing::DrawnScreen;

TEST(Icon, EveryKindDrawsInsideItsSquare) {
    for (auto kind : {Icon::Kind::Plus, Icon::Kind::Close, Icon::Kind::BackChevron, Icon::Kind::Today,
                      Icon::Kind::SalaryCoin, Icon::Kind::MenuDots, Icon::Kind::Shift, Icon::Kind::Share,
                      Icon::Kind::Bell, Icon::Kind::Repeat, Icon::Kind::Calendar, Icon::Kind::Trash,
                      Icon::Kind::Backspace}) {
        DrawnScreen screen;
        // A 144 x 96 box: the icon is the 96 square in its middle.
        auto& icon = Engine::Build(screen.root).Add<Icon>("Icon", {480, 240, 144, 96}, kind);
        icon.SetColor(Color::Black());
        CapturedImage frame = screen.Frame();
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                // The icon is black, so a low red value marks ink; the limit of 200 leaves out
                // faint edge pixels.
                bool ink = frame.PixelAt(x, y).r < 200;
                // The box is 48 wider than the square, 24 on each side: 480 + 24 = 504 up to 600
                // across, and 240 up to 336 down.
                bool inIconSquare = x >= 504 && x < 600 && y >= 240 && y < 336;
                (inIconSquare ? inside : outside) += ink ? 1 : 0;
            }
        }
        EXPECT_GT(inside, 30) << static_cast<int>(kind);
        EXPECT_EQ(outside, 0) << static_cast<int>(kind);
    }
}

TEST(Icon, ChangingTheKindRedrawsAnotherPicture) {
    DrawnScreen screen;
    auto& icon = Engine::Build(screen.root).Add<Icon>("Icon", {0, 0, 96, 96});
    icon.SetColor(Color::Black());
    const CapturedImage plus = screen.Frame();
    // The icon was added without a kind and already shows Plus, so this frame must match the first
    // exactly.
    icon.SetKind(Icon::Kind::Plus);
    EXPECT_EQ(screen.Frame().CountDifferentPixels(plus), 0) << "the same kind changes nothing";
    icon.SetKind(Icon::Kind::Trash);
    EXPECT_GT(screen.Frame().CountDifferentPixels(plus), 100);
}

} // namespace
} // namespace Talvorn::Ui
