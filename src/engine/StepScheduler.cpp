/*
 * Drives started coroutines: BeginFrame supplies the frame number and time, then RunPhase resumes
 * the tasks whose wait is over. A resumed coroutine runs until an awaitable records its next wait
 * through StepTask, or until it returns or throws, and AfterResume tells these cases apart. A task
 * that ends goes through End, which settles the shared state before freeing the frame and calling
 * the callback. Ended tasks stay listed until the outermost guarded call returns, so steps may
 * start and stop others while the list is being walked.
 */
#include "engine/StepScheduler.h"

#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/ObjectRegistry.h"
#include "engine/ScreenObject.h"

#include <algorithm>
#include <stdexcept>

namespace Talvorn::Engine::Detail {

namespace {

std::string DescribeException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string OwnerName(ObjectId owner) {
    if (owner == kNoObject) {
        return "the runtime";
    }
    if (ScreenObject* object = ObjectRegistry::Find(owner)) {
        return "\"" + object->Name() + "\"";
    }
    return "a destroyed object";
}

} // namespace

// ---- StepTask: called from the awaitables' await_suspend ----

void StepTask::Suspend(std::coroutine_handle<> resumePoint, Wait wait) {
    m_ResumePoint = resumePoint;
    m_Wait = wait;
    // The two stamps date the wait. The frame number holds NextFrame and Seconds waits back until
    // a later frame, and the serial, raised once per RunPhase, keeps EndOfFrame and Until waits
    // from ending in the phase that began them.
    m_WaitFrame = m_Scheduler->Frame();
    m_WaitSerial = m_Scheduler->Serial();
}

void StepTask::WaitNextFrame(std::coroutine_handle<> resumePoint) {
    Suspend(resumePoint, Wait::NextFrame);
}

void StepTask::WaitEndOfFrame(std::coroutine_handle<> resumePoint) {
    Suspend(resumePoint, Wait::EndOfFrame);
}

void StepTask::WaitSeconds(std::coroutine_handle<> resumePoint, double seconds) {
    Suspend(resumePoint, Wait::Seconds);
    m_WaitTarget = m_Scheduler->Time() + seconds;
}

void StepTask::WaitUntil(std::coroutine_handle<> resumePoint, std::function<bool()> predicate) {
    Suspend(resumePoint, Wait::Until);
    m_Predicate = std::move(predicate);
}

void StepTask::WaitStep(std::coroutine_handle<> resumePoint, std::shared_ptr<StepState> awaited) {
    Suspend(resumePoint, Wait::Step);
    m_Awaited = std::move(awaited);
}

// ---- StepScheduler ----

StepScheduler::DepthGuard::~DepthGuard() {
    // An inner level must not erase: that would shift the list under a loop further up the call
    // stack and free a task still in use there.
    if (--scheduler.m_Depth == 0) {
        scheduler.Compact();
    }
}

StepScheduler::~StepScheduler() {
    StopAll();
    // StopAll has erased the tasks it ended, so only ones still marked Running are left; with the
    // pointers cleared, Stop on their handles does nothing.
    for (auto& task : m_Tasks) {
        task->m_State->scheduler = nullptr;
        task->m_State->task = nullptr;
    }
}

StepHandle StepScheduler::EndedHandle(StepStatus status, std::function<void(StepStatus)> onEnded) {
    auto state = std::make_shared<StepState>();
    state->status = status;
    if (onEnded) {
        try {
            onEnded(status);
        } catch (...) {
            Base::Log::Error("[Step] The end callback of a step failed: " +
                             DescribeException(std::current_exception()));
        }
    }
    return StepHandle(state);
}

StepHandle StepScheduler::Start(Step step, ObjectId owner, std::function<void(StepStatus)> onEnded) {
    if (step.IsEmpty()) {
        return EndedHandle(StepStatus::Finished, std::move(onEnded));
    }
    auto state = std::make_shared<StepState>();
    state->id = m_NextId++;

    // Keeps the task listed until this call returns, even when the step ends during its first run
    // while ref is still being used.
    DepthGuard guard(*this);
    auto task = std::make_unique<StepTask>();
    StepTask& ref = *task;
    ref.m_Scheduler = this;
    ref.m_State = state;
    ref.m_Owner = owner;
    ref.m_Root = step.Release();
    ref.m_Root.promise().SetTask(&ref);
    ref.m_ResumePoint = ref.m_Root;
    ref.m_OnEnded = std::move(onEnded);
    state->scheduler = this;
    state->task = &ref;
    m_Tasks.push_back(std::move(task));
    ++m_RunningByOwner[owner];

    Resume(ref);
    return StepHandle(state);
}

void StepScheduler::Stop(StepTask& task) {
    if (task.m_State->status != StepStatus::Running) {
        return;
    }
    if (task.m_Executing) {
        // A step cannot free its own frame while it runs; it is ended as soon as it suspends.
        task.m_StopRequested = true;
        return;
    }
    DepthGuard guard(*this);
    End(task, StepStatus::Stopped, {});
}

void StepScheduler::StopOwnedBy(ObjectId owner) {
    auto it = m_RunningByOwner.find(owner);
    if (it == m_RunningByOwner.end() || it->second == 0) {
        return;
    }
    DepthGuard guard(*this);
    // Stopping runs destructors and callbacks that may add tasks, so the loop uses an index and
    // reads the size again each time.
    for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
        StepTask& task = *m_Tasks[i];
        if (task.m_Owner == owner) {
            Stop(task);
        }
    }
}

