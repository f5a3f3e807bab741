/*
 * Each wait finds the step's task through its promise and hands it the step's handle; the task
 * then decides when to resume it.
 */
#include "engine/Awaitables.h"

#include "engine/StepScheduler.h"

#include <stdexcept>

namespace Talvorn::Engine {

void NextFrame::await_suspend(Step::Handle step) const {
    step.promise().Task()->WaitNextFrame(step);
}

void EndOfFrame::await_suspend(Step::Handle step) const {
    step.promise().Task()->WaitEndOfFrame(step);
}

void Seconds::await_suspend(Step::Handle step) const {
    step.promise().Task()->WaitSeconds(step, seconds);
}

Until::Until(std::function<bool()> predicate) : predicate(std::move(predicate)) {
    if (!this->predicate) {
        throw std::invalid_argument("Until needs a predicate");
    }
}

void Until::await_suspend(Step::Handle step) {
    // await_ready has already made its call, so the predicate can move into the task.
    step.promise().Task()->WaitUntil(step, std::move(predicate));
}

} // namespace Talvorn::Engine
