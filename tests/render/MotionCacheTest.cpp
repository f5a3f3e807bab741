#include "engine/render/MotionCache.h"

#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/TextLabel.h"
#include "render/RenderTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;

namespace {

constexpr Color kRed = Color::Hex(0xFF0000);
constexpr Color kBlue = Color::Hex(0x2563EB);

// A card with a rounded shape, a circle and a line of text: what a page holds, small.
void AddContent(ScreenObject& parent, Image*& dot) {
    auto& card = Build(parent).Add<Image>("Card", {10, 10, 380, 260});
    card.SetCornerRadius(24);
    card.SetColor(Color::Hex(0xC5CAE9));
    auto& label = Build(card).Add<TextLabel>("Title", {20, 20, 300, 60});
    label.SetText("Early shift");
    label.SetWrap(false);
    dot = &Build(card).Add<Image>("Dot", {250, 150, 60.5f, 60.5f});
    dot->SetShape(Image::Shape::Circle);
    dot->SetColor(kRed);
}

// The same content twice: once under a motion cache, once under a plain object, both in a window
// (a mask) narrower than the canvas.
struct TwoScreens {
    TwoScreens() {
        auto& cachedWindow = Build(cachedScreen.root).Add<Mask>("Window", {0, 0, 800, 400});
        cache = &Build(cachedWindow).Add<MotionCache>("Layer", {100, 50, 400, 280});
        AddContent(*cache, cachedDot);
        auto& plainWindow = Build(plainScreen.root).Add<Mask>("Window", {0, 0, 800, 400});
        plain = &Build(plainWindow).Add<ScreenObject>("Layer", {100, 50, 400, 280});
        AddContent(*plain, plainDot);
    }
    void MoveTo(float x, float plainX) {
        cache->Layout().localPosition.x = x;
        plain->Layout().localPosition.x = plainX;
    }
    int Difference() { return cachedScreen.Frame().CountDifferentPixels(plainScreen.Frame()); }

    DrawnScreen cachedScreen{1080, 540};
    DrawnScreen plainScreen{1080, 540};
    MotionCache* cache = nullptr;
    ScreenObject* plain = nullptr;
    Image* cachedDot = nullptr;
    Image* plainDot = nullptr;
};

// An image that counts how often it draws.
class CountedImage : public Image {
public:
    int draws = 0;
    void Draw(DrawContext& context) override {
        ++draws;
        Image::Draw(context);
    }
};

} // namespace

TEST(MotionCache, AMovingSubtreeIsCopiedFromOnePictureAndLooksAsDrawnWhereItIsPutDown) {
    TwoScreens screens;
    EXPECT_EQ(screens.Difference(), 0);
    EXPECT_FALSE(screens.cache->FromPicture()) << "a subtree that has not moved is drawn as usual";

    // Whole and fractional steps: the picture goes down on whole pixels, where the subtree drawn at
    // the nearest whole pixel lies.
    for (float x : {-30.0f, -80.0f, -121.4f, -160.6f, -200.0f}) {
        SCOPED_TRACE(x);
        screens.MoveTo(x, std::round(x));
        EXPECT_LE(screens.Difference(), 40) << "no more than rounding in anti-aliased edges";
        EXPECT_TRUE(screens.cache->FromPicture());
    }
    EXPECT_EQ(screens.cache->PicturesBegun(), 1u) << "one picture for the whole movement";
    EXPECT_EQ(screens.cache->PictureDraws(), 1u) << "all of it was in view from the start";

    // Come to rest on a whole pixel, it stays with its picture, and no frame is drawn for nothing.
    const std::uint64_t drawn = screens.cachedScreen.renderer.FramesDrawn();
    screens.cachedScreen.Frame();
    screens.cachedScreen.Frame();
    EXPECT_TRUE(screens.cache->FromPicture());
    EXPECT_EQ(screens.cachedScreen.renderer.FramesDrawn(), drawn);
}