void StepScheduler::StopAll() {
    DepthGuard guard(*this);
    // Freeing a frame may run destructors that start new steps; those are stopped in the next pass.
    for (int pass = 0; pass < 8 && RunningCount() > 0; ++pass) {
        for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
            Stop(*m_Tasks[i]);
        }
    }
}

void StepScheduler::BeginFrame(std::uint64_t frame, double time) {
    m_Frame = frame;
    m_Time = time;
}

bool StepScheduler::IsReady(StepTask& task, StepPhase phase) {
    using Wait = StepTask::Wait;
    switch (task.m_Wait) {
    case Wait::None:
        return false;
    case Wait::NextFrame:
        return phase == StepPhase::Update && m_Frame > task.m_WaitFrame;
    case Wait::EndOfFrame:
        // A wait begun in an Update with serial 7 ends in the EndOfFrame phase with serial 8; one
        // begun in that phase needs a later one.
        return phase == StepPhase::EndOfFrame && m_Serial > task.m_WaitSerial;
    case Wait::Seconds:
        return phase == StepPhase::Update && m_Frame > task.m_WaitFrame &&
               m_Time + kTimeTolerance >= task.m_WaitTarget;
    case Wait::Until:
        // RunPhase may walk the list several times in one phase; the stored serial limits the
        // predicate to one call per phase.
        if (phase != StepPhase::Update || m_Serial <= task.m_WaitSerial ||
            task.m_EvaluatedSerial == m_Serial) {
            return false;
        }
        task.m_EvaluatedSerial = m_Serial;
        return task.m_Predicate();
    case Wait::Step:
        return !task.m_Awaited || task.m_Awaited->status != StepStatus::Running;
    }
    return false;
}

void StepScheduler::RunPhase(StepPhase phase) {
    DepthGuard guard(*this);
    ++m_Serial;
    // A step that ends can release steps waiting for it; they continue in this same phase, which
    // takes another pass over the list.
    bool again = true;
    while (again) {
        m_EndedDuringPhase = false;
        bool resumedAny = false;
        for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
            StepTask& task = *m_Tasks[i];
            // Ended tasks stay listed until Compact. An executing one is met when RunPhase is
            // called from inside that step, and a running coroutine must not be resumed.
            if (task.m_State->status != StepStatus::Running || task.m_Executing) {
                continue;
            }
            bool ready = false;
            try {
                ready = IsReady(task, phase);
            } catch (...) {
                End(task, StepStatus::Failed, DescribeException(std::current_exception()));
                continue;
            }
            if (ready) {
                Resume(task);
                resumedAny = true;
            }
        }
        // If A waits for B and B was started later, the first pass skips A and lets B finish, and
        // the second resumes A.
        again = resumedAny && m_EndedDuringPhase;
    }
}

