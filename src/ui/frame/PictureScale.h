#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Talvorn::Ui {

// Resizing pictures in plain code, for the background copies of modal panels. Pixels are 32-bit
// words of four 8-bit channels, every channel treated alike; strides are in pixels.
class PictureScale {
public:
    // Shrinks by a whole factor: each target pixel is the mean of a factor × factor block (blocks
    // cut by the right and bottom edges average what they hold). The target is
    // ceil(width / factor) × ceil(height / factor).
    // With `copy`, the source is copied there as well (same size, `copyStride` apart), in the same
    // pass: the rows are read once for both.
    static void Shrink(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                       int sourceStride, int factor, std::span<std::uint32_t> target, int targetStride,
                       std::span<std::uint32_t> copy = {}, int copyStride = 0);

    // Stretches to a larger size with straight (bilinear) interpolation, pixel centres aligned and the
    // edges repeated: rows first (each source row once), then a blend of two of those rows per output
    // row, which the compiler turns into wide vector code. For a picture that has been blurred,
    // straight interpolation is as smooth as any filter.
    static void Stretch(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                        int sourceStride, std::span<std::uint32_t> target, int targetWidth, int targetHeight,
                        int targetStride);

    // Stretch in two halves, for a picture that is stretched again in every frame, one part at a time.
    // StretchRows: every source row stretched to targetWidth (sourceHeight rows of targetWidth pixels).
    static std::vector<std::uint32_t> StretchRows(std::span<const std::uint32_t> source, int sourceWidth,
                                                  int sourceHeight, int sourceStride, int targetWidth);

    // How StretchLines puts its pixels down.
    struct Mix {
        // Null: the stretched pixel is written. Else it is laid over what `under` holds at the same
        // place (`under` may be the output itself): under × (256 − amount) + stretched × amount, / 256.
        const std::uint32_t* under = nullptr;
        int underStride = 0;
        std::uint32_t amount = 256;
        // When set, what `under` held is copied here first (same place, `keepStride` apart).
        std::uint32_t* keep = nullptr;
        int keepStride = 0;
    };
    // The columns [left, right) of the rows [top, bottom) of the picture stretched to targetHeight
    // rows, from StretchRows' rows (of `width` pixels): out[0] is the pixel (left, top), rows
    // `outStride` apart. Every channel is treated alike: rows of an opaque picture give opaque pixels.
    static void StretchLines(std::span<const std::uint32_t> rows, int sourceHeight, int width,
                             int targetHeight, int left, int top, int right, int bottom, std::uint32_t* out,
                             int outStride, const Mix& mix);
};

} // namespace Talvorn::Ui
