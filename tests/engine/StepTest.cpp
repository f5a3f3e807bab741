/*
 * Checks steps, the coroutines that objects and the runtime run across frames. StartStep runs a
 * step up to its first wait, later ticks resume it at a fixed place in the frame, and the returned
 * StepHandle reports how it ended: Finished, Failed or Stopped. A step stops with its owner, and
 * its frame is freed then, which the tests measure with counters living outside the runtime. Most
 * tests keep step lambdas in named variables, because a coroutine uses the captures of its lambda
 * object without copying them; the last test covers handing over the lambda itself.
 */
#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/HookProbe.h"
#include "engine/Runtime.h"
#include "engine/ScopedStepHandle.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

using namespace Talvorn::Base;
using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;
using Talvorn::Testing::TickFor;
using Talvorn::Testing::TickFrames;
using Talvorn::Testing::TickUntil;

namespace {

// Counts live instances, so a test sees whether a step's frame (and its locals) was freed.
struct FrameGuard {
    explicit FrameGuard(int& live) : live(live) { ++live; }
    ~FrameGuard() { --live; }
    // A default copy would skip the increment but still run the destructor, and the count would
    // come out too low.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    int& live;
};

// The first pass runs inside StartStep and one more runs in each tick, so after n ticks iterations
// is n + 1. Both counters are references and must outlive the step.
Step Forever(int& live, int& iterations) {
    FrameGuard guard(live);
    for (;;) {
        ++iterations;
        co_await NextFrame{};
    }
}

Step Throwing() {
    // Waiting first moves the failure out of StartStep and into a tick.
    co_await NextFrame{};
    throw std::runtime_error("step broke");
}

} // namespace

TEST(Step, StartRunsToFirstWaitAndImmediateStepFinishesInsideStart) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    std::vector<std::string> trace;
    auto body = [&]() -> Step {
        trace.push_back("a");
        co_await NextFrame{};
        trace.push_back("b");
    };
    // The text up to the first co_await runs before StartStep returns, so "a" is there without a
    // tick.
    StepHandle handle = owner.StartStep(body());
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(handle.IsRunning());
    runtime.Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(handle.Status(), StepStatus::Finished);

    std::optional<StepStatus> ended;
    auto immediate = []() -> Step { co_return; };
    // The step has no wait, so its end callback has already run when StartStep returns.
    StepHandle done = owner.StartStep(immediate(), [&](StepStatus s) { ended = s; });
    EXPECT_EQ(done.Status(), StepStatus::Finished);
    EXPECT_EQ(ended, StepStatus::Finished);
    // An empty Step on an attached object counts as finished work, not as an error.
    EXPECT_EQ(owner.StartStep(Step{}).Status(), StepStatus::Finished);
}

TEST(Step, WaitsResumeAtTheirPlaceInTheFrame) {
    Journal journal;
    Runtime runtime;
    auto& probe = runtime.AddRoot<HookProbe>("P", journal);
    // Gets Start out of the way, so the journal below holds nothing but the two frames under test.
    runtime.Tick();
    journal.Clear();

    auto waits = [&]() -> Step {
        journal.Add("step.begin");
        co_await EndOfFrame{};
        journal.Add("step.endOfFrame");
        co_await NextFrame{};
        journal.Add("step.nextFrame");
        co_await EndOfFrame{};
        journal.Add("step.endOfFrame2");
    };
    bool started = false;
    // Starting from Update shows where each wait resumes: NextFrame comes back after the Update
    // hooks and before LateUpdate, EndOfFrame after LateUpdate. The flag keeps the second frame
    // from starting another copy.
    probe.onUpdate = [&](HookProbe& self) {
        if (!started) {
            started = true;
            self.StartStep(waits());
        }
    };
    runtime.Tick();
    runtime.Tick();
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"P.Update", "step.begin", "P.LateUpdate", "step.endOfFrame",
                                        "P.Update", "step.nextFrame", "P.LateUpdate", "step.endOfFrame2"}));
}

TEST(Step, EndOfFrameRunsBeforeDestroyedObjectsLeave) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    auto& victim = runtime.AddRoot<ScreenObject>("Victim");
    bool victimStillThere = false;
    auto step = [&]() -> Step {
        ScreenObject::Destroy(victim);
        co_await EndOfFrame{};
        // Two roots here mean that the victim, though destroyed earlier, has not left yet. The
        // order in the frame is end-of-frame steps first, then removal.
        victimStillThere = runtime.ActiveScene().Roots().size() == 2;
        co_await NextFrame{};
    };
    runtime.Tick();
    owner.StartStep(step());
    runtime.Tick();
    EXPECT_TRUE(victimStillThere);
    EXPECT_EQ(runtime.ActiveScene().Roots().size(), 1u);
}

