/*
 * Checks timed animation from the bottom up: easing curves as plain functions, a Tween stepped by
 * hand, tweens driven by a runtime's TweenRunner, and an Animator that plays named states on
 * layers. Where a runtime is used, time comes from its virtual clock, so a duration becomes an
 * exact number of ticks: at 30 frames per second, 0.5 seconds are 15 frames. Callbacks write into
 * variables of the test, which are then compared with the expected frame, value or order.
 */
#include "engine/tween/Tween.h"

#include "base/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenRunner.h"
#include "support/RuntimeDriver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Talvorn::Base;
using namespace Talvorn::Engine;
using Talvorn::Testing::TickFrames;

namespace {

// Ticks one frame at a time until `done` holds; returns the frames ticked, or -1 after `limit`.
int FramesUntil(Runtime& runtime, const bool& done, int limit = 1000) {
    // The flag is a reference, so a callback that sets it inside Tick is seen right after that
    // tick. The check comes after the tick, so the smallest answer is 1.
    for (int frame = 1; frame <= limit; ++frame) {
        runtime.Tick();
        if (done) {
            return frame;
        }
    }
    return -1;
}

} // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    std::set<std::string_view> names;
    int index = 0;
    for (const EasingCurve& curve : Easing::All()) {
        SCOPED_TRACE(std::string(curve.name));
        // Entry number i of the table must be the curve with enumeration value i, so a new curve
        // has to go into both at the same place.
        EXPECT_EQ(static_cast<int>(curve.ease), index++) << "table order follows the enumeration";
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 1.0f), 1.0f, 1e-6f);
        // Compared for equality, not nearness: time outside 0 to 1 is clamped before the curve is
        // used, so curves are not continued beyond their ends.
        EXPECT_EQ(Easing::Evaluate(curve.ease, -0.5f), Easing::Evaluate(curve.ease, 0.0f));
        EXPECT_EQ(Easing::Evaluate(curve.ease, 1.5f), Easing::Evaluate(curve.ease, 1.0f));
        // insert reports false for a name already in the set, so two curves sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(curve.name).second);
    }
    // InOutBounce is taken to be the last value. A curve added after it needs this line changed
    // too.
    EXPECT_EQ(index, static_cast<int>(Ease::InOutBounce) + 1);
}

TEST(Easing, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The numbers follow from the usual formulas: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, InExpo
    // is 2^-5 = 0.03125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. OutBack goes above 1 on
    // its way, so values in between are not limited to 0 to 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InCirc, 0.6f, 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
}

TEST(Tween, ReachesItsEndValueAndCompletesInTheFrameItIsDue) {
    Runtime runtime; // 30 frames per second on the virtual clock
    // Some frames pass first, so the clock is not at zero when the tween starts and the end has to
    // be measured from the start time.
    TickFrames(runtime, 3);
    std::vector<float> values;
    bool completed = false;
    double completedAt = 0;
    double startedAt = runtime.Time();
    runtime.Subsystem<TweenRunner>().Run(Tween(10.0f, 20.0f, 1.0, Ease::OutCubic)
                                             .OnUpdate([&](float v) { values.push_back(v); })
                                             .OnComplete([&] {
                                                 completed = true;
                                                 completedAt = runtime.Time();
                                             }));
    // One second at 30 frames per second is due in the 30th frame, and with one update per frame
    // there are 30 values. Starting the tween sends no update of its own.
    EXPECT_EQ(FramesUntil(runtime, completed), 30);
    EXPECT_NEAR(completedAt - startedAt, 1.0, 1e-9);
    ASSERT_EQ(values.size(), 30u);
    // The last value must be exactly 20, not merely close, so that nothing comes to rest slightly
    // off its target.
    EXPECT_EQ(values.back(), 20.0f);
    for (std::size_t i = 1; i < values.size(); ++i) {
        // OutCubic rises all the way, so two equal neighbours would mean a frame in which the
        // tween did not move.
        EXPECT_GT(values[i], values[i - 1]);
    }
    EXPECT_EQ(runtime.Subsystem<TweenRunner>().RunningCount(), 0u);
}

