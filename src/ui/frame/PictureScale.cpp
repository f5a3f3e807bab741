/*
 * Resizes pictures of four 8-bit channels per pixel, with strides counted in pixels. Shrink
 * averages whole blocks of source pixels, while Stretch blends neighbouring pixels, first along
 * the rows and then between them. StretchRows is the first of these passes on its own; its result
 * can be fed to StretchLines, which does the second pass for just a rectangle of the target and
 * can mix it over another picture. Taps works out the source positions for both passes, and the
 * rows are worked on in ranges through Detail::ForChunks.
 */
#include "ui/frame/PictureScale.h"

#include "ui/frame/ForChunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Talvorn::Ui {

namespace {

// Where output position i (of `to`) falls in the source (of `from`): the two source indices and the
// weight of the second, in 1/256.
struct Tap {
    int first = 0;
    int second = 0;
    // Runs from 0 to 256 inclusive, since a fraction just below 1 rounds up to 256; the blends
    // then take the second pixel alone.
    std::uint32_t weight = 0;
};

// Both sizes must be positive, which the callers check first. Each output pixel reads at most two
// source pixels, so a strong reduction passes over some: from 8 to 2, output 0 falls at 1.5 and
// blends pixels 1 and 2, leaving out 0 and 3.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // Pixel centres are matched, not left edges, and the clamp holds the ends inside the
        // source. From 4 to 8 the step is 0.5: output 0 falls at -0.25 and is held at 0, output 1
        // falls at 0.25 (pixels 0 and 1, weight 64), and output 7 is held at 3.
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
        const int first = static_cast<int>(std::floor(at));
        // At the last source pixel there is no next one, so the second index repeats the first
        // instead of running past the row.
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1),
                                             static_cast<std::uint32_t>(std::lround((at - first) * 256.0))};
    }
    return taps;
}

// a × (256 − w) + b × w, over 256, for the four channels of two pixels at once: the even and the odd
// channels each in two 16-bit lanes of a 32-bit word (255 × 256 + 128 fits in 16 bits).
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    // The added 128 in each lane rounds to nearest: 10 and 20 at weight 64 give 1920 + 1280 + 128
    // = 3328, over 256 is 13. The mask on return clears the upper lane's fraction, which the shift
    // leaves between the two channels.
    const std::uint32_t even = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8;
    const std::uint32_t odd =
        (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) >> 8;
    return (even & 0x00FF00FFu) | ((odd & 0x00FF00FFu) << 8);
}

// The loops of StretchLines, one per way of putting the pixels down, over the bytes of the pixels
// with 16-bit arithmetic and pointers the compiler may take as apart, so that it turns them into wide
// vector code (x × (256 − w) + y × w + 128 stays below 2^16). Rounded like Blend.
inline std::uint8_t Mean(std::uint8_t x, std::uint8_t y, std::uint16_t keep, std::uint16_t weight) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(x * keep) +
                                                                static_cast<std::uint16_t>(y * weight) +
                                                                128u) >>
                                     8);
}

void WriteLine(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint16_t weight,
               std::uint8_t* __restrict out, std::size_t bytes) {
    const auto keep = static_cast<std::uint16_t>(256u - weight);
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = Mean(a[i], b[i], keep, weight);
    }
}

// Stretches as WriteLine does, then lays the result over `under`: amount 0 leaves `under` as it
// was, 256 replaces it. Here `out` must not overlap `under`, because both are declared __restrict.
void MixLine(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint16_t weight,
             const std::uint8_t* __restrict under, std::uint8_t* __restrict out, std::size_t bytes,
             std::uint16_t amount) {
    const auto keep = static_cast<std::uint16_t>(256u - weight);
    const auto stay = static_cast<std::uint16_t>(256u - amount);
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = Mean(under[i], Mean(a[i], b[i], keep, weight), stay, amount);
    }
}

// The case where the picture underneath is the output itself. It has a single pointer for both,
// which keeps the __restrict promise true; each byte is read before it is overwritten.
void MixLineInPlace(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint16_t weight,
                    std::uint8_t* __restrict out, std::size_t bytes, std::uint16_t amount) {
    const auto keep = static_cast<std::uint16_t>(256u - weight);
    const auto stay = static_cast<std::uint16_t>(256u - amount);
    for (std::size_t i = 0; i < bytes; ++i) {
        out[i] = Mean(out[i], Mean(a[i], b[i], keep, weight), stay, amount);
    }
}

