#pragma once

#include "engine/ObjectId.h"
#include "engine/Step.h"
#include "engine/StepHandle.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Talvorn::Engine::Detail {

enum class StepPhase { Update, EndOfFrame };

class StepScheduler;

// One started step: the outermost coroutine frame (which owns every inner step it awaits), the
// innermost frame to resume next, and what it waits for.
class StepTask {
public:
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Until, Step };

    void WaitNextFrame(std::coroutine_handle<> resumePoint);
    void WaitEndOfFrame(std::coroutine_handle<> resumePoint);
    void WaitSeconds(std::coroutine_handle<> resumePoint, double seconds);
    void WaitUntil(std::coroutine_handle<> resumePoint, std::function<bool()> predicate);
    void WaitStep(std::coroutine_handle<> resumePoint, std::shared_ptr<StepState> awaited);

private:
    friend class StepScheduler;
    void Suspend(std::coroutine_handle<> resumePoint, Wait wait);

    StepScheduler* m_Scheduler = nullptr;
    std::shared_ptr<StepState> m_State;
    ObjectId m_Owner = kNoObject;
    Step::Handle m_Root;
    std::coroutine_handle<> m_ResumePoint;
    Wait m_Wait = Wait::None;
    std::uint64_t m_WaitFrame = 0;
    std::uint64_t m_WaitSerial = 0;
    std::uint64_t m_EvaluatedSerial = 0;
    double m_WaitTarget = 0.0;
    std::function<bool()> m_Predicate;
    std::shared_ptr<StepState> m_Awaited;
    bool m_Executing = false;
    bool m_StopRequested = false;
    std::function<void(StepStatus)> m_OnEnded;
};

// Runs the started steps of one runtime. Steps are resumed in the order they were started.
class StepScheduler {
public:
    // Times within this tolerance of a Seconds deadline count as reached, so that 300 frames of 1/60 s
    // reach 5 s although the sum of the doubles falls a hair short.
    static constexpr double kTimeTolerance = 1e-6;

    StepScheduler() = default;
    ~StepScheduler();
    StepScheduler(const StepScheduler&) = delete;
    StepScheduler& operator=(const StepScheduler&) = delete;

    // Starts the step and runs it up to its first wait before returning. An empty step, or one that
    // ends before waiting, has ended (and its callback has run) when Start returns.
    StepHandle Start(Step step, ObjectId owner, std::function<void(StepStatus)> onEnded);
    // A handle of a step that never ran and has already ended with `status`; calls onEnded.
    static StepHandle EndedHandle(StepStatus status, std::function<void(StepStatus)> onEnded);
    void StopOwnedBy(ObjectId owner);
    void StopAll();

    void BeginFrame(std::uint64_t frame, double time);
    void RunPhase(StepPhase phase);

    std::size_t RunningCount() const;
    std::size_t RunningCountOwnedBy(ObjectId owner) const;

    std::uint64_t Frame() const { return m_Frame; }
    double Time() const { return m_Time; }
    std::uint64_t Serial() const { return m_Serial; }

private:
    friend class StepTask;
    friend class Talvorn::Engine::StepHandle;

    void Stop(StepTask& task);
    bool IsReady(StepTask& task, StepPhase phase);
    void Resume(StepTask& task);
    void AfterResume(StepTask& task);
    void End(StepTask& task, StepStatus status, std::string error);
    void Compact();

    struct DepthGuard {
        explicit DepthGuard(StepScheduler& s) : scheduler(s) { ++scheduler.m_Depth; }
        ~DepthGuard();
        StepScheduler& scheduler;
    };

    std::vector<std::unique_ptr<StepTask>> m_Tasks;
    std::unordered_map<ObjectId, std::size_t> m_RunningByOwner;
    std::uint64_t m_NextId = 1;
    std::uint64_t m_Frame = 0;
    double m_Time = 0.0;
    std::uint64_t m_Serial = 1;
    int m_Depth = 0;
    bool m_EndedDuringPhase = false;
};

} // namespace Talvorn::Engine::Detail