TEST(Tween, StartedInsideAFrameFirstMovesInTheNextFrame) {
    // Starts a tween from inside its own Update. It writes through a pointer because the object is
    // created by AddRoot, while the vector belongs to the test.
    struct Starter : ScreenObject {
        std::vector<double>* updates = nullptr;
        void Update() override {
            if (GetRuntime().FrameCount() == 2) {
                TweenRunner::Start(*this, Tween(0, 1, 0.1).OnUpdate(
                                              [this](float) { updates->push_back(GetRuntime().Time()); }));
            }
        }
    };
    Runtime runtime;
    runtime.SetVirtualDeltaTime(0.05);
    std::vector<double> updates;
    runtime.AddRoot<Starter>("Starter").updates = &updates;
    // Six frames of 0.05 run to t = 0.30, beyond the end at 0.20, so an update too many would show
    // in the count.
    TickFrames(runtime, 6);
    // Made in frame 2 (t = 0.10): updates at 0.15 and 0.20, when it is done.
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_NEAR(updates[0], 0.15, 1e-9);
    EXPECT_NEAR(updates[1], 0.20, 1e-9);
}

TEST(Tween, ChainedSegmentsRunInOrderAndCarryLeftoverTime) {
    std::vector<std::string> events;
    // A callback belongs to the segment added last: the OnComplete before Then goes to the first
    // segment, and the calls after Then go to the second. std::to_string writes six decimals, so
    // the four characters kept read like "0.50".
    Tween tween =
        Tween(0, 1, 0.3)
            .OnComplete([&] { events.push_back("first"); })
            .Then(Tween(1, 0, 0.2).SetDelay(0.1))
            .OnUpdate([&](float v) { events.push_back("second " + std::to_string(v).substr(0, 4)); })
            .OnComplete([&] { events.push_back("second done"); });
    EXPECT_TRUE(tween.Step(0.25));
    EXPECT_TRUE(tween.Step(0.1)); // 0.05 left over: still inside the second's delay
    // The delay is silent: the second segment sends no update until its 0.1 seconds are over.
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(tween.Step(0.15)); // 0.1 into the second: half way
    // The step that finishes the tween already returns false, after the last update and the
    // completion have run.
    EXPECT_FALSE(tween.Step(0.1));
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second 0.50", "second 0.00", "second done"}));
    EXPECT_TRUE(tween.IsDone());
    EXPECT_FALSE(tween.Step(1.0)) << "a finished tween stays finished";
}

TEST(Tween, LoopsZeroDurationsAndBadDurations) {
    int completions = 0;
    Tween looping = Tween(0, 1, 0.5).SetLoops(3).OnComplete([&] { ++completions; });
    // Three loops of 0.5 last 1.5 seconds. At 1.4 the tween is 0.4 into the third loop, and
    // NormalizedTime gives the part of that loop, 0.4 / 0.5 = 0.8.
    EXPECT_TRUE(looping.Step(1.4));
    EXPECT_NEAR(looping.NormalizedTime(), 0.8, 1e-9);
    EXPECT_FALSE(looping.Step(0.1));
    // Completion is reported once for the whole tween, not once per loop.
    EXPECT_EQ(completions, 1);

    Tween forever = Tween(0, 1, 0.5).SetLoops(Tween::kLoopForever);
    // One step may cross many loops: 100.25 seconds are 200 whole loops and 0.25 seconds, half way
    // through the next.
    EXPECT_TRUE(forever.Step(100.25));
    EXPECT_NEAR(forever.Value(), 0.5f, 1e-4f);

    float value = -1;
    Tween instant = Tween(3, 7, 0.0).OnUpdate([&](float v) { value = v; });
    // With no duration the tween ends in the first step, even one of zero length, and still sends
    // its end value.
    EXPECT_FALSE(instant.Step(0.0));
    EXPECT_EQ(value, 7.0f);

    EXPECT_THROW(Tween(0, 1, -1.0), std::invalid_argument);
    // NaN needs a case of its own because it compares false with any number, so a plain test for
    // "less than zero" would let it through.
    EXPECT_THROW(Tween(0, 1, std::nan("")), std::invalid_argument);
}

