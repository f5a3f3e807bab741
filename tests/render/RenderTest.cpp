/*
 * Builds small trees of screen objects, draws them without a window and checks the resulting
 * pixels, PNG bytes and draw counters. A test adds nodes under the screen's root, draws with
 * Frame(), changes something and draws again; FramesDrawn() and PartialFramesDrawn() tell whether
 * that cost a frame and whether only a part was redrawn. Where redrawing is partial, a Capture()
 * of the root serves as the reference picture, and no pixel may differ from it. The image
 * subclasses further down count their draws and answer the renderer's question whether they cover
 * the canvas, so that skipped drawing can be seen from a test. State carries over between the
 * steps of a test, so their order matters.
 */
#include "base/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawnIcon.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/TextLabel.h"
#include "render/RenderTestSupport.h"
#include "support/TemporaryDirectory.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace Talvorn::Base;
using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;

namespace {

constexpr Color kRed = Color::Hex(0xFF0000);
constexpr Color kBlack = Color::Hex(0x000000);

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::vector<std::uint8_t>& bytes) {
    // PNG numbers are big-endian, so the first byte is the highest: 00 00 04 38 gives 4 * 256 + 56
    // = 1080.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
    };
    // The width starts at byte 16, after the 8-byte signature and the 4-byte length and 4-byte
    // type of the header chunk, and the height follows at 20. Bytes up to index 23 are read
    // without a check, so a caller must pass at least 24.
    return {be32(16), be32(20)};
}

} // namespace

TEST(Capture, WritesAPngOfTheTargetSize) {
    DrawnScreen screen(1080, 2340);
    auto& card = Build(screen.root).Add<Image>("Card", {100, 100, 880, 400});
    card.SetColor(Color::Hex(0x2563EB));
    CapturedImage frame = screen.Frame();
    ASSERT_EQ(frame.Width(), 1080);
    ASSERT_EQ(frame.Height(), 2340);

    Talvorn::Testing::TemporaryDirectory directory;
    auto path = directory / "frame.png";
    ASSERT_TRUE(frame.WritePng(path.string()));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fatal rather than an expectation, because the signature comparison and PngSize below index
    // into these bytes.
    ASSERT_GT(bytes.size(), 24u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    EXPECT_EQ(PngSize(bytes), (std::pair{1080, 2340}));
    // The file must hold exactly what EncodePng returns, so encoding the same picture twice has to
    // give identical bytes.
    EXPECT_EQ(bytes, frame.EncodePng());

    // A subtree alone, at the renderer's size, without the rest of the screen.
    auto& other = Build(screen.root).Add<Image>("Other", {0, 0, 50, 50});
    other.SetColor(kRed);
    // The card keeps its place on the canvas when captured alone: it spans 100 to 980 by 100 to
    // 500, so (500, 300) is blue. The point (10, 10) lies in the red "Other" node and would be red
    // if siblings were drawn too.
    CapturedImage alone = screen.renderer.Capture(card);
    EXPECT_EQ(PngSize(alone.EncodePng()), (std::pair{1080, 2340}));
    EXPECT_TRUE(IsColor(alone.PixelAt(10, 10), 255, 255, 255));
    EXPECT_TRUE(IsColor(alone.PixelAt(500, 300), 0x25, 0x63, 0xEB));

    // 216 by 468 is 1080 by 2340 divided by five, which puts the card at 20 to 196 by 20 to 100.
    // The probe at (2, 2) would fall on "Other", scaled to 10 pixels, if the sibling were drawn,
    // so black there also shows that it is left out.
    CapturedImage thumbnail = Renderer::CaptureTree(card, 216, 468, kBlack);
    EXPECT_EQ(PngSize(thumbnail.EncodePng()), (std::pair{216, 468}));
    EXPECT_TRUE(IsColor(thumbnail.PixelAt(2, 2), 0, 0, 0)) << "its own background";
    EXPECT_TRUE(IsColor(thumbnail.PixelAt(100, 60), 0x25, 0x63, 0xEB)) << "the card, at a fifth of the size";

    // The capture must be in place before the failing write, or the error it logs would not be
    // caught. The folder does not exist and WritePng is expected to return false rather than
    // create it.
    ScopedLogCapture capture;
    EXPECT_FALSE(frame.WritePng((directory / "missing-folder" / "x.png").string()));
    EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error, "[CapturedImage] cannot write"));
}

