/*
 * Hands out random bytes from a 4096-byte buffer that each thread keeps for itself, so no lock is
 * taken. Fill copies from that buffer and has it refilled as a whole once it is used up. A refill
 * asks getrandom first and turns to /dev/urandom for whatever is still missing; when both fail it
 * throws.
 */
#include "base/SecureRandom.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/random.h>
#include <unistd.h>

namespace Talvorn::Base {

namespace {

bool FillFromUrandom(std::uint8_t* out, std::size_t size) {
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == size;
}

void FillFromKernel(std::uint8_t* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::getrandom(out + done, size - done, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Only the tail that getrandom did not deliver is asked for; the bytes before `done`
            // stay as they are.
            if (FillFromUrandom(out + done, size - done)) {
                return;
            }
            throw std::runtime_error(std::string("SecureRandom: no random source: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

struct Pool {
    std::array<std::uint8_t, 4096> bytes{};
    std::size_t next = sizeof(bytes); // empty until first use
};

} // namespace

void SecureRandom::Fill(std::span<std::uint8_t> out) {
    thread_local Pool pool;
    std::size_t done = 0;
    while (done < out.size()) {
        if (pool.next == pool.bytes.size()) {
            FillFromKernel(pool.bytes.data(), pool.bytes.size());
            // Set only after the refill succeeded: when it throws, `next` stays at 4096 and the
            // following call refills again instead of using a half-filled buffer.
            pool.next = 0;
        }
        // With `next` at 4090 and 16 bytes wanted, the first round takes 6; the second refills and
        // takes 10.
        const std::size_t take = std::min(out.size() - done, pool.bytes.size() - pool.next);
        // Bytes handed out once are wiped so that they never reach a second caller. Most requests are a few
        // bytes (identifiers), for which a plain loop beats two library calls.
        std::uint8_t* source = pool.bytes.data() + pool.next;
        for (std::size_t i = 0; i < take; ++i) {
            out[done + i] = source[i];
            source[i] = 0;
        }
        pool.next += take;
        done += take;
    }
}

} // namespace Talvorn::Base
