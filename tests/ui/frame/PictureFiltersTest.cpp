/*
 * Checks the picture filters on small arrays of 32-bit pixels: box blur, darkening, shrinking by
 * blocks and smooth stretching. Expected values are worked out by hand, taken from a slow
 * reference blur, or taken from a second route through the same filter that must agree pixel for
 * pixel. Several pictures have a stride wider than their width, so that a write into the padding
 * is noticed.
 */
#include "ui/frame/BoxBlur.h"
#include "ui/frame/PictureScale.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

// Cairo's ARGB32 word.
constexpr std::uint32_t Pixel(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Nothing is masked, so each channel must stay within 0 to 255 or it spills into the one above
    // it.
    return (a << 24) | (r << 16) | (g << 8) | b;
}
int Red(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16) & 0xFF);
}

TEST(BoxBlur, KeepsAFlatPictureAndItsEdgesAndSpreadsAHardEdgeSmoothly) {
    constexpr int width = 40;
    constexpr int height = 30;
    constexpr int stride = 48; // rows with padding, which must stay untouched
    // The padding gets the same colour as the picture, so one loop can check the whole buffer.
    std::vector<std::uint32_t> flat(stride * height, Pixel(255, 200, 100, 50));
    BoxBlur::Apply(flat, width, height, stride, 4, 3);
    for (std::uint32_t pixel : flat) {
        ASSERT_EQ(pixel, Pixel(255, 200, 100, 50)) << "the edges repeat: no darkening at the border";
    }

    // Black left half, white right half.
    std::vector<std::uint32_t> edge(stride * height, 0u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            edge[y * stride + x] = x < width / 2 ? Pixel(255, 0, 0, 0) : Pixel(255, 255, 255, 255);
        }
    }
    // Three passes of radius 2 reach 6 pixels, so with the edge at 20 only columns 14 to 25 change
    // and both ends of the row keep pure black and white.
    BoxBlur::Apply(edge, width, height, stride, 2, 3);
    const std::uint32_t* row = &edge[10 * stride];
    EXPECT_EQ(Red(row[0]), 0);
    EXPECT_EQ(Red(row[width - 1]), 255);
    for (int x = 1; x < width; ++x) {
        EXPECT_GE(Red(row[x]), Red(row[x - 1])) << "a monotonic ramp at x " << x;
        // An unblurred edge would jump by 255; three passes of five pixels bring the largest step
        // down to about 39.
        EXPECT_LE(Red(row[x]) - Red(row[x - 1]), 60) << "no step left at x " << x;
    }
    EXPECT_NEAR(Red(row[width / 2 - 1]) + Red(row[width / 2]), 255, 2) << "symmetric around the edge";
    EXPECT_EQ(edge[10 * stride + width], 0u) << "padding untouched";
}

// A plain box blur, channel by channel, rounded as BoxBlur rounds.
std::vector<std::uint32_t> ReferenceBlur(std::vector<std::uint32_t> pixels, int width, int height, int radius,
                                         int passes) {
    // Fixed-point division by the window size. For radius 2 it is 13107, and adding 32768 before
    // the shift rounds to nearest: five pixels of 255 sum to 1275 and come back as 255, not 254.
    const std::uint32_t scale = 65536u / static_cast<std::uint32_t>(2 * radius + 1);
    auto channel = [](std::uint32_t pixel, int c) { return (pixel >> (8 * c)) & 0xFFu; };
    auto box = [&](const std::vector<std::uint32_t>& in, bool rows) {
        std::vector<std::uint32_t> out(in.size(), 0u);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    std::uint32_t sum = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        // Clamping repeats the border pixel: at x 0 with radius 2 the columns read
                        // are 0, 0, 0, 1, 2. The divisor can then stay the same everywhere.
                        const int sx = rows ? std::clamp(x + k, 0, width - 1) : x;
                        const int sy = rows ? y : std::clamp(y + k, 0, height - 1);
                        sum += channel(in[sy * width + sx], c);
                    }
                    // The output starts at zero and each channel fills its own byte, so OR is
                    // enough to put the pixel together.
                    out[y * width + x] |= ((sum * scale + 32768u) >> 16) << (8 * c);
                }
            }
        }
        return out;
    };
    for (int pass = 0; pass < passes; ++pass) {
        // Rows first, then columns. Both steps round to whole bytes, so another order could differ
        // by one in places and break the exact comparison.
        pixels = box(box(pixels, true), false);
    }
    return pixels;
}

TEST(BoxBlur, GivesThePlainBoxBlurOnAPictureTallEnoughToBeBlurredInBands) {
    constexpr int width = 23;
    constexpr int height = 301;
    std::vector<std::uint32_t> pixels(width * height);
    std::uint32_t state = 12345;
    for (std::uint32_t& pixel : pixels) {
        // A fixed seed gives the same noise in every run, and unsigned overflow wraps by
        // definition. Alpha is noise as well, so all four channels are tested.
        state = state * 1664525u + 1013904223u;
        pixel = state;
    }
    // Has to be computed first, because Apply blurs the pixels in place.
    const std::vector<std::uint32_t> expected = ReferenceBlur(pixels, width, height, 2, 3);
    BoxBlur::Apply(pixels, width, height, width, 2, 3);
    int different = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Counts the differences, so a broken blur gives one failure instead of thousands.
        different += pixels[i] == expected[i] ? 0 : 1;
    }
    EXPECT_EQ(different, 0);
}