namespace {

// The picture Cairo reads back from PNG bytes.
CapturedImage DecodePng(const std::vector<std::uint8_t>& bytes) {
    // Read position for the callback below. It refers to the caller's bytes without copying them,
    // which is enough because Cairo finishes reading before the create call returns.
    struct Reader {
        const std::vector<std::uint8_t>& bytes;
        std::size_t at = 0;
    } reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* in = static_cast<Reader*>(closure);
            // Compares with what is left instead of adding to the position. Since the position
            // moves only after this check, it never passes the end and the unsigned subtraction
            // cannot wrap: with 10 bytes, 6 of them read, a request for 8 is refused because 4 <
            // 8.
            if (in->bytes.size() - in->at < length) {
                return CAIRO_STATUS_READ_ERROR;
            }
            std::copy_n(in->bytes.begin() + static_cast<std::ptrdiff_t>(in->at), length, data);
            in->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    // The surface is released right after this, so the picture must not depend on the caller's
    // reference to it.
    CapturedImage image = CapturedImage::FromSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

} // namespace

// Both encoders' output goes through the same decoder, so differences in compression or row
// filters do not matter, only the pixels that come back. Comparing the PNG bytes themselves would
// fail for files that are equally correct.
TEST(Capture, PngFilesShowTheSamePixelsAsCairosOwnWriter) {
    // Every alpha with every colour value at some pixel, premultiplied as Cairo keeps them; and the
    // same picture made opaque (written without alpha).
    for (const bool opaque : {false, true}) {
        // With alpha taken from the row modulo 256, the 300 rows run through 0 to 255 and then
        // start again at 0, while the 256 columns run through the red values upwards and the green
        // values downwards.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 300);
        const int stride = cairo_image_surface_get_stride(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 256; ++x) {
                const unsigned a = opaque ? 255u : static_cast<unsigned>(y % 256);
                // Integer division rounds down, so a value of 200 at alpha 128 becomes 25600 / 255
                // = 100. The result never exceeds the alpha, which premultiplied pixels require.
                const auto premultiplied = [&](unsigned value) { return value * a / 255; };
                // ARGB32 is one 32-bit number per pixel in the machine's own byte order, with
                // alpha on top. Composing the number and copying it whole keeps this right on
                // either byte order.
                const std::uint32_t argb = a << 24 | premultiplied(static_cast<unsigned>(x)) << 16 |
                                           premultiplied(255u - static_cast<unsigned>(x)) << 8 |
                                           premultiplied(static_cast<unsigned>((x * 7 + y) % 256));
                std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &argb, 4);
            }
        }
        // The pixels were written behind Cairo's back; it must be told before it reads the surface
        // again, or it may use what it had cached.
        cairo_surface_mark_dirty(surface);
        std::vector<std::uint8_t> cairoBytes;
        cairo_surface_write_to_png_stream(
            surface,
            [](void* closure, const unsigned char* bytes, unsigned int length) {
                auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
                out->insert(out->end(), bytes, bytes + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &cairoBytes);
        const CapturedImage picture = CapturedImage::FromSurface(surface);
        cairo_surface_destroy(surface);

        const CapturedImage ours = DecodePng(picture.EncodePng());
        // Stops here if decoding did not give a picture of the expected width, since the
        // comparisons below would then say nothing about the pixels.
        ASSERT_EQ(ours.Width(), 256) << "opaque " << opaque;
        EXPECT_EQ(ours.CountDifferentPixels(DecodePng(cairoBytes)), 0) << "opaque " << opaque;
        EXPECT_TRUE(ours == DecodePng(cairoBytes)) << "opaque " << opaque;
    }
}

// The canvas is 1080 units wide, so at 540 pixels the box from 200 to 300 units lands on columns
// 100 to 150 and rows 50 to 100. The white probes at 95 and 155 sit five pixels to either side;
// without scaling, (125, 75) would miss the box.
TEST(Capture, PixelsFollowTheTargetScale) {
    DrawnScreen screen(540, 270); // half a pixel per unit
    auto& box = Build(screen.root).Add<Image>("Box", {200, 100, 100, 100});
    box.SetColor(kBlack);
    CapturedImage frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(125, 75), 0, 0, 0));
    EXPECT_TRUE(IsColor(frame.PixelAt(95, 75), 255, 255, 255));
    EXPECT_TRUE(IsColor(frame.PixelAt(155, 75), 255, 255, 255));
}