TEST(Tween, HandlesKillCompleteAndOwnersEndTweens) {
    Runtime runtime;
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    TweenRunner& runner = runtime.Subsystem<TweenRunner>();
    int ownedCompletions = 0;
    int killedCompletions = 0;
    float completedValue = 0;
    int completedCompletions = 0;
    // Start ties the tween to an object, while Run on the runner takes no owner. The three tweens
    // are then ended in three ways: by their owner, by Kill and by Complete.
    TweenHandle owned = TweenRunner::Start(owner, Tween(0, 1, 1.0).OnComplete([&] { ++ownedCompletions; }));
    TweenHandle killed = runner.Run(Tween(0, 1, 1.0).OnComplete([&] { ++killedCompletions; }));
    TweenHandle completed =
        runner.Run(Tween(0, 5, 1.0).OnUpdate([&](float v) { completedValue = v; }).OnComplete([&] {
            ++completedCompletions;
        }));
    TickFrames(runtime, 3);
    EXPECT_TRUE(owned.IsRunning());

    ScreenObject::Destroy(owner);
    killed.Kill();
    // Complete works at once, without a tick: it sends the end value 5 and runs the completion.
    // Kill and a destroyed owner end a tween without either.
    completed.Complete();
    EXPECT_FALSE(killed.IsRunning());
    EXPECT_FALSE(completed.IsRunning());
    EXPECT_EQ(completedValue, 5.0f);
    EXPECT_EQ(completedCompletions, 1);

    // Sixty frames are two seconds, twice the duration, so a tween that was still alive would have
    // completed by now.
    TickFrames(runtime, 60);
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_EQ(ownedCompletions, 0);
    EXPECT_EQ(killedCompletions, 0);
    EXPECT_EQ(completedCompletions, 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(Tween, EachRuntimeStepsOnlyItsOwnTweensAndEndsThemWhenItGoes) {
    Runtime other;
    int otherUpdates = 0;
    other.Subsystem<TweenRunner>().Run(Tween(0, 1, 10.0).OnUpdate([&](float) { ++otherUpdates; }));
    // The handle is declared outside the inner block so that it is still there after its runtime
    // and runner are gone.
    TweenHandle outlived;
    int completions = 0;
    {
        Runtime runtime;
        outlived = runtime.Subsystem<TweenRunner>().Run(Tween(0, 1, 10.0).OnComplete([&] { ++completions; }));
        TickFrames(runtime, 3);
        EXPECT_NE(&runtime.Subsystem<TweenRunner>(), &other.Subsystem<TweenRunner>());
        // Only the inner runtime has been ticked so far, so an update here would mean that the two
        // share a runner.
        EXPECT_EQ(otherUpdates, 0);
        EXPECT_GT(outlived.NormalizedTime(), 0.0);
    }
    // Ended as killed with its runtime; the handle stays safe to use.
    EXPECT_FALSE(outlived.IsRunning());
    EXPECT_EQ(outlived.NormalizedTime(), 0.0);
    // Completing a tween that has already ended does nothing, so the completion count stays at
    // zero.
    outlived.Complete();
    EXPECT_EQ(completions, 0);

    TickFrames(other, 2);
    EXPECT_EQ(otherUpdates, 2);
    EXPECT_EQ(other.Subsystem<TweenRunner>().RunningCount(), 1u);
}

TEST(Tween, AFailingCallbackIsLoggedAndOnlyThatTweenStops) {
    Runtime runtime;
    Talvorn::Base::ScopedLogCapture capture;
    bool otherDone = false;
    TweenHandle failing = runtime.Subsystem<TweenRunner>().Run(
        Tween(0, 1, 1.0).OnUpdate([](float) { throw std::runtime_error("boom"); }));
    // This tween needs 0.2 seconds, or 6 of the 10 frames. It has to finish although its neighbour
    // throws, so the exception must not get out of the runner's step.
    runtime.Subsystem<TweenRunner>().Run(Tween(0, 1, 0.2).OnComplete([&] { otherDone = true; }));
    TickFrames(runtime, 10);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[TweenRunner] a tween callback failed: boom"));
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(otherDone);
}

namespace {

// Builds four states on three layers. The values in braces are the length in seconds, whether it
// loops, the layer, and the function that applies the pose for a time from 0 to 1. Show and Hide
// share "Base" and write the same scale, so one replaces the other; Pressed and Spin have layers
// and properties of their own.
std::shared_ptr<AnimatorController> PanelController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show",
                         {0.5, false, "Base", [](ScreenObject& o, float t) { o.Layout().scale.x = t; }});
    controller->AddState("Hide",
                         {0.25, false, "Base", [](ScreenObject& o, float t) { o.Layout().scale.x = 1 - t; }});
    controller->AddState("Pressed",
                         {0.1, false, "Size", [](ScreenObject& o, float t) { o.Layout().scale.y = 1 + t; }});
    controller->AddState(
        "Spin", {1.0, true, "Spin", [](ScreenObject& o, float t) { o.Layout().localPosition.x = t; }});
    return controller;
}

// The references are set up from the members above them, so the runtime has to stay first. The
// animator is a child of the panel, but the poses are applied to its parent, which is why the
// tests read the panel's layout.
struct AnimatorFixture : ::testing::Test {
    Runtime runtime;
    ScreenObject& panel = runtime.AddRoot<ScreenObject>("Panel");
    Animator& animator = panel.AddChild<Animator>("Animator");
    std::vector<std::string> ended;

    AnimatorFixture() {
        animator.SetController(PanelController());
        animator.onStateEnd = [this](const std::string& state) { ended.push_back(state); };
    }
};

} // namespace