// The four channels all get the same arithmetic, so their byte order within the pixel does not
// matter.
const std::uint8_t* Bytes(const std::uint32_t* pixels) {
    return reinterpret_cast<const std::uint8_t*>(pixels);
}
std::uint8_t* Bytes(std::uint32_t* pixels) {
    return reinterpret_cast<std::uint8_t*>(pixels);
}

// Counts a full stride for the last row too, so a span that ends right after the last visible
// pixel of a padded picture is refused.
void RequireSize(std::span<const std::uint32_t> pixels, int stride, int height) {
    if (pixels.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("PictureScale: a pixel span is smaller than its picture");
    }
}

} // namespace

void PictureScale::Shrink(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                          int sourceStride, int factor, std::span<std::uint32_t> target, int targetStride,
                          std::span<std::uint32_t> copy, int copyStride) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || factor <= 0) {
        return;
    }
    // Rounded up, so leftover pixels get a block of their own: width 10 with factor 4 gives 3
    // columns, the last averaging only 2 source columns.
    const int targetWidth = (sourceWidth + factor - 1) / factor;
    const int targetHeight = (sourceHeight + factor - 1) / factor;
    RequireSize(source, sourceStride, sourceHeight);
    RequireSize(target, targetStride, targetHeight);
    // An empty span means no copy is wanted; otherwise it receives the source at full size, row by
    // row, in the same pass.
    const bool copying = !copy.empty();
    if (copying) {
        RequireSize(copy, copyStride, sourceHeight);
    }
    const std::size_t lineBytes = static_cast<std::size_t>(sourceWidth) * 4;
    Detail::ForChunks(targetHeight, [&](int begin, int end) {
        // Sums of one band of `factor` source rows, per source column and channel; then the columns
        // of each block are added up. A division becomes a multiplication by the reciprocal.
        std::vector<std::uint32_t> band(lineBytes);
        for (int ty = begin; ty < end; ++ty) {
            const int firstRow = ty * factor;
            const int rows = std::min(factor, sourceHeight - firstRow);
            // The band is reused for each target row of the range, so the last row's sums must go
            // first.
            std::fill(band.begin(), band.end(), 0u);
            for (int r = 0; r < rows; ++r) {
                const auto* in = reinterpret_cast<const std::uint8_t*>(
                    source.data() +
                    static_cast<std::size_t>(firstRow + r) * static_cast<std::size_t>(sourceStride));
                for (std::size_t i = 0; i < lineBytes; ++i) {
                    band[i] += in[i];
                }
                if (copying) {
                    std::memcpy(copy.data() + static_cast<std::size_t>(firstRow + r) *
                                                  static_cast<std::size_t>(copyStride),
                                in, lineBytes);
                }
            }
            auto* out = reinterpret_cast<std::uint8_t*>(
                target.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(targetStride));
            for (int tx = 0; tx < targetWidth; ++tx) {
                const int firstColumn = tx * factor;
                const int columns = std::min(factor, sourceWidth - firstColumn);
                const auto count = static_cast<std::uint32_t>(rows * columns);
                // Fixed point with 20 fraction bits, and half a unit added below for rounding. A
                // full 4 by 4 block has count 16 and reciprocal 65536; a sum of 1600 comes out as
                // 100. The product fits in 32 bits because the sum is at most 255 times the count.
                const std::uint32_t reciprocal = (1u << 20) / count;
                const std::uint32_t* block = &band[static_cast<std::size_t>(firstColumn) * 4];
                std::uint32_t sum[4] = {0, 0, 0, 0};
                for (int k = 0; k < columns; ++k) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += block[k * 4 + c];
                    }
                }
                for (int c = 0; c < 4; ++c) {
                    out[static_cast<std::size_t>(tx) * 4 + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>(
                            std::min<std::uint32_t>((sum[c] * reciprocal + (1u << 19)) >> 20, 255u));
                }
            }
        }
    });
}

void PictureScale::Stretch(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                           int sourceStride, std::span<std::uint32_t> target, int targetWidth,
                           int targetHeight, int targetStride) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        return;
    }
    RequireSize(source, sourceStride, sourceHeight);
    RequireSize(target, targetStride, targetHeight);
    // Pass 1: every source row stretched to the target's width.
    const auto width = static_cast<std::size_t>(targetWidth);
    // Holds all source rows at the target's width, so its size is targetWidth times sourceHeight
    // pixels, without padding between rows.
    const std::vector<std::uint32_t> rows =
        StretchRows(source, sourceWidth, sourceHeight, sourceStride, targetWidth);
    // Pass 2: each target row a blend of the two stretched rows around it.
    const std::vector<Tap> lines = Taps(sourceHeight, targetHeight);
    // The work captures `rows` and `lines` by reference, so ForChunks has to finish all ranges
    // before it returns.
    Detail::ForChunks(targetHeight, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const Tap& tap = lines[static_cast<std::size_t>(y)];
            const std::uint32_t* a = &rows[width * static_cast<std::size_t>(tap.first)];
            const std::uint32_t* b = &rows[width * static_cast<std::size_t>(tap.second)];
            std::uint32_t* out =
                target.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(targetStride);
            for (std::size_t x = 0; x < width; ++x) {
                out[x] = Blend(a[x], b[x], tap.weight);
            }
        }
    });
}