TEST(Draw, MaskClipsChildrenToItsRoundedRectangle) {
    DrawnScreen screen;
    auto& mask = Build(screen.root).Add<Mask>("Mask", {100, 100, 200, 200});
    mask.SetCornerRadius(50);
    // Reaches 100 units beyond the mask on every side, covering 0 to 400 of the canvas. The white
    // probes below therefore all lie inside this image, and only the clip can keep them white.
    auto& content = Build(mask).Add<Image>("Content", {-100, -100, 400, 400});
    content.SetColor(kRed);
    CapturedImage frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(200, 200), 255, 0, 0));
    EXPECT_TRUE(IsColor(frame.PixelAt(150, 110), 255, 0, 0));
    EXPECT_TRUE(IsColor(frame.PixelAt(50, 50), 255, 255, 255)) << "outside the mask";
    EXPECT_TRUE(IsColor(frame.PixelAt(320, 200), 255, 255, 255)) << "outside the mask";
    // The corner's arc is centred on (150, 150) with radius 50; this point is about 66 units away
    // from that centre, outside the arc though inside the mask's box.
    EXPECT_TRUE(IsColor(frame.PixelAt(103, 103), 255, 255, 255)) << "cut off by the rounded corner";

    // The clip ends with the mask's subtree: a later sibling draws freely.
    auto& after = Build(screen.root).Add<Image>("After", {0, 0, 60, 60});
    after.SetColor(kBlack);
    frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(30, 30), 0, 0, 0));
}

TEST(Draw, GroupAlphaFadesTheComposedSubtreeOnce) {
    DrawnScreen screen;
    auto& group = Build(screen.root).Add<CanvasGroup>("Group", {0, 0, 1080, 540});
    group.SetAlpha(0.5f);
    auto& a = Build(group).Add<Image>("A", {100, 100, 200, 200});
    auto& b = Build(group).Add<Image>("B", {200, 100, 200, 200});
    a.SetColor(kBlack);
    b.SetColor(kBlack);
    CapturedImage frame = screen.Frame();
    // Black at half opacity over white, the same where the two overlap: composed, then faded.
    EXPECT_TRUE(IsColor(frame.PixelAt(150, 200), 128, 128, 128, 2));
    // The two images overlap from 200 to 300. Fading each image by itself would leave a quarter of
    // the white here, about 64, instead of 128. The last argument is the tolerance for rounding.
    EXPECT_TRUE(IsColor(frame.PixelAt(250, 200), 128, 128, 128, 2));
    EXPECT_TRUE(IsColor(frame.PixelAt(50, 50), 255, 255, 255));

    // Going to 0 and then to 1 on the same tree shows that a group which painted nothing comes
    // back in full.
    group.SetAlpha(0.0f);
    frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(250, 200), 255, 255, 255));
    group.SetAlpha(1.0f);
    frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(250, 200), 0, 0, 0));
}

TEST(Draw, ShapesFillStrokeAndCastShadows) {
    DrawnScreen screen;
    auto& circle = Build(screen.root).Add<Image>("Circle", {100, 100, 200, 200});
    circle.SetShape(Image::Shape::Circle);
    circle.SetColor(kRed);
    auto& card = Build(screen.root).Add<Image>("Card", {400, 100, 300, 200});
    card.SetCornerRadius(32);
    card.SetColor(Color::White());
    card.SetStroke(kBlack, 10);
    // Half-black, moved down by 20 with a blur of 20. Before blurring, the shadow spans rows 120
    // to 320 against the card's 100 to 300, so (550, 310) is in the shadow but off the card, and
    // (550, 360) is 40 below the shadow's own edge.
    card.SetShadow({kBlack.WithAlpha(0.5f), {0, 20}, 20});
    CapturedImage frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(200, 200), 255, 0, 0));
    EXPECT_TRUE(IsColor(frame.PixelAt(110, 110), 255, 255, 255)) << "outside the circle, inside its box";
    EXPECT_TRUE(IsColor(frame.PixelAt(550, 104), 0, 0, 0)) << "stroke inside the edge";
    EXPECT_TRUE(IsColor(frame.PixelAt(550, 200), 255, 255, 255)) << "fill";
    EXPECT_TRUE(IsColor(frame.PixelAt(550, 95), 255, 255, 255)) << "nothing above: the shadow falls down";
    CapturedImage::Pixel shadow = frame.PixelAt(550, 310);
    // Only an upper bound, since the exact grey depends on how the blur falls off.
    EXPECT_LT(shadow.r, 230) << "shadow below the card";
    EXPECT_TRUE(IsColor(frame.PixelAt(550, 360), 255, 255, 255)) << "the shadow fades out";
}

