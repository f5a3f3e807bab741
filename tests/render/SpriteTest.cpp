/*
 * Draws sprites from pictures made on the spot and probes single pixels of the result. Cairo
 * paints a small PNG into a temporary directory, SpriteAsset loads it, a sprite under a
 * DrawnScreen's root shows it, and Frame() runs layout and drawing before the pixels are read. The
 * directory is declared first in each test, so it outlives the assets and screens that use its
 * files.
 */
#include "engine/render/Sprite.h"

#include "base/Log.h"
#include "engine/render/SpriteAsset.h"
#include "render/RenderTestSupport.h"
#include "support/TemporaryDirectory.h"

#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace Talvorn::Base;
using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;

namespace {

// Writes a PNG drawn by `paint` on a size x size transparent picture.
std::string WritePicture(const Talvorn::Testing::TemporaryDirectory& directory, const std::string& name,
                         int size, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cairo = cairo_create(surface);
    paint(cairo);
    // The context can go once painting is done, but the surface must stay until the PNG has been
    // written from its pixels.
    cairo_destroy(cairo);
    std::string path = (directory / name).string();
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

// 30 x 30: a red frame 10 pixels wide around a blue centre.
std::string FramedPicture(const Talvorn::Testing::TemporaryDirectory& directory) {
    return WritePicture(directory, "frame.png", 30, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 0, 0);
        cairo_paint(cairo);
        cairo_set_source_rgb(cairo, 0, 0, 1);
        cairo_rectangle(cairo, 10, 10, 10, 10);
        cairo_fill(cairo);
    });
}

} // namespace

TEST(Sprite, NineSliceKeepsCornersAndStretchesTheRest) {
    Talvorn::Testing::TemporaryDirectory directory;
    auto asset = SpriteAsset::Load(FramedPicture(directory));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Width(), 30);

    for (bool sliced : {true, false}) {
        SCOPED_TRACE(sliced ? "nine-slice" : "plain stretch");
        DrawnScreen screen;
        auto& sprite = Build(screen.root).Add<Sprite>("Panel", {100, 100, 300, 300});
        sprite.SetAsset(asset);
        if (sliced) {
            sprite.SetBorder({10, 10, 10, 10});
        }
        CapturedImage frame = screen.Frame();
        // The first four probes hold in both modes: three lie 4 or 5 units inside an edge, within
        // even the thinner border, and the fourth is the centre.
        EXPECT_TRUE(IsColor(frame.PixelAt(105, 105), 255, 0, 0, 8));
        EXPECT_TRUE(IsColor(frame.PixelAt(250, 104), 255, 0, 0, 8));
        EXPECT_TRUE(IsColor(frame.PixelAt(395, 250), 255, 0, 0, 8));
        EXPECT_TRUE(IsColor(frame.PixelAt(250, 250), 0, 0, 255, 8));
        // Just inside the corner: the border is 10 units when sliced, 100 when stretched.
        if (sliced) {
            EXPECT_TRUE(IsColor(frame.PixelAt(125, 125), 0, 0, 255, 8));
        } else {
            // Stretched tenfold, 25 units inside the rectangle is source pixel 2, still within the
            // red frame of pixels 0 to 9.
            EXPECT_TRUE(IsColor(frame.PixelAt(125, 125), 255, 0, 0, 8));
        }
        EXPECT_TRUE(IsColor(frame.PixelAt(95, 250), 255, 255, 255)) << "nothing outside the rectangle";
    }
}

TEST(Sprite, TintMultipliesAndTransparentPartsStayTransparent) {
    Talvorn::Testing::TemporaryDirectory directory;
    std::string ring = WritePicture(directory, "ring.png", 20, [](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 1, 1, 1);
        cairo_rectangle(cairo, 0, 0, 20, 20);
        // A negative width runs the rectangle the other way round. Under cairo's default winding
        // rule the two paths cancel between 5 and 15, so that square stays transparent.
        cairo_rectangle(cairo, 15, 5, -10, 10); // opposite winding: a hole
        cairo_fill(cairo);
    });
    DrawnScreen screen;
    screen.renderer.SetBackground(Color::Black());
    auto& sprite = Build(screen.root).Add<Sprite>("Ring", {0, 0, 200, 200});
    sprite.SetAsset(SpriteAsset::Load(ring));
    sprite.SetTint(Color::Hex(0x0E9F8E));
    CapturedImage frame = screen.Frame();
    // The picture is drawn at ten times its size, so (20, 20) reads source pixel 2, which is
    // white, and white times the tint gives the tint itself. The hole covers 50 to 150 units.
    EXPECT_TRUE(IsColor(frame.PixelAt(20, 20), 0x0E, 0x9F, 0x8E, 4));
    EXPECT_TRUE(IsColor(frame.PixelAt(100, 100), 0, 0, 0)) << "the hole shows the background";

    sprite.SetTint(Color::White().WithAlpha(0.5f));
    frame = screen.Frame();
    // White at half alpha over the black background gives about 0.5 * 255 = 128 in each channel.
    EXPECT_TRUE(IsColor(frame.PixelAt(20, 20), 128, 128, 128, 2));
}