TEST(Step, SecondsFollowTheVirtualClock) {
    struct Case {
        int frameRate;
        double seconds;
        int expectedFrames;
    };
    // The expected count is rate times seconds, such as 30 * 5 = 150, and a wait of zero still
    // takes one frame. Exact counts catch a wait that ends a frame early or late, as rounding in
    // summed 1/60 s steps could cause.
    for (const Case& c : {Case{60, 5.0, 300}, Case{30, 5.0, 150}, Case{60, 0.5, 30}, Case{60, 0.0, 1}}) {
        SCOPED_TRACE(std::to_string(c.frameRate) + " fps, " + std::to_string(c.seconds) + " s");
        Runtime runtime;
        runtime.SetTargetFrameRate(c.frameRate);
        auto& owner = runtime.AddRoot<ScreenObject>("Owner");
        bool done = false;
        auto wait = [&]() -> Step {
            co_await Seconds(c.seconds);
            done = true;
        };
        owner.StartStep(wait());
        int frames = 0;
        // The cap ends the loop if the wait never finishes, and the count check then fails.
        while (!done && frames < 1000) {
            runtime.Tick();
            ++frames;
        }
        EXPECT_EQ(frames, c.expectedFrames);
    }

    // One long frame covers the whole wait.
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    bool done = false;
    auto wait = [&]() -> Step {
        co_await Seconds(5.0);
        done = true;
    };
    owner.StartStep(wait());
    // The tick is given its length here: 4 s is short of 5, and 4 + 1 reaches it exactly, which
    // must be enough.
    runtime.Tick(4.0);
    EXPECT_FALSE(done);
    runtime.Tick(1.0);
    EXPECT_TRUE(done);
}

TEST(Step, UntilChecksAtOnceThenOncePerFrame) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    int checks = 0;
    bool open = false;
    bool passed = false;
    auto gate = [&]() -> Step {
        co_await Until([&] {
            ++checks;
            return open;
        });
        passed = true;
    };
    owner.StartStep(gate());
    EXPECT_EQ(checks, 1);
    TickFrames(runtime, 3);
    // One check inside StartStep plus one in each of three ticks.
    EXPECT_EQ(checks, 4);
    EXPECT_FALSE(passed);
    open = true;
    runtime.Tick();
    EXPECT_TRUE(passed);

    // Already true: no frame is lost.
    bool immediate = false;
    auto already = [&]() -> Step {
        co_await Until([] { return true; });
        immediate = true;
    };
    owner.StartStep(already());
    EXPECT_TRUE(immediate);

    // A predicate that owns what it captures, named before the co_await (see Awaitables.h).
    auto remaining = std::make_shared<int>(2);
    bool drained = false;
    auto owning = [&]() -> Step {
        // The shared pointer and the long string belong to the predicate, and the predicate is a
        // local of the step. It therefore lives in the coroutine's frame for as long as the wait
        // lasts.
        Until empty([remaining, label = std::string(64, 'x')] { return *remaining == 0 && !label.empty(); });
        co_await empty;
        drained = true;
    };
    owner.StartStep(owning());
    *remaining = 0;
    runtime.Tick();
    EXPECT_TRUE(drained);
}