TEST(Draw, NothingIsRedrawnWhenNothingChanged) {
    DrawnScreen screen;
    auto& a = Build(screen.root).Add<Image>("A", {0, 0, 100, 100});
    auto& b = Build(screen.root).Add<Image>("B", {50, 0, 100, 100});
    a.SetColor(kRed);
    b.SetColor(kBlack);
    screen.Frame();
    ASSERT_EQ(screen.renderer.FramesDrawn(), 1u);
    Talvorn::Testing::TickFrames(screen.runtime, 5);
    EXPECT_EQ(screen.renderer.FramesDrawn(), 1u);

    // The changes run in list order on the same tree and build on one another: A is hidden before
    // it is shown again, and B is recoloured before it is destroyed, after which nothing may touch
    // it.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"colour", [&] { b.SetColor(kRed); }},
        {"position through layout", [&] { a.Layout().localPosition.x = 10; }},
        {"hidden", [&] { a.SetActive(false); }},
        {"shown again", [&] { a.SetActive(true); }},
        {"sibling order", [&] { a.SetAsLastSibling(); }},
        {"added",
         [&] {
             Build(screen.root).Add<Image>("C", {0, 200, 10, 10});
         }},
        {"destroyed", [&] { ScreenObject::Destroy(b); }},
        {"background", [&] { screen.renderer.SetBackground(kBlack); }},
    };
    for (const Change& change : changes) {
        std::uint64_t before = screen.renderer.FramesDrawn();
        change.make();
        // The first tick must draw exactly one frame for the change and the second none. This
        // catches both a change that goes unnoticed and one that keeps the screen dirty.
        screen.runtime.Tick();
        EXPECT_EQ(screen.renderer.FramesDrawn(), before + 1) << change.what;
        screen.runtime.Tick();
        EXPECT_EQ(screen.renderer.FramesDrawn(), before + 1) << change.what << ", then still";
    }
    CapturedImage frame = screen.renderer.Capture();
    EXPECT_TRUE(IsColor(frame.PixelAt(500, 500), 0, 0, 0)) << "the new background";
    EXPECT_TRUE(IsColor(frame.PixelAt(80, 50), 255, 0, 0)) << "A on top, moved";
}

TEST(Draw, CachedShapesFollowColourSizeAndSubPixelMoves) {
    DrawnScreen screen(540, 270); // half a pixel per unit: unit moves are half-pixel moves
    auto& pill = Build(screen.root).Add<Image>("Pill", {100, 100, 200, 100});
    pill.SetCornerRadius(50);
    pill.SetColor(kRed);
    CapturedImage frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(100, 75), 255, 0, 0));

    pill.SetColor(kBlack);
    frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(100, 75), 0, 0, 0)) << "a new colour replaces the kept picture";

    // Moves only the right edge, from 300 to 500 units. Column 230 was outside the old pill, which
    // ended at pixel 150, so a picture kept at the old size would leave it white.
    pill.Layout().offsetMax.x += 200; // 400 wide: reaches x = 500 units, 250 pixels
    frame = screen.Frame();
    EXPECT_TRUE(IsColor(frame.PixelAt(230, 75), 0, 0, 0));

    // Moving by one unit (half a pixel) shifts the anti-aliased edge rather than snapping to pixels.
    CapturedImage::Pixel edgeBefore = frame.PixelAt(50, 75);
    // The pill's left tip is at 100 units, the start of pixel column 50. Half a pixel to the right
    // uncovers about half of that column, more white shows through the black, and its red value
    // rises. Snapping to whole pixels would leave it the same or turn it fully white.
    pill.Layout().localPosition.x = 1;
    frame = screen.Frame();
    CapturedImage::Pixel edgeAfter = frame.PixelAt(50, 75);
    EXPECT_GT(edgeAfter.r, edgeBefore.r) << "the left edge moved right by half a pixel";
    EXPECT_TRUE(IsColor(frame.PixelAt(230, 75), 0, 0, 0));
}

