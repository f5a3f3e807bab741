#include "base/SecureRandom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

using Talvorn::Base::SecureRandom;

namespace {

// Eight bytes as one number, to compare draws.
std::uint64_t Draw8() {
    std::array<std::uint8_t, 8> bytes{};
    SecureRandom::Fill(bytes);
    std::uint64_t value = 0;
    for (std::uint8_t b : bytes) {
        value = value << 8 | b;
    }
    return value;
}

} // namespace

TEST(SecureRandom, NoByteIsHandedOutTwice) {
    // Thousands of short draws run through several refills of the per-thread buffer; a byte handed out
    // twice (a refill that does not move on, a stale buffer) shows as a repeated draw.
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 5000; ++i) {
        EXPECT_TRUE(seen.insert(Draw8()).second) << "draw " << i;
    }
    // Odd sizes straddle the refills instead of meeting them at a block end.
    std::vector<std::uint8_t> previous;
    for (int i = 0; i < 700; ++i) {
        std::vector<std::uint8_t> bytes(13);
        SecureRandom::Fill(bytes);
        EXPECT_NE(bytes, previous);
        previous = std::move(bytes);
    }
}

TEST(SecureRandom, LargeFillsAreSpreadOverEveryByteValue) {
    // Larger than the buffer, so that it is filled in several blocks in one call. 1 MiB gives each byte
    // value 4096 hits on average; a block that stayed zero or a copy from the wiped side would pile up on 0.
    std::vector<std::uint8_t> bytes(1 << 20);
    SecureRandom::Fill(bytes);
    std::array<int, 256> counts{};
    for (std::uint8_t b : bytes) {
        ++counts[b];
    }
    const auto [least, most] = std::minmax_element(counts.begin(), counts.end());
    EXPECT_GT(*least, 3500);
    EXPECT_LT(*most, 4700);

    std::vector<std::uint8_t> none;
    SecureRandom::Fill(none); // nothing asked, nothing drawn
}

TEST(SecureRandom, ThreadsDrawDifferentBytes) {
    std::array<std::vector<std::uint64_t>, 4> draws;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < draws.size(); ++t) {
        threads.emplace_back([&draws, t] {
            for (int i = 0; i < 1000; ++i) {
                draws[t].push_back(Draw8());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::uint64_t> all;
    for (const auto& perThread : draws) {
        all.insert(perThread.begin(), perThread.end());
    }
    EXPECT_EQ(all.size(), 4000u);
}