TEST(Step, AwaitingAStepContinuesWhenItEndsAndSeesItsException) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    std::vector<std::string> trace;
    // The name is taken by value so that it is stored in the step's frame. Calling a step function
    // does not run its body, so for "second", made in one statement and awaited in the next, a
    // reference would point at a dead temporary.
    auto inner = [&](std::string name, int frames) -> Step {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
        trace.push_back(name + " done");
    };
    auto failing = []() -> Step {
        co_await NextFrame{};
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Step {
        co_await inner("first", 2);
        trace.push_back("after first");
        // With zero frames this step never waits, so awaiting it costs no tick.
        Step second = inner("second", 0);
        co_await second;
        trace.push_back("after second");
        try {
            // The exception comes out of this co_await in the outer step. As it is caught here,
            // the outer step goes on and ends as Finished.
            co_await failing();
        } catch (const std::exception& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
    };
    StepHandle handle = owner.StartStep(outer());
    TickFrames(runtime, 2);
    // Tick 2 ends the first step, and the outer one goes on within that tick, through the second
    // step and into failing(), which throws in tick 3.
    EXPECT_EQ(trace, (std::vector<std::string>{"first done", "after first", "second done", "after second"}));
    runtime.Tick();
    EXPECT_EQ(trace.back(), "caught inner failed");
    EXPECT_EQ(handle.Status(), StepStatus::Finished);
}

TEST(Step, StoppedWithItsOwnerAndFramesFreed) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    int live = 0;
    int iterations = 0;
    // A nested chain: the outer step awaits the endless inner one.
    auto outer = [&]() -> Step {
        FrameGuard guard(live);
        co_await Forever(live, iterations);
    };
    std::optional<StepStatus> ended;
    StepHandle handle = owner.StartStep(outer(), [&](StepStatus s) { ended = s; });
    TickFrames(runtime, 3);
    // One guard belongs to the outer step and one to the inner. Stopping the outer step must also
    // free the step it is waiting for, or live would not drop to 0.
    EXPECT_EQ(live, 2);
    EXPECT_EQ(iterations, 4);

    ScreenObject::Destroy(owner);
    EXPECT_TRUE(handle.IsRunning()); // until the owner actually goes
    runtime.Tick();
    EXPECT_EQ(handle.Status(), StepStatus::Stopped);
    EXPECT_EQ(ended, StepStatus::Stopped);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(iterations, 5); // ran in the last frame (before the destroy phase), never again
    EXPECT_EQ(runtime.RunningStepCount(), 0u);
}

TEST(Step, StopThroughHandleFromOutsideAndFromInside) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    int live = 0;
    int iterations = 0;
    StepHandle handle = owner.StartStep(Forever(live, iterations));
    runtime.Tick();
    handle.Stop();
    // Stopping a waiting step from outside frees its frame at once, without a tick.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop(); // harmless
    runtime.Tick();
    EXPECT_EQ(iterations, 2);

    // A step that stops itself runs on to its next wait, then ends.
    StepHandle self;
    bool reachedAfterStop = false;
    bool resumedLater = false;
    auto selfStopping = [&]() -> Step {
        co_await NextFrame{};
        // The step is running at this point, so its frame cannot be freed under it; the stop takes
        // effect when it next waits.
        self.Stop();
        reachedAfterStop = true;
        co_await NextFrame{};
        resumedLater = true;
    };
    self = owner.StartStep(selfStopping());
    TickFrames(runtime, 3);
    EXPECT_TRUE(reachedAfterStop);
    EXPECT_FALSE(resumedLater);
    EXPECT_EQ(self.Status(), StepStatus::Stopped);

    // StopAllSteps and ScopedStepHandle.
    StepHandle a = owner.StartStep(Forever(live, iterations));
    StepHandle b = owner.StartStep(Forever(live, iterations));
    owner.StopAllSteps();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    StepHandle c;
    {
        ScopedStepHandle scoped(owner.StartStep(Forever(live, iterations)));
        // A copy of the handle lets the test look at the step after the scope has stopped it.
        c = scoped.Handle();
        EXPECT_TRUE(c.IsRunning());
    }
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(live, 0);
}

TEST(Step, ExceptionEndsOnlyThatStep) {
    Runtime runtime;
    ScopedLogCapture capture;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    int live = 0;
    int iterations = 0;
    StepHandle failing = owner.StartStep(Throwing());
    StepHandle healthy = owner.StartStep(Forever(live, iterations));
    TickFrames(runtime, 2);
    EXPECT_EQ(failing.Status(), StepStatus::Failed);
    EXPECT_EQ(failing.Error(), "step broke");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Step] A step of \"Owner\" failed: step broke"));
    EXPECT_TRUE(healthy.IsRunning());
    // One pass at the start and two ticks make 3, so the failing neighbour cost the healthy step
    // no frame.
    EXPECT_EQ(iterations, 3);

    auto badPredicate = []() -> Step {
        // A local of the step may be captured by reference here, since it lives in the same frame
        // that is waiting. The predicate returns false during StartStep and throws at its second
        // check, in the tick.
        bool first = true;
        co_await Until([&first]() -> bool {
            if (first) {
                first = false;
                return false;
            }
            throw std::runtime_error("predicate broke");
        });
    };
    StepHandle predicate = owner.StartStep(badPredicate());
    runtime.Tick();
    EXPECT_EQ(predicate.Status(), StepStatus::Failed);
    EXPECT_EQ(predicate.Error(), "predicate broke");
}