TEST(Draw, RedrawingOnlyTheChangedAreaGivesTheSamePictureAsAFullRedraw) {
    // At 1080 pixels a unit is one pixel; at 720 it is two thirds of one, so edges fall between
    // pixels and the redrawn area has to take in the partly covered ones.
    for (auto [width, height] : {std::pair{1080, 540}, std::pair{720, 360}}) {
        SCOPED_TRACE(width);
        DrawnScreen screen(width, height);
        auto& card = Build(screen.root).Add<Image>("Card", {40, 40, 500, 300});
        card.SetCornerRadius(32);
        card.SetShadow({kBlack.WithAlpha(0.3f), {0, 8}, 16});
        auto& label = Build(card).Add<TextLabel>("Title", {20, 20, 200, 60});
        label.SetText("Early");
        label.SetWrap(false);
        auto& dot = Build(card).Add<Image>("Dot", {300, 100, 60.5f, 60.5f});
        dot.SetShape(Image::Shape::Circle);
        dot.SetColor(kRed);
        auto& mask = Build(screen.root).Add<Mask>("Mask", {600, 40, 200, 200});
        auto& clipped = Build(mask).Add<Image>("Clipped", {150, 150, 200, 200});
        clipped.SetColor(Color::Hex(0x0E9F8E));
        auto& icon = Build(screen.root).Add<DrawnIcon>("Icon", {850, 40, 96, 96});
        icon.SetPath([](cairo_t* cairo) {
            cairo_move_to(cairo, 10, 24);
            cairo_line_to(cairo, 38, 24);
            cairo_stroke(cairo);
        });
        icon.SetColor(kBlack);
        auto& group = Build(screen.root).Add<CanvasGroup>("Group", {600, 300, 400, 200});
        auto& faded = Build(group).Add<Image>("Faded", {0, 0, 200, 100});
        faded.SetColor(kBlack);
        screen.Frame();

        struct Change {
            const char* what;
            std::function<void()> make;
            // Whether the frame after this change must count as a partial one.
            bool partial;
        };
        const std::vector<Change> changes = {
            {"longer text overflowing its box", [&] { label.SetText("Early shift, then a long handover"); },
             true},
            {"shorter text again", [&] { label.SetText("Late"); }, true},
            {"colour", [&] { dot.SetColor(Color::Hex(0x2563EB)); }, true},
            {"moved by a fraction of a pixel",
             [&] {
                 dot.Layout().localPosition = {0.3f, -0.7f};
             },
             true},
            {"moved across another node",
             [&] {
                 dot.Layout().localPosition = {-250, 0};
             },
             true},
            {"inside a mask",
             [&] {
                 clipped.Layout().localPosition = {-60, -60};
             },
             true},
            {"icon picture",
             [&] {
                 icon.SetPath([](cairo_t* cairo) {
                     // The end angle of 6.3 is just over a full turn of about 6.283 radians, so
                     // the circle closes.
                     cairo_arc(cairo, 24, 24, 14, 0, 6.3);
                     cairo_stroke(cairo);
                 });
             },
             true},
            {"shadow",
             [&] {
                 card.SetShadow({kBlack.WithAlpha(0.5f), {0, 20}, 30});
             },
             true},
            // A fade redraws what the group's subtree paints, not the whole canvas.
            {"group opacity", [&] { group.SetAlpha(0.5f); }, true},
            {"inside a faded group", [&] { faded.SetColor(kRed); }, true},
        };
        // Changes pile up on one tree, so each step starts from the picture the earlier ones left.
        // An area worked out too small leaves stale pixels, which then differ from the capture of
        // the whole tree.
        for (const Change& change : changes) {
            std::uint64_t partialBefore = screen.renderer.PartialFramesDrawn();
            change.make();
            CapturedImage frame = screen.Frame();
            // The counter is compared with its value just before the change, so a full redraw
            // where a partial one is expected fails even when the picture is right.
            EXPECT_EQ(screen.renderer.PartialFramesDrawn() - partialBefore, change.partial ? 1u : 0u)
                << change.what;
            EXPECT_EQ(frame.CountDifferentPixels(screen.renderer.Capture(screen.root)), 0) << change.what;
        }
    }
}

