#pragma once

// Helpers shared by the two source files of Runtime. Not for use outside the engine.

#include <exception>
#include <string>

namespace Talvorn::Engine::Detail {

// The message of the exception being handled; call only inside a catch block.
inline std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Guards against hooks that keep creating work for the pass that runs them (for example an OnDestroy
// that creates a new root in a scene being torn down).
inline constexpr int kMaxSettlePasses = 16;

} // namespace Talvorn::Engine::Detail
