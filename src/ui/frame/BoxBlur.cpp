#include "ui/frame/BoxBlur.h"

#include "ui/frame/ForChunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// ends repeated. Each row is copied into a padded buffer first, so the running sum reads no bounds.
void BlurRows(std::uint8_t* pixels, int width, int firstRow, int endRow, std::size_t rowBytes, int radius) {
    const std::uint32_t scale = (1u << kShift) / static_cast<std::uint32_t>(2 * radius + 1);
    const std::size_t paddedWidth = static_cast<std::size_t>(width + 2 * radius + 1);
    std::vector<std::uint8_t> padded(paddedWidth * 4);
    for (int y = firstRow; y < endRow; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
        for (int i = 0; i < radius; ++i) {
            std::memcpy(&padded[static_cast<std::size_t>(i) * 4], row, 4);
        }
        std::memcpy(&padded[static_cast<std::size_t>(radius) * 4], row, static_cast<std::size_t>(width) * 4);
        for (std::size_t i = static_cast<std::size_t>(radius + width); i < paddedWidth; ++i) {
            std::memcpy(&padded[i * 4], row + static_cast<std::size_t>(width - 1) * 4, 4);
        }
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int i = 0; i < 2 * radius + 1; ++i) {
            const std::uint8_t* p = &padded[static_cast<std::size_t>(i) * 4];
            s0 += p[0];
            s1 += p[1];
            s2 += p[2];
            s3 += p[3];
        }
        const std::uint8_t* leaving = padded.data();
        const std::uint8_t* entering = padded.data() + static_cast<std::size_t>(2 * radius + 1) * 4;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* out = row + static_cast<std::size_t>(x) * 4;
            out[0] = static_cast<std::uint8_t>(Mean(s0, scale));
            out[1] = static_cast<std::uint8_t>(Mean(s1, scale));
            out[2] = static_cast<std::uint8_t>(Mean(s2, scale));
            out[3] = static_cast<std::uint8_t>(Mean(s3, scale));
            s0 += static_cast<std::uint32_t>(entering[0]) - leaving[0];
            s1 += static_cast<std::uint32_t>(entering[1]) - leaving[1];
            s2 += static_cast<std::uint32_t>(entering[2]) - leaving[2];
            s3 += static_cast<std::uint32_t>(entering[3]) - leaving[3];
            entering += 4;
            leaving += 4;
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
    std::vector<std::uint8_t> source(lineBytes * static_cast<std::size_t>(height));
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (int pass = 0; pass < passes; ++pass) {
        Detail::ForChunks(
            height,
            [&](int begin, int end) {
                BlurRows(bytes, width, begin, end, rowBytes, radius);
                // The columns read an untouched copy of the rows.
                for (int y = begin; y < end; ++y) {
                    std::memcpy(&source[lineBytes * static_cast<std::size_t>(y)],
                                bytes + rowBytes * static_cast<std::size_t>(y), lineBytes);
                }
            },
            pixelCount);
        Detail::ForChunks(
            width,
            [&](int begin, int end) {
                BlurColumns(bytes, height, rowBytes, radius, source.data(), lineBytes,
                            static_cast<std::size_t>(begin) * 4, static_cast<std::size_t>(end) * 4);
            },
            pixelCount);
    }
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