TEST(Draw, NodesThatComeAndGoAreRedrawnInTheirAreaAlone) {
    DrawnScreen screen(1080, 540);
    auto& card = Build(screen.root).Add<Image>("Card", {40, 40, 500, 300});
    card.SetCornerRadius(32);
    card.SetShadow({kBlack.WithAlpha(0.3f), {0, 8}, 16});
    auto& first = Build(card).Add<Image>("First", {20, 20, 100, 40});
    first.SetColor(kRed);
    auto& second = Build(card).Add<Image>("Second", {20, 80, 100, 40});
    second.SetColor(kBlack);
    auto& mask = Build(screen.root).Add<Mask>("Mask", {600, 40, 200, 200});
    Build(mask).Add<Image>("Clipped", {150, 150, 200, 200}).SetColor(Color::Hex(0x0E9F8E));
    // Spans -3000 to -1000 and still ends at -500 after the later move by 500, so it never touches
    // the canvas.
    auto& offCanvas = Build(screen.root).Add<Image>("OffCanvas", {-3000, 0, 2000, 2000});
    offCanvas.SetColor(kBlack);
    screen.Frame();

    // Set by the first change and destroyed by a later one, so those two must keep their order and
    // nothing after the removal may use it.
    Image* added = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
        // False for the two changes here that are expected to redraw everything: a new sibling
        // order and a new mask.
        bool partial;
    };
    const std::vector<Change> changes = {
        {"a node added",
         [&] {
             added = &Build(card).Add<Image>("Added", {200, 20, 120, 60});
             added->SetColor(Color::Hex(0x2563EB));
         },
         true},
        {"a node inside a mask added",
         [&] {
             Build(mask).Add<Image>("Inside", {0, 0, 50, 50}).SetColor(kRed);
         },
         true},
        {"a node hidden", [&] { first.SetActive(false); }, true},
        {"a node shown again", [&] { first.SetActive(true); }, true},
        {"a node removed and another changed",
         [&] {
             ScreenObject::Destroy(*added);
             second.SetColor(kRed);
         },
         true},
        {"nodes reordered", [&] { second.SetAsFirstSibling(); }, false},
        // Out of view, a change costs nothing: only the part on the canvas is redrawn.
        {"a node far off the canvas moved with one on it",
         [&] {
             offCanvas.Layout().localPosition.x += 500;
             first.SetColor(Color::Hex(0x0E9F8E));
         },
         true},
        {"a mask added",
         [&] {
             Build(card).Add<Mask>("NewMask", {300, 200, 50, 50});
         },
         false},
    };
    for (const Change& change : changes) {
        const std::uint64_t partialBefore = screen.renderer.PartialFramesDrawn();
        change.make();
        CapturedImage frame = screen.Frame();
        EXPECT_EQ(screen.renderer.PartialFramesDrawn() - partialBefore, change.partial ? 1u : 0u)
            << change.what;
        EXPECT_EQ(frame.CountDifferentPixels(screen.renderer.Capture(screen.root)), 0) << change.what;
    }
}

namespace {

// An image that counts how often it draws.
class CountedImage : public Image {
public:
    int draws = 0;
    void Draw(DrawContext& context) override {
        ++draws;
        Image::Draw(context);
    }
};

// A canvas-sized opaque image that says it covers the canvas while `covers` is set, and keeps what the
// renderer told it.
class CoveringImage : public CountedImage {
public:
    // Set by the test and not derived from the colour, so a translucent image can claim to cover
    // as well; a later test relies on that.
    bool covers = true;
    CoverQuery lastQuery{};
    int queries = 0;
    bool CoversCanvasOpaquely(const CoverQuery& query) override {
        lastQuery = query;
        // Counts the times the renderer asks, whatever the answer, while lastQuery keeps only the
        // latest question.
        ++queries;
        return covers;
    }
};

constexpr Color kBlue = Color::Hex(0x2563EB);
constexpr Color kGreen = Color::Hex(0x16A34A);

} // namespace

