#include "engine/Step.h"

#include "engine/StepStatus.h"

namespace Talvorn::Engine {

std::string_view StepStatusName(StepStatus status) {
    switch (status) {
    case StepStatus::Running:
        return "Running";
    case StepStatus::Finished:
        return "Finished";
    case StepStatus::Stopped:
        return "Stopped";
    case StepStatus::Failed:
        return "Failed";
    }
    return "?";
}

std::coroutine_handle<> Step::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    // An awaited step hands control straight back to the step awaiting it; a started (outermost) step
    // returns to the scheduler, which notices that it is done.
    if (auto continuation = finished.promise().m_Continuation) {
        return continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Step::Awaiter::await_suspend(Handle outer) const noexcept {
    inner.promise().m_Continuation = outer;
    inner.promise().m_Task = outer.promise().m_Task;
    return inner;
}

void Step::Awaiter::await_resume() const {
    if (inner && inner.promise().m_Exception) {
        std::rethrow_exception(inner.promise().m_Exception);
    }
}

Step& Step::operator=(Step&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Step::~Step() {
    // Destroying a suspended frame runs the destructors of its locals, including any inner Step it is
    // awaiting, so a whole chain of nested steps goes away at once.
    if (m_Handle) {
        m_Handle.destroy();
    }
}

} // namespace Talvorn::Engine
