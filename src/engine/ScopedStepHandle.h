#pragma once

#include "engine/StepHandle.h"

#include <utility>

namespace Talvorn::Engine {

// Owns a started step the way a unique_ptr owns memory: the step is stopped when the ScopedStepHandle
// goes away. Useful when a step starts work on another object and that work must not outlive it.
class ScopedStepHandle {
public:
    ScopedStepHandle() = default;
    explicit ScopedStepHandle(StepHandle handle) : m_Handle(std::move(handle)) {}
    ScopedStepHandle(ScopedStepHandle&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    ScopedStepHandle& operator=(ScopedStepHandle&& other) noexcept {
        if (this != &other) {
            m_Handle.Stop();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ScopedStepHandle(const ScopedStepHandle&) = delete;
    ScopedStepHandle& operator=(const ScopedStepHandle&) = delete;
    ~ScopedStepHandle() { m_Handle.Stop(); }

    const StepHandle& Handle() const { return m_Handle; }
    // Gives up ownership: the step keeps running.
    StepHandle Release() { return std::exchange(m_Handle, {}); }

private:
    StepHandle m_Handle;
};

} // namespace Talvorn::Engine
