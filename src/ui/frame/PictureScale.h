#pragma once

#include <cstdint>
#include <span>

namespace Talvorn::Ui {

// Resizing pictures in plain code, for the background copies of modal panels. Pixels are 32-bit
// words of four 8-bit channels, every channel treated alike; strides are in pixels.
class PictureScale {
public:
    // Shrinks by a whole factor: each target pixel is the mean of a factor × factor block (blocks
    // cut by the right and bottom edges average what they hold). The target is
    // ceil(width / factor) × ceil(height / factor).
    static void Shrink(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                       int sourceStride, int factor, std::span<std::uint32_t> target, int targetStride);

    // Stretches to a larger size with straight (bilinear) interpolation, pixel centres aligned and the
    // edges repeated: rows first (each source row once), then a blend of two of those rows per output
    // row, which the compiler turns into wide vector code. For a picture that has been blurred,
    // straight interpolation is as smooth as any filter.
    static void Stretch(std::span<const std::uint32_t> source, int sourceWidth, int sourceHeight,
                        int sourceStride, std::span<std::uint32_t> target, int targetWidth, int targetHeight,
                        int targetStride);
};

} // namespace Talvorn::Ui