TEST(Draw, WhatACoveringNodeHidesIsNotDrawnAndWhatLiesAboveItIs) {
    DrawnScreen screen;
    auto& under = Build(screen.root).Add<CountedImage>("Under", {100, 100, 200, 200});
    under.SetColor(kRed);
    auto& holder = Build(screen.root).Add<CountedImage>("Holder", {0, 0, 1080, 540});
    holder.SetColor(kRed);
    // A child of the holder, and a parent draws before its children, so both the holder's own red
    // and "Under" end up beneath this image. "AfterInHolder" and "Above" come later in drawing
    // order and stay visible.
    auto& cover = Build(holder).Add<CoveringImage>("Cover", {0, 0, 1080, 540});
    cover.SetColor(kBlack);
    auto& sibling = Build(holder).Add<CountedImage>("AfterInHolder", {400, 100, 100, 100});
    sibling.SetColor(kGreen);
    auto& above = Build(screen.root).Add<CountedImage>("Above", {600, 100, 100, 100});
    above.SetColor(kBlue);

    CapturedImage frame = screen.Frame();
    EXPECT_EQ(under.draws, 0);
    EXPECT_EQ(holder.draws, 0) << "an ancestor's own picture lies under the cover too";
    EXPECT_EQ(cover.draws, 1);
    EXPECT_EQ(sibling.draws, 1);
    EXPECT_EQ(above.draws, 1);
    EXPECT_TRUE(IsColor(frame.PixelAt(150, 150), 0, 0, 0));
    EXPECT_TRUE(IsColor(frame.PixelAt(450, 150), 0x16, 0xA3, 0x4A));
    EXPECT_TRUE(IsColor(frame.PixelAt(650, 150), 0x25, 0x63, 0xEB));

    // A change under the cover redraws its area, still without drawing what is covered; the picture is
    // that of a full redraw.
    under.SetColor(kGreen);
    frame = screen.Frame();
    EXPECT_EQ(under.draws, 0);
    EXPECT_EQ(cover.draws, 2);
    EXPECT_EQ(frame.CountDifferentPixels(screen.renderer.Capture(screen.root)), 0);

    // Once it stops covering, everything is drawn again.
    under.draws = 0;
    // The counts start again from zero because the capture above draws the tree too and may have
    // raised them.
    holder.draws = 0;
    cover.covers = false;
    // The flag is a plain field that the renderer cannot see changing; the new colour is what
    // brings about another frame, in which it asks again.
    cover.SetColor(kBlack.WithAlpha(0.5f));
    frame = screen.Frame();
    EXPECT_EQ(under.draws, 1);
    EXPECT_EQ(holder.draws, 1);
    EXPECT_TRUE(IsColor(frame.PixelAt(150, 150), 0x80, 0, 0, 2)) << "the red holder under half black";
}

TEST(Draw, ACoverInsideAFadedGroupOrAMaskDoesNotHideWhatIsBehind) {
    struct Case {
        const char* what;
        bool mask;
        float alpha;
        bool hidden;
    };
    // Only the fully opaque group lets the cover hide what is behind. At half alpha "Under" shows
    // through the group, and a mask counts as something in between even when, as here, it spans
    // the whole canvas without rounded corners.
    for (const Case& c : {Case{"opaque group", false, 1.0f, true}, Case{"faded group", false, 0.5f, false},
                          Case{"mask", true, 1.0f, false}}) {
        SCOPED_TRACE(c.what);
        DrawnScreen screen;
        auto& under = Build(screen.root).Add<CountedImage>("Under", {100, 100, 200, 200});
        under.SetColor(kRed);
        ScreenObject* parent = nullptr;
        if (c.mask) {
            parent = &Build(screen.root).Add<Mask>("Mask", {0, 0, 1080, 540});
        } else {
            auto& group = Build(screen.root).Add<CanvasGroup>("Group", {0, 0, 1080, 540});
            group.SetAlpha(c.alpha);
            parent = &group;
        }
        auto& cover = Build(*parent).Add<CoveringImage>("Cover", {0, 0, 1080, 540});
        cover.SetColor(kBlack);
        CapturedImage frame = screen.Frame();
        // Both counts are read before the capture below, so that nothing it draws or asks can
        // enter them.
        EXPECT_EQ(under.draws, c.hidden ? 0 : 1);
        EXPECT_EQ(cover.queries, c.hidden ? 1 : 0) << "only a node with nothing in between is asked";
        EXPECT_EQ(frame.CountDifferentPixels(screen.renderer.Capture(screen.root)), 0);
    }
}