TEST(Sprite, AssetsAreSharedAndMissingFilesAreReported) {
    Talvorn::Testing::TemporaryDirectory directory;
    std::string path = FramedPicture(directory);
    auto first = SpriteAsset::Load(path);
    // This compares pointers, so a second load of the same path must return the same object, not
    // merely an equal picture.
    EXPECT_EQ(first, SpriteAsset::Load(path));

    // The capture has to exist before the failing load, or the error would be logged without being
    // recorded.
    ScopedLogCapture capture;
    EXPECT_EQ(SpriteAsset::Load((directory / "absent.png").string()), nullptr);
    EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error,
                                       "[SpriteAsset] cannot load \"" + (directory / "absent.png").string()));

    // A sprite without a picture draws nothing and does not fail.
    DrawnScreen screen;
    Build(screen.root).Add<Sprite>("Empty", {0, 0, 100, 100});
    EXPECT_TRUE(IsColor(screen.Frame().PixelAt(50, 50), 255, 255, 255));
}

TEST(Sprite, TheTextureWindowShiftsThePictureAndWrapsAround) {
    // 20 x 20 in quadrants: red, green on top; blue, yellow below.
    Talvorn::Testing::TemporaryDirectory directory;
    auto asset = SpriteAsset::Load(WritePicture(directory, "quadrants.png", 20, [](cairo_t* cairo) {
        const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        for (int i = 0; i < 4; ++i) {
            cairo_set_source_rgb(cairo, colours[i][0], colours[i][1], colours[i][2]);
            // i % 2 picks the column and i / 2 the row: i = 2 gives (0, 10), the lower left
            // quadrant, in blue.
            cairo_rectangle(cairo, (i % 2) * 10, (i / 2) * 10, 10, 10);
            cairo_fill(cairo);
        }
    }));
    ASSERT_TRUE(asset);
    struct Case {
        Vector2 offset;
        int topLeft[3];     // colour at the drawn picture's first quadrant
        int bottomRight[3]; // and at its last
    };
    // Offsets count in whole pictures, with y downwards. {0.5, 0} starts the window at the green
    // half, and the last quadrant wraps round to blue. {1.5, -0.5} wraps to {0.5, 0.5}, hence the
    // same colours.
    const Case cases[] = {
        {{0.0f, 0.0f}, {255, 0, 0}, {255, 255, 0}},  {{0.5f, 0.0f}, {0, 255, 0}, {0, 0, 255}},
        {{0.0f, 0.5f}, {0, 0, 255}, {0, 255, 0}},    {{0.5f, 0.5f}, {255, 255, 0}, {255, 0, 0}},
        {{1.5f, -0.5f}, {255, 255, 0}, {255, 0, 0}}, // whole pictures make no difference
        {{0.0f, 3.0f}, {255, 0, 0}, {255, 255, 0}},
    };
    DrawnScreen screen;
    auto& sprite = Build(screen.root).Add<Sprite>("Scroll", {100, 100, 200, 200});
    sprite.SetAsset(asset);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        sprite.SetTextureOffset(c.offset);
        // The getter returns the offset as it was set: {1.5, -0.5} comes back unwrapped.
        EXPECT_EQ(sprite.TextureOffset(), c.offset);
        CapturedImage frame = screen.Frame();
        // Each quadrant covers 100 units of the 200-unit sprite, so the probes at 150 and 250 sit
        // in the middle of the first and the last.
        EXPECT_TRUE(IsColor(frame.PixelAt(150, 150), c.topLeft[0], c.topLeft[1], c.topLeft[2], 8));
        EXPECT_TRUE(
            IsColor(frame.PixelAt(250, 250), c.bottomRight[0], c.bottomRight[1], c.bottomRight[2], 8));
        EXPECT_TRUE(IsColor(frame.PixelAt(95, 150), 255, 255, 255)) << "nothing outside the rectangle";
    }
}