TEST(BoxBlur, DarkenLaysTheDimOverEveryPixel) {
    std::vector<std::uint32_t> pixels = {Pixel(255, 255, 255, 255), Pixel(255, 0, 0, 0),
                                         Pixel(255, 200, 0, 100)};
    // Black at 0.4 leaves 0.6 of each colour, 255 to 153, 200 to 120 and 100 to 60, while alpha
    // stays 255.
    BoxBlur::Darken(pixels, 3, 1, 3, Engine::Color::Black().WithAlpha(0.4f));
    EXPECT_EQ(pixels[0], Pixel(255, 153, 153, 153));
    EXPECT_EQ(pixels[1], Pixel(255, 0, 0, 0));
    EXPECT_EQ(pixels[2], Pixel(255, 120, 0, 60));
}

TEST(PictureScale, ShrinkAveragesBlocksAndTheCutBlocksAtTheEdges) {
    // 5 × 2 pixels in blocks of 2: [0, 2] [4, 6] [8] on each row pair.
    std::vector<std::uint32_t> source;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            source.push_back(Pixel(255, static_cast<std::uint32_t>(2 * x), 0, 0));
        }
    }
    std::vector<std::uint32_t> target(3, 0u);
    // The last block is one column wide and must be divided by the pixels it really has: two of
    // value 8 give 8, where dividing by four would give 4.
    PictureScale::Shrink(source, 5, 2, 5, 2, target, 3);
    EXPECT_EQ(Red(target[0]), 1);
    EXPECT_EQ(Red(target[1]), 5);
    EXPECT_EQ(Red(target[2]), 8);
    EXPECT_EQ(target[2] >> 24, 255u);
}

TEST(PictureScale, StretchInterpolatesBetweenPixelCentresAndRepeatsTheEdges) {
    const std::vector<std::uint32_t> source = {Pixel(255, 0, 0, 0), Pixel(255, 200, 0, 0)};
    std::vector<std::uint32_t> target(8 * 3, 0u);
    PictureScale::Stretch(source, 2, 1, 2, target, 8, 3, 8);
    // Centres of the two source pixels fall at target 1.5 and 5.5.
    EXPECT_EQ(Red(target[0]), 0);
    EXPECT_EQ(Red(target[1]), 0);
    EXPECT_EQ(Red(target[7]), 200);
    EXPECT_EQ(Red(target[6]), 200);
    // Between the two centres red rises by 200 over 4 pixels, 50 for each: at x 3 it is 1.5 * 50 =
    // 75.
    for (int x = 2; x < 6; ++x) {
        EXPECT_NEAR(Red(target[x]), (x - 1.5) * 50.0, 1.0) << x;
    }
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(target[2 * 8 + x], target[x]) << "every row alike";
    }
}

TEST(PictureScale, StretchLinesGivesStretchsPixelsForAnyPartAndMixesThemOverAnother) {
    // 3 × 2 source to 9 × 7, with channels that differ everywhere.
    std::vector<std::uint32_t> source;
    for (std::uint32_t i = 0; i < 6; ++i) {
        source.push_back(Pixel(255, 40 * i, 200 - 30 * i, 7 * i));
    }
    std::vector<std::uint32_t> whole(9 * 7, 0u);
    PictureScale::Stretch(source, 3, 2, 3, whole, 9, 7, 9);
    // Does the horizontal half of the stretch alone: the 2 source rows, each widened to 9 pixels.
    // StretchLines then does the vertical half for whatever part is wanted.
    const std::vector<std::uint32_t> rows = PictureScale::StretchRows(source, 3, 2, 3, 9);
    ASSERT_EQ(rows.size(), 9u * 2u);

    // Columns 2..6 of rows 1..5, into a buffer of its own.
    std::vector<std::uint32_t> part(5 * 5, 0u);
    // The right and bottom bounds, 7 and 6, are exclusive, which gives 5 by 5 pixels. The empty
    // mix writes them unmixed.
    PictureScale::StretchLines(rows, 2, 9, 7, 2, 1, 7, 6, part.data(), 5, {});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(part[y * 5 + x], whole[(y + 1) * 9 + x + 2]) << x << ", " << y;
        }
    }

    // Mixed at a quarter over a flat picture, which is kept aside first.
    std::vector<std::uint32_t> under(5 * 5, Pixel(255, 200, 200, 200));
    std::vector<std::uint32_t> kept(5 * 5, 0u);
    // The weight counts in 256ths, so 64 is a quarter. The picture beneath is also the target, so
    // its old pixels have to be read before they are overwritten.
    PictureScale::Mix mix{under.data(), 5, 64, kept.data(), 5};
    PictureScale::StretchLines(rows, 2, 9, 7, 2, 1, 7, 6, under.data(), 5, mix);
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(kept[i], Pixel(255, 200, 200, 200));
        // Three parts of the old 200 and one part of the stretched pixel: a red of 100 would give
        // 175.
        EXPECT_NEAR(Red(under[i]), (200 * 3 + Red(part[i])) / 4.0, 1.0) << i;
        EXPECT_EQ(under[i] >> 24, 255u);
    }
}

TEST(PictureScale, ShrinkCanCopyTheSourceInTheSamePass) {
    std::vector<std::uint32_t> source;
    for (std::uint32_t i = 0; i < 6 * 4; ++i) {
        source.push_back(Pixel(255, i, 2 * i, 3 * i));
    }
    std::vector<std::uint32_t> small(3 * 2, 0u);
    std::vector<std::uint32_t> copy(8 * 4, 0u); // with padding, left alone
    PictureScale::Shrink(source, 6, 4, 6, 2, small, 3, copy, 8);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(copy[y * 8 + x], x < 6 ? source[y * 6 + x] : 0u) << x << ", " << y;
        }
    }
    // The first block holds reds 0, 1, 6 and 7, which average 3.5. The 2 added is half the
    // divisor, so the expected value rounds up to 4.
    EXPECT_EQ(Red(small[0]), (0 + 1 + 6 + 7 + 2) / 4);
}

} // namespace
} // namespace Talvorn::Ui
