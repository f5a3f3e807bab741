#pragma once

#include "engine/Step.h"
#include "engine/StepStatus.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

namespace Talvorn::Engine {

namespace Detail {
class StepScheduler;
class StepTask;

// The part of a started step that outlives it, shared by the scheduler and every handle.
struct StepState {
    std::uint64_t id = 0;
    StepStatus status = StepStatus::Running;
    std::string error;                  // the exception's message when Failed
    StepScheduler* scheduler = nullptr; // null once the runtime is gone
    StepTask* task = nullptr;           // valid while Running
};
} // namespace Detail

// A cheap, copyable handle to a started step. It never keeps the step alive: the step still ends
// when its owner is destroyed. A default handle refers to no step and reads as not running.
//
// Inside another step, `co_await handle` waits until that step has ended (for whatever reason) and
// yields its StepStatus; the waiting step continues in the same frame phase in which the awaited one
// ended, or in the next phase when it was ended from outside the steps' phases (Stop() in an Update,
// or its owner's destruction).
class StepHandle {
public:
    StepHandle() = default;

    bool IsRunning() const { return m_State && m_State->status == StepStatus::Running; }
    // Status of the step; a default handle reads Finished.
    StepStatus Status() const { return m_State ? m_State->status : StepStatus::Finished; }
    // The message of the exception that ended a Failed step; empty otherwise.
    const std::string& Error() const;
    // Ends the step: it never runs again and its frame is freed (at once, or, when the step stops
    // itself while running, as soon as it next waits). Stopping an ended step does nothing.
    void Stop() const;

    friend bool operator==(const StepHandle& a, const StepHandle& b) { return a.m_State == b.m_State; }

    struct Awaiter {
        std::shared_ptr<Detail::StepState> awaited;
        bool await_ready() const noexcept { return !awaited || awaited->status != StepStatus::Running; }
        void await_suspend(Step::Handle waiting) const;
        StepStatus await_resume() const noexcept { return awaited ? awaited->status : StepStatus::Finished; }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{m_State}; }

private:
    friend class Detail::StepScheduler;
    explicit StepHandle(std::shared_ptr<Detail::StepState> state) : m_State(std::move(state)) {}
    std::shared_ptr<Detail::StepState> m_State;
};

} // namespace Talvorn::Engine
