/*
 * Lets the holder of a started step read its error, stop it or wait for it from another step, all
 * through the shared state, which may outlive the step.
 */
#include "engine/StepHandle.h"

#include "engine/StepScheduler.h"

#include <stdexcept>

namespace Talvorn::Engine {

const std::string& StepHandle::Error() const {
    // Static, because the returned reference must stay valid after the call.
    static const std::string empty;
    return m_State ? m_State->error : empty;
}

void StepHandle::Stop() const {
    if (m_State && m_State->status == StepStatus::Running && m_State->scheduler && m_State->task) {
        m_State->scheduler->Stop(*m_State->task);
    }
}

void StepHandle::Awaiter::await_suspend(Step::Handle waiting) const {
    Detail::StepTask* task = waiting.promise().Task();
    if (awaited->task == task) {
        // Thrown from await_suspend, this resumes the step with the exception.
        throw std::logic_error("a step cannot wait for its own end");
    }
    task->WaitStep(waiting, awaited);
}

} // namespace Talvorn::Engine