std::vector<std::uint32_t> PictureScale::StretchRows(std::span<const std::uint32_t> source, int sourceWidth,
                                                     int sourceHeight, int sourceStride, int targetWidth) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0) {
        return {};
    }
    RequireSize(source, sourceStride, sourceHeight);
    // The horizontal positions are the same for each row, so they are worked out once and only
    // read by the ranges.
    const std::vector<Tap> columns = Taps(sourceWidth, targetWidth);
    const auto width = static_cast<std::size_t>(targetWidth);
    std::vector<std::uint32_t> rows(width * static_cast<std::size_t>(sourceHeight));
    Detail::ForChunks(
        sourceHeight,
        [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                const std::uint32_t* in =
                    source.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceStride);
                std::uint32_t* out = &rows[width * static_cast<std::size_t>(y)];
                for (std::size_t x = 0; x < width; ++x) {
                    const Tap& tap = columns[x];
                    out[x] = Blend(in[tap.first], in[tap.second], tap.weight);
                }
            }
        },
        rows.size());
    return rows;
}

void PictureScale::StretchLines(std::span<const std::uint32_t> rows, int sourceHeight, int width,
                                int targetHeight, int left, int top, int right, int bottom,
                                std::uint32_t* out, int outStride, const Mix& mix) {
    // The rectangle is cut to the target before anything is addressed, and `out`, `under` and
    // `keep` point at the corner of the cut rectangle: with top -5, target row 0 goes to the first
    // line of `out`.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, targetHeight);
    if (sourceHeight <= 0 || left >= right || top >= bottom) {
        return;
    }
    RequireSize(rows, width, sourceHeight);
    // Worked out for the full target height, not the rectangle's, so a part drawn alone gets the
    // same pixels as it would within the whole.
    const std::vector<Tap> lines = Taps(sourceHeight, targetHeight);
    const auto columns = static_cast<std::size_t>(right - left);
    const std::size_t bytes = columns * 4;
    // Capped at 256, as a larger amount would make 256 - amount wrap round in 16 bits.
    const auto amount = static_cast<std::uint16_t>(std::min<std::uint32_t>(mix.amount, 256u));
    // The offset is signed, so a negative stride steps upwards through memory.
    auto at = [](auto* base, int stride, int y) { return base + static_cast<std::ptrdiff_t>(y) * stride; };
    Detail::ForChunks(
        bottom - top,
        [&](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const Tap& tap = lines[static_cast<std::size_t>(top + i)];
                const std::uint32_t* a =
                    &rows[static_cast<std::size_t>(width) * static_cast<std::size_t>(tap.first) +
                          static_cast<std::size_t>(left)];
                const std::uint32_t* b =
                    &rows[static_cast<std::size_t>(width) * static_cast<std::size_t>(tap.second) +
                          static_cast<std::size_t>(left)];
                std::uint32_t* line = at(out, outStride, i);
                const auto weight = static_cast<std::uint16_t>(tap.weight);
                // With nothing underneath the stretched line is written as it is; the amount and
                // `keep` play no part.
                if (mix.under == nullptr) {
                    WriteLine(Bytes(a), Bytes(b), weight, Bytes(line), bytes);
                    continue;
                }
                const std::uint32_t* under = at(mix.under, mix.underStride, i);
                // Must come before the mixing: when `under` is the output itself, the next step
                // overwrites the pixels being saved.
                if (mix.keep != nullptr) {
                    std::memcpy(at(mix.keep, mix.keepStride, i), under, bytes);
                }
                if (under == line) {
                    MixLineInPlace(Bytes(a), Bytes(b), weight, Bytes(line), bytes, amount);
                } else {
                    MixLine(Bytes(a), Bytes(b), weight, Bytes(under), Bytes(line), bytes, amount);
                }
            }
        },
        columns * static_cast<std::size_t>(bottom - top));
}

} // namespace Talvorn::Ui
