#include "ui/frame/BoxBlur.h"

#include "base/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Talvorn::Ui {

namespace {

// Fixed point: a sum times the reciprocal of the window, instead of a division per channel.
constexpr int kShift = 16; // sums stay below 2^16 / scale: 32-bit products, which vectorise

inline std::uint32_t Mean(std::uint32_t sum, std::uint32_t scale) {
    return (sum * scale + (1u << (kShift - 1))) >> kShift;
}

// One box pass along every row: each pixel becomes the mean of the 2r+1 pixels around it, the row's
// ends repeated. Each row is copied into a padded buffer first, so the window reads no bounds; the
// window's sum is built from its 2r+1 shifted copies of the row, loops without a running dependency
// that the compiler turns into vector code (for the small radii used, faster than one running sum).
void BlurRows(std::uint8_t* pixels, int width, int firstRow, int endRow, std::size_t rowBytes, int radius) {
    const std::uint32_t scale = (1u << kShift) / static_cast<std::uint32_t>(2 * radius + 1);
    const std::size_t paddedWidth = static_cast<std::size_t>(width + 2 * radius);
    const std::size_t lineBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> padded(paddedWidth * 4);
    std::vector<std::uint32_t> sums(lineBytes);
    for (int y = firstRow; y < endRow; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
        for (int i = 0; i < radius; ++i) {
            std::memcpy(&padded[static_cast<std::size_t>(i) * 4], row, 4);
            std::memcpy(&padded[static_cast<std::size_t>(radius + width + i) * 4],
                        row + static_cast<std::size_t>(width - 1) * 4, 4);
        }
        std::memcpy(&padded[static_cast<std::size_t>(radius) * 4], row, lineBytes);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int k = 0; k <= 2 * radius; ++k) {
            const std::uint8_t* in = &padded[static_cast<std::size_t>(k) * 4];
            for (std::size_t i = 0; i < lineBytes; ++i) {
                sums[i] += in[i];
            }
        }
        for (std::size_t i = 0; i < lineBytes; ++i) {
            row[i] = static_cast<std::uint8_t>(Mean(sums[i], scale));
        }
    }
}

// The same along every column, a row at a time: one running sum per column and channel, read from an
// untouched copy, so the memory is walked in order.
// Bytes [firstByte, endByte) of every row are done here, so strips of columns can run side by side.
void BlurColumns(std::uint8_t* pixels, int height, std::size_t rowBytes, int radius,
                 const std::uint8_t* source, std::size_t lineBytes, std::size_t firstByte,
                 std::size_t endByte) {
    const std::uint32_t scale = (1u << kShift) / static_cast<std::uint32_t>(2 * radius + 1);
    auto line = [&](int y) {
        return source + lineBytes * static_cast<std::size_t>(std::clamp(y, 0, height - 1));
    };
    std::vector<std::uint32_t> sums(endByte - firstByte, 0);
    for (int y = -radius; y <= radius; ++y) {
        const std::uint8_t* in = line(y) + firstByte;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            sums[i] += in[i];
        }
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pixels + rowBytes * static_cast<std::size_t>(y) + firstByte;
        const std::uint8_t* entering = line(y + radius + 1) + firstByte;
        const std::uint8_t* leaving = line(y - radius) + firstByte;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            out[i] = static_cast<std::uint8_t>(Mean(sums[i], scale));
            sums[i] += static_cast<std::uint32_t>(entering[i]) - leaving[i];
        }
    }
}

} // namespace

void BoxBlur::Apply(std::span<std::uint32_t> pixels, int width, int height, int stride, int radius,
                    int passes) {
    if (width <= 0 || height <= 0 || radius <= 0 || passes <= 0) {
        return;
    }
    if (stride < width ||
        pixels.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("BoxBlur: the pixel span is smaller than the picture");
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels.data());
    const std::size_t rowBytes = static_cast<std::size_t>(stride) * 4;
    const std::size_t lineBytes = static_cast<std::size_t>(width) * 4;
    // The picture is blurred in bands of rows side by side, each with every pass, from an untouched
    // copy of the picture: one hand-over to the workers instead of two per pass. A band blurs a margin
    // of passes × radius rows more on either side, which is as far as the wrong edge at its cut can
    // spread, and keeps only its own rows.
    std::vector<std::uint8_t> original(lineBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(&original[lineBytes * static_cast<std::size_t>(y)],
                    bytes + rowBytes * static_cast<std::size_t>(y), lineBytes);
    }
    const int margin = passes * radius;
    constexpr int kBands = 4;
    const int bands = std::clamp(height / (4 * margin + 1), 1, kBands);
    const std::function<void(std::size_t)> blurBand = [&](std::size_t band) {
        const int begin =
            static_cast<int>(band * static_cast<std::size_t>(height) / static_cast<std::size_t>(bands));
        const int end =
            static_cast<int>((band + 1) * static_cast<std::size_t>(height) / static_cast<std::size_t>(bands));
        const int first = std::max(0, begin - margin);
        const int last = std::min(height, end + margin);
        const int rows = last - first;
        std::vector<std::uint8_t> local(&original[lineBytes * static_cast<std::size_t>(first)],
                                        &original[lineBytes * static_cast<std::size_t>(last - 1)] +
                                            lineBytes);
        std::vector<std::uint8_t> source(local.size());
        for (int pass = 0; pass < passes; ++pass) {
            BlurRows(local.data(), width, 0, rows, lineBytes, radius);
            // The columns read an untouched copy of the rows.
            source = local;
            BlurColumns(local.data(), rows, lineBytes, radius, source.data(), lineBytes, 0, lineBytes);
        }
        for (int y = begin; y < end; ++y) {
            std::memcpy(bytes + rowBytes * static_cast<std::size_t>(y),
                        &local[lineBytes * static_cast<std::size_t>(y - first)], lineBytes);
        }
    };
    Base::WorkerPool::Shared().ParallelFor(static_cast<std::size_t>(bands), blurBand, kBands);
}

void BoxBlur::Darken(std::span<std::uint32_t> pixels, int width, int height, int stride,
                     const Engine::Color& tint) {
    const float strength = std::clamp(tint.a, 0.0f, 1.0f);
    const auto keep = static_cast<std::uint32_t>(std::lround((1.0f - strength) * 256.0f));
    auto channel = [&](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * strength * 255.0f));
    };
    // Cairo's ARGB32: alpha in the top byte, then red, green, blue.
    const std::uint32_t add[3] = {channel(tint.b), channel(tint.g), channel(tint.r)};
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            std::uint32_t out = p & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t value = ((((p >> (8 * c)) & 0xFFu) * keep) >> 8) + add[c];
                out |= std::min<std::uint32_t>(value, 0xFFu) << (8 * c);
            }
            row[x] = out;
        }
    }
}

} // namespace Talvorn::Ui