TEST(Step, AwaitingAHandleContinuesInTheSamePhaseItEnds) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    auto& worker = runtime.AddRoot<ScreenObject>("Worker");
    std::vector<std::string> trace;
    auto work = [&]() -> Step {
        co_await NextFrame{};
        co_await NextFrame{};
        trace.push_back("work done");
    };
    auto wait = [&]() -> Step {
        StepHandle job = worker.StartStep(work());
        // Awaiting a handle yields the status of the other step instead of throwing. The work
        // takes two ticks and the waiting step goes on in the same one, hence "frame 2" in the
        // trace.
        StepStatus status = co_await job;
        trace.push_back("waited at frame " + std::to_string(runtime.FrameCount()) + ": " +
                        std::string(StepStatusName(status)));
        // This lambda captures nothing, so its step does not depend on the temporary lambda object
        // that is gone after the statement.
        StepHandle endless = worker.StartStep([]() -> Step {
            for (;;) {
                co_await NextFrame{};
            }
        }());
        status = co_await endless; // ends because its owner is destroyed
        trace.push_back("endless " + std::string(StepStatusName(status)));
    };
    owner.StartStep(wait());
    TickFrames(runtime, 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"work done", "waited at frame 2: Finished"}));
    ScreenObject::Destroy(worker);
    TickFrames(runtime, 2);
    EXPECT_EQ(trace.back(), "endless Stopped");
}

TEST(Step, WaitingForItselfFails) {
    Runtime runtime;
    ScopedLogCapture capture;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    StepHandle self;
    auto body = [&]() -> Step {
        // Without this wait the handle would still be empty when it is awaited, since StartStep
        // would not have returned yet.
        co_await NextFrame{};
        // The step could never end if it waited for its own end, so the runtime makes it fail
        // instead of leaving it stuck.
        co_await self;
    };
    self = owner.StartStep(body());
    runtime.Tick();
    EXPECT_EQ(self.Status(), StepStatus::Failed);
}

TEST(Step, RuntimeOwnedStepsStopWithTheRuntime) {
    // The counters and the handle are declared outside the block because they are used after the
    // runtime is gone, and the guard writes to live while the runtime is torn down.
    int live = 0;
    int iterations = 0;
    StepHandle handle;
    {
        Runtime runtime;
        handle = runtime.StartStep(Forever(live, iterations));
        TickFrames(runtime, 2);
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(handle.Status(), StepStatus::Stopped);
    handle.Stop(); // the runtime is gone: still harmless
}

TEST(Step, StepsStartedOnDestroyedObjectDoNotRun) {
    Runtime runtime;
    ScopedLogCapture capture;
    auto& owner = runtime.AddRoot<ScreenObject>("Gone");
    // There is no tick after this, so the object still exists but is marked destroyed. That is
    // enough for StartStep to refuse: it logs a warning and returns a Stopped handle.
    ScreenObject::Destroy(owner);
    bool ran = false;
    auto body = [&]() -> Step {
        ran = true;
        co_return;
    };
    EXPECT_EQ(owner.StartStep(body()).Status(), StepStatus::Stopped);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[ScreenObject.StartStep] \"Gone\" is destroyed; the step does not run."));
}

TEST(Step, TestHelpersAdvanceTheVirtualClock) {
    Runtime runtime;
    runtime.SetTargetFrameRate(60);
    EXPECT_EQ(TickFor(runtime, 5.0), 300);
    EXPECT_NEAR(runtime.Time(), 5.0, 1e-9);
    int frames = 0;
    // The predicate counts its own calls and holds at the third, within the limit of 10. The next
    // one never holds, so the helper gives up at its limit of 4 and returns false.
    EXPECT_TRUE(TickUntil(
        runtime, [&] { return ++frames == 3; }, 10));
    EXPECT_FALSE(TickUntil(
        runtime, [] { return false; }, 4));
}

TEST(Step, StartingALambdaKeepsItsCapturesAliveUntilTheStepEnds) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    std::vector<std::string> seen;
    std::optional<StepStatus> ended;
    {
        std::string label(64, 'x'); // owns heap memory, so a freed capture would be caught
        // StartStep gets the lambda itself here, not the Step it returns. The temporary lambda
        // dies at the end of the statement, so StartStep has to keep it with the step for label to
        // be readable two frames later.
        owner.StartStep(
            [label, &seen]() -> Step {
                co_await NextFrame{};
                co_await NextFrame{};
                seen.push_back(label);
            },
            [&](StepStatus status) { ended = status; });
        runtime.StartStep([label, &seen]() -> Step {
            co_await NextFrame{};
            seen.push_back(label + "!");
        });
    }
    TickFrames(runtime, 2);
    // The runtime's step waits one frame and the owner's waits two, so the entry with "!" comes
    // first although it was started second.
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(64, 'x') + "!", std::string(64, 'x')}));
    EXPECT_EQ(ended, StepStatus::Finished);
}
