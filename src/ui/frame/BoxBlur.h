#pragma once

#include "engine/render/Color.h"

#include <cstdint>
#include <span>

namespace Talvorn::Ui {

// A soft blur of a small picture in place: box blurs along rows, then along columns, run a few times
// (three passes are close to a Gaussian of sigma = sqrt(passes × ((2r+1)² − 1) / 12)). A pass
// along the columns costs the same for any radius (a running sum); along the rows it adds up the
// 2r+1 shifted rows in vector code, which for the small radii used is faster. Edges repeat their outermost
// pixel, so the picture does not darken towards its border.
//
// Pixels are 32-bit words of four 8-bit channels (any order, premultiplied or not: every channel is
// treated alike); `stride` is in pixels.
class BoxBlur {
public:
    static void Apply(std::span<std::uint32_t> pixels, int width, int height, int stride, int radius,
                      int passes);

    // Lays `tint` (not premultiplied, with its alpha as strength) over every pixel of an opaque
    // picture in Cairo's ARGB32 layout.
    static void Darken(std::span<std::uint32_t> pixels, int width, int height, int stride,
                       const Engine::Color& tint);
};

} // namespace Talvorn::Ui