TEST(MotionCache, APartComingIntoViewIsAddedAndAChangeInsideIsDrawnAfresh) {
    TwoScreens screens;
    // From beyond the window's right edge, sliding in.
    screens.MoveTo(600, 600);
    screens.Difference();
    for (float x : {580.0f, 500.0f, 420.0f, 300.0f}) {
        SCOPED_TRACE(x);
        screens.MoveTo(x, x);
        EXPECT_LE(screens.Difference(), 40);
    }
    EXPECT_EQ(screens.cache->PicturesBegun(), 1u);
    EXPECT_EQ(screens.cache->PictureDraws(), 4u) << "the strip uncovered in each frame";

    // A change while moving is drawn as usual in its frame (a fade would change it again in the next);
    // once it holds still, a new picture shows it.
    screens.cachedDot->SetColor(kBlue);
    screens.plainDot->SetColor(kBlue);
    screens.MoveTo(250, 250);
    EXPECT_LE(screens.Difference(), 40);
    EXPECT_EQ(screens.cache->PicturesBegun(), 1u);
    screens.MoveTo(240, 240);
    EXPECT_LE(screens.Difference(), 40);
    EXPECT_EQ(screens.cache->PicturesBegun(), 2u);

    // At rest, a change inside is drawn as usual, and the next one redraws its own area only.
    screens.Difference();
    screens.cachedDot->SetColor(kRed);
    screens.plainDot->SetColor(kRed);
    EXPECT_EQ(screens.Difference(), 0);
    EXPECT_FALSE(screens.cache->FromPicture());
    const std::uint64_t partial = screens.cachedScreen.renderer.PartialFramesDrawn();
    screens.cachedDot->SetColor(kBlue);
    screens.plainDot->SetColor(kBlue);
    EXPECT_EQ(screens.Difference(), 0);
    EXPECT_EQ(screens.cachedScreen.renderer.PartialFramesDrawn(), partial + 1);
}

TEST(MotionCache, AFrameWithNothingToDrawReadiesThePictureForTheNextMove) {
    TwoScreens screens;
    screens.Difference();
    EXPECT_EQ(screens.cache->PicturesBegun(), 0u);
    screens.Difference(); // nothing changed: the idle frame makes the picture
    EXPECT_EQ(screens.cache->PicturesBegun(), 1u);
    EXPECT_EQ(screens.cache->PictureDraws(), 1u);
    screens.Difference();
    EXPECT_EQ(screens.cache->PictureDraws(), 1u) << "a finished picture is not made again";

    screens.MoveTo(-40, -40);
    EXPECT_LE(screens.Difference(), 40);
    EXPECT_EQ(screens.cache->PicturesBegun(), 1u);
    EXPECT_EQ(screens.cache->PictureDraws(), 1u) << "the move starts from the finished picture";
}

TEST(MaskCulling, ChildrenWhollyOutsideAMaskAreNotDrawn) {
    DrawnScreen screen;
    auto& window = Build(screen.root).Add<Mask>("Window", {100, 100, 300, 200});
    auto& inside = Build(window).Add<CountedImage>("Inside", {50, 50, 100, 100});
    auto& across = Build(window).Add<CountedImage>("Across", {250, 150, 100, 100});
    auto& outside = Build(window).Add<CountedImage>("Outside", {0, 400, 100, 100});
    auto& beside = Build(screen.root).Add<CountedImage>("Beside", {600, 400, 100, 100});
    for (Image* image : {static_cast<Image*>(&inside), static_cast<Image*>(&across),
                         static_cast<Image*>(&outside), static_cast<Image*>(&beside)}) {
        image->SetColor(kRed);
    }
    CapturedImage frame = screen.Frame();
    EXPECT_EQ(inside.draws, 1);
    EXPECT_EQ(across.draws, 1);
    EXPECT_EQ(outside.draws, 0);
    EXPECT_EQ(beside.draws, 1) << "outside the mask's subtree nothing is culled by it";
    EXPECT_TRUE(IsColor(frame.PixelAt(390, 290), 255, 0, 0));
    EXPECT_TRUE(IsColor(frame.PixelAt(410, 290), 255, 255, 255)) << "clipped at the mask's edge";
}
