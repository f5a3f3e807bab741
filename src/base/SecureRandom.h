#pragma once

// Random bytes from the kernel's cryptographically secure generator (getrandom(2), /dev/urandom as a
// fallback). Bytes are fetched in blocks and handed out from a per-thread buffer, so that making many short
// identifiers (one per repeat occurrence) does not cost a system call each. Throws std::runtime_error when
// the kernel gives no random bytes at all: identifiers must never fall back to a predictable source.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Talvorn::Base {

class SecureRandom {
public:
    static void Fill(std::span<std::uint8_t> out);
};

} // namespace Talvorn::Base