TEST_F(AnimatorFixture, StateSamplesAtOnceAndEndsOnTime) {
    TickFrames(runtime, 1);
    double playedAt = runtime.Time();
    double endedAt = 0;
    ASSERT_TRUE(animator.Play("Show", [&](const std::string&) { endedAt = runtime.Time(); }));
    EXPECT_EQ(panel.Layout().scale.x, 0.0f) << "the start pose shows in the frame it was played";
    TickFrames(runtime, 7);
    EXPECT_NEAR(animator.NormalizedTime(), 7.0 / 15.0, 1e-5);
    EXPECT_TRUE(animator.IsPlaying());
    // This makes 14 of the 15 frames that 0.5 seconds take, so nothing may have ended yet; the
    // next single frame ends the state.
    TickFrames(runtime, 7);
    EXPECT_TRUE(ended.empty());
    TickFrames(runtime, 1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Show"}));
    EXPECT_NEAR(endedAt - playedAt, 0.5, 1e-9);
    EXPECT_EQ(panel.Layout().scale.x, 1.0f);
    EXPECT_FALSE(animator.IsPlaying());
    // An ended state stays the current one at time 1 and keeps its last pose, though it no longer
    // counts as playing.
    EXPECT_EQ(animator.CurrentState(), "Show");
    EXPECT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, PlayGoesOnPlayFromStartRestartsJumpToEndFinishesNow) {
    animator.Play("Show");
    TickFrames(runtime, 6);
    float before = animator.NormalizedTime();
    // Playing the state that already runs leaves its time alone; only PlayFromStart goes back to
    // zero.
    animator.Play("Show");
    EXPECT_EQ(animator.NormalizedTime(), before);
    animator.PlayFromStart("Show");
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);

    // Another state on the same layer replaces it without ending it.
    animator.Play("Hide");
    // The jump applies the pose for time 1, here a scale of 1 - 1 = 0, and reports the end at once
    // without a tick.
    animator.JumpToEnd("Hide");
    EXPECT_EQ(panel.Layout().scale.x, 0.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Hide"}));
    TickFrames(runtime, 30);
    EXPECT_EQ(ended, (std::vector<std::string>{"Hide"})) << "jumped states do not end again";

    // Starting half way leaves 0.25 seconds, or 7.5 frames, so the eighth frame ends it.
    EXPECT_TRUE(animator.PlayAt("Show", 0.5f));
    EXPECT_EQ(panel.Layout().scale.x, 0.5f);
    TickFrames(runtime, 8);
    EXPECT_EQ(ended.back(), "Show");
}

TEST_F(AnimatorFixture, LayersPlaySideBySideAndLoopsNeverEnd) {
    animator.Play("Show");
    animator.Play("Pressed");
    animator.Play("Spin");
    // 45 frames are 1.5 seconds. Pressed ends after 0.1 and Show after 0.5, which gives the order
    // below, while Spin is half way through its second loop.
    TickFrames(runtime, 45);
    EXPECT_EQ(ended, (std::vector<std::string>{"Pressed", "Show"}));
    EXPECT_TRUE(animator.IsPlaying("Spin"));
    EXPECT_NEAR(animator.NormalizedTime("Spin"), 0.5, 1e-4);
    EXPECT_EQ(panel.Layout().scale.y, 2.0f);
    EXPECT_TRUE(animator.IsInState("Spin"));
    animator.Stop("Spin");
    EXPECT_FALSE(animator.IsPlaying("Spin"));
}

TEST_F(AnimatorFixture, UnknownStatesWarnAndDestroyedAnimatorsStop) {
    ScopedLogCapture capture;
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Animator] Animator has no state \"Missing\""));

    animator.Play("Show");
    TickFrames(runtime, 2);
    // The animator goes with its parent, so from here on the test reads only its own list and the
    // runtime. One more second would be enough for Show to end if it were still running.
    ScreenObject::Destroy(panel);
    TickFrames(runtime, 30);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(runtime.Subsystem<TweenRunner>().RunningCount(), 0u);
}
