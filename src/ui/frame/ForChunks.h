#pragma once

#include "base/WorkerPool.h"

#include <algorithm>
#include <cstddef>

namespace Talvorn::Ui::Detail {

// Shares the range [0, count) out in a few chunks between the calling thread and up to three
// workers of the process's pool: the pixel loops of a background copy run over ten-megabyte pictures,
// and a few threads make them a fraction of a frame.
template <class Body> void ForChunks(int count, const Body& body) {
    constexpr unsigned kThreads = 4;
    constexpr std::size_t kChunks = 16;
    if (count <= 0) {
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