TEST(Draw, ACoverLearnsWhetherWhatLiesBeforeItChangedAndIsStillOnTheTarget) {
    DrawnScreen screen;
    auto& under = Build(screen.root).Add<Image>("Under", {100, 100, 200, 200});
    under.SetColor(kRed);
    screen.Frame();

    // New, over a screen drawn just before with nothing else: the target holds what it covers.
    auto& cover = Build(screen.root).Add<CoveringImage>("Cover", {0, 0, 1080, 540});
    cover.SetColor(kBlack);
    auto& above = Build(screen.root).Add<Image>("Above", {600, 100, 100, 100});
    screen.Frame();
    EXPECT_TRUE(cover.lastQuery.behindUnchanged);
    EXPECT_TRUE(cover.lastQuery.behindOnTarget);
    EXPECT_EQ(cover.lastQuery.pixelWidth, 1080);
    EXPECT_EQ(cover.lastQuery.pixelHeight, 540);

    // Drawn last frame with a node over it: unchanged, but the target shows more than what it covers.
    above.SetColor(kBlue);
    screen.Frame();
    EXPECT_TRUE(cover.lastQuery.behindUnchanged);
    EXPECT_FALSE(cover.lastQuery.behindOnTarget);

    // Moves a node before the cover in drawing order, unlike the previous step, which changed one
    // after it.
    under.Layout().localPosition = {10, 0};
    screen.Frame();
    EXPECT_FALSE(cover.lastQuery.behindUnchanged);

    screen.renderer.SetBackground(kGreen);
    screen.Frame();
    EXPECT_FALSE(cover.lastQuery.behindUnchanged) << "a new background is a change behind";
    // The query carries the number of the frame being drawn, which the counter has reached once
    // that frame is done.
    EXPECT_EQ(cover.lastQuery.frame, screen.renderer.FramesDrawn());
    // One question for each of the four frames drawn since the cover was added.
    EXPECT_EQ(cover.queries, 4);
}

namespace {

// A cover that reads, as it draws, what the target holds at one pixel (as a copy of the screen reads
// the pixels behind it).
class ReadingCover : public CoveringImage {
public:
    int probeX = 0;
    int probeY = 0;
    std::uint32_t seen = 0;
    // Reads before the base class draws, so the value is what lies behind the cover and not the
    // cover itself. The target must be an image surface with 32-bit pixels, and the probe must lie
    // inside it.
    void Draw(DrawContext& context) override {
        cairo_surface_t* target = cairo_get_target(context.cairo);
        // Cairo may hold back drawing; flushing finishes it, so the memory read next is up to
        // date.
        cairo_surface_flush(target);
        const unsigned char* row =
            cairo_image_surface_get_data(target) + probeY * cairo_image_surface_get_stride(target);
        // Rows are found by the stride in bytes, and only then is the row indexed as 32-bit
        // pixels. The mask drops the top byte, leaving red, green and blue to compare with a plain
        // hex colour.
        seen = reinterpret_cast<const std::uint32_t*>(row)[probeX] & 0xFFFFFFu;
        CoveringImage::Draw(context);
    }
};

} // namespace

TEST(Draw, ACoverThatReadsTheTargetFindsWhatChangedBeforeItInTheSameFrameDrawn) {
    DrawnScreen screen;
    auto& under = Build(screen.root).Add<CountedImage>("Under", {100, 100, 200, 200});
    under.SetColor(kRed);
    Build(screen.root).Add<Image>("Other", {600, 100, 200, 200}).SetColor(kBlue);
    screen.Frame();
    // The baseline taken after the first frame, so that the check further down counts only the
    // draws of the frame in which the cover arrives.
    const int drawsBefore = under.draws;

    // In one frame a node behind changes and the cover arrives.
    under.SetColor(kGreen);
    auto& cover = Build(screen.root).Add<ReadingCover>("Cover", {0, 0, 1080, 540});
    // It still reports that it covers the canvas, as the flag stays true, while its half alpha
    // lets the final picture show what was beneath it.
    cover.SetColor(kBlack.WithAlpha(0.5f));
    cover.probeX = 150;
    cover.probeY = 150;
    Build(screen.root).Add<Image>("Above", {400, 400, 50, 50});
    CapturedImage frame = screen.Frame();
    EXPECT_TRUE(cover.lastQuery.behindOnTarget);
    EXPECT_FALSE(cover.lastQuery.behindUnchanged);
    EXPECT_EQ(cover.seen, 0x16A34Au) << "the changed node was drawn before the cover read it";
    EXPECT_EQ(under.draws, drawsBefore + 1) << "and only once";
    // The cover here is translucent, which shows what the target held: the blue node was left as it
    // was, not drawn again, and is still there.
    EXPECT_TRUE(IsColor(frame.PixelAt(700, 200), 0x12, 0x32, 0x75, 2));
    // Half of the new green 16 A3 4A, give or take rounding; the old red would have left about 80
    // 00 00.
    EXPECT_TRUE(IsColor(frame.PixelAt(150, 150), 0x0B, 0x52, 0x25, 2));
}