void StepScheduler::Resume(StepTask& task) {
    // Cleared before resuming, because the step fills the same fields when it next suspends; a
    // resume point still empty afterwards means no wait was recorded.
    task.m_Wait = StepTask::Wait::None;
    task.m_Predicate = nullptr;
    task.m_Awaited.reset();
    std::coroutine_handle<> point = std::exchange(task.m_ResumePoint, {});
    task.m_Executing = true;
    point.resume(); // exceptions never leave a Step's frame: unhandled_exception keeps them
    task.m_Executing = false;
    AfterResume(task);
}

void StepScheduler::AfterResume(StepTask& task) {
    // Tested before the stop request, so a step that stops itself but reaches its end without
    // waiting again ends as Finished or Failed, not Stopped.
    if (task.m_Root.done()) {
        if (const auto& exception = task.m_Root.promise().Exception()) {
            End(task, StepStatus::Failed, DescribeException(exception));
        } else {
            End(task, StepStatus::Finished, {});
        }
    } else if (task.m_StopRequested) {
        End(task, StepStatus::Stopped, {});
    } else if (!task.m_ResumePoint) {
        // Cannot happen through the allowed awaitables; guard against a frame that would hang forever.
        End(task, StepStatus::Failed, "the step suspended without waiting for anything");
    }
}

void StepScheduler::End(StepTask& task, StepStatus status, std::string error) {
    if (task.m_State->status != StepStatus::Running) {
        return;
    }
    // The state is settled before any outside code runs, so a destructor or callback that calls
    // Stop on this step finds it ended and returns at once.
    task.m_State->status = status;
    task.m_State->error = std::move(error);
    task.m_State->task = nullptr;
    m_EndedDuringPhase = true;
    if (auto it = m_RunningByOwner.find(task.m_Owner); it != m_RunningByOwner.end()) {
        if (--it->second == 0) {
            m_RunningByOwner.erase(it);
        }
    }
    if (status == StepStatus::Failed) {
        Base::Log::Error("[Step] A step of " + OwnerName(task.m_Owner) + " failed: " + task.m_State->error);
    }
    task.m_ResumePoint = {};
    task.m_Predicate = nullptr;
    task.m_Awaited.reset();
    // Freeing the frame runs the destructors of its locals, which may call back into the scheduler.
    if (Step::Handle root = std::exchange(task.m_Root, {})) {
        root.destroy();
    }
    // Runs last, with the frame already freed and the owner's count already lowered.
    if (auto onEnded = std::move(task.m_OnEnded)) {
        try {
            onEnded(status);
        } catch (...) {
            Base::Log::Error("[Step] The end callback of a step of " + OwnerName(task.m_Owner) +
                             " failed: " + DescribeException(std::current_exception()));
        }
    }
}

void StepScheduler::Compact() {
    std::erase_if(m_Tasks, [](const std::unique_ptr<StepTask>& task) {
        return task->m_State->status != StepStatus::Running;
    });
}

std::size_t StepScheduler::RunningCount() const {
    // Counted by status, since ended tasks can still be listed.
    return static_cast<std::size_t>(std::count_if(m_Tasks.begin(), m_Tasks.end(), [](const auto& task) {
        return task->m_State->status == StepStatus::Running;
    }));
}

std::size_t StepScheduler::RunningCountOwnedBy(ObjectId owner) const {
    auto it = m_RunningByOwner.find(owner);
    return it == m_RunningByOwner.end() ? 0 : it->second;
}

} // namespace Talvorn::Engine::Detail
