#pragma once

#include "base/WorkerPool.h"

#include <algorithm>
#include <cstddef>

namespace Talvorn::Ui::Detail {

// Shares the range [0, count) out in a few chunks between the calling thread and up to three
// workers of the process's pool: the pixel loops of a background copy run over ten-megabyte pictures,
// and a few threads make them a fraction of a frame. Told how many pixels the whole range touches, a
// small job (the shrunk picture's blur, a thin band) runs on the calling thread alone: waking the
// workers would cost more than the loop.
template <class Body>
void ForChunks(int count, const Body& body, std::size_t pixels = static_cast<std::size_t>(-1)) {
    constexpr unsigned kThreads = 4;
    constexpr std::size_t kChunks = 16;
    constexpr std::size_t kInlinePixels = 256 * 1024;
    if (count <= 0) {
        return;
    }
    if (pixels < kInlinePixels) {
        body(0, count);
        return;
    }
    const std::size_t chunks = std::min<std::size_t>(kChunks, static_cast<std::size_t>(count));
    Base::WorkerPool::Shared().ParallelFor(
        chunks,
        [&](std::size_t chunk) {
            const int begin = static_cast<int>(chunk * static_cast<std::size_t>(count) / chunks);
            const int end = static_cast<int>((chunk + 1) * static_cast<std::size_t>(count) / chunks);
            body(begin, end);
        },
        kThreads);
}

} // namespace Talvorn::Ui::Detail
