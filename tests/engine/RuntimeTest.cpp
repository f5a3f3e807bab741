/*
 * Checks the runtime's frame loop, clocks, application events and per-runtime subsystems. Probes
 * and phase callbacks write into a journal as frames pass, and the tests compare its order with
 * the order the runtime must keep. Two small subsystems, one made by the other's constructor, show
 * when subsystems are created and in which order they go. The closing test covers the readable
 * type names.
 */
#include "engine/Runtime.h"

#include "engine/Awaitables.h"
#include "engine/HookProbe.h"
#include "engine/TypeName.h"
#include "support/RuntimeDriver.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;
using Talvorn::Testing::TickFrames;

namespace Outer::Inner {
struct Plain {};
// A static TypeName() takes precedence over the name derived from the type itself.
struct Named {
    static std::string_view TypeName() { return "CustomName"; }
};
template <class T> struct Box {};
} // namespace Outer::Inner

namespace {

// Subsystems for the tests. The counter counts the frames of its runtime; the reader's constructor
// makes the counter, so the reader depends on it. Each notes its end in a journal, if given one.
struct FrameCounter {
    // The callback holds this, so the counter has to stay at one address for as long as it is
    // registered.
    explicit FrameCounter(Runtime& owner)
        : runtime(owner), callback(owner.AddPhaseCallback(FramePhase::Tweens, [this] { ++frames; })) {}
    // Removing the callback keeps the runtime from calling into a destroyed counter. It needs a
    // runtime that can still be used while its subsystems are being destroyed.
    ~FrameCounter() {
        runtime.RemovePhaseCallback(callback);
        if (journal != nullptr) {
            journal->Add("counter goes");
        }
    }
    Runtime& runtime;
    Runtime::PhaseCallbackId callback;
    int frames = 0;
    Journal* journal = nullptr;
};

struct CounterReader {
    // Asking for the counter here finishes it before the reader is complete. That makes the reader
    // the newer of the two, so it is destroyed first and its reference stays valid in its
    // destructor.
    explicit CounterReader(Runtime& owner) : runtime(owner), counter(owner.Subsystem<FrameCounter>()) {}
    ~CounterReader() {
        if (journal != nullptr) {
            // Looks the counter up and compares addresses, which shows that the runtime still
            // lists the same one at this point.
            journal->Add(runtime.FindSubsystem<FrameCounter>() == &counter
                             ? "reader goes, counter still there"
                             : "reader goes after the counter");
        }
    }
    Runtime& runtime;
    FrameCounter& counter;
    Journal* journal = nullptr;
};

} // namespace

TEST(Runtime, PauseResumeAndQuitReachEveryLiveObject) {
    Journal journal;
    Runtime runtime;
    auto& root = runtime.AddRoot<HookProbe>("Root", journal);
    root.AddChild<HookProbe>("Child", journal);
    auto& hidden = runtime.AddRoot<HookProbe>("Hidden", journal);
    hidden.SetActive(false); // awoken, then hidden: still live
    auto& persistent = runtime.AddRoot<HookProbe>("Persistent", journal);
    persistent.MarkPersistent();
    auto& neverAwoken = runtime.AddRoot<ScreenObject>("Off");
    neverAwoken.SetActive(false);
    // Added under an inactive parent, this probe does not wake, so it must receive neither pause
    // nor quit.
    neverAwoken.AddChild<HookProbe>("Sleeping", journal);
    auto& doomed = runtime.AddRoot<HookProbe>("Doomed", journal);
    // No tick follows, so Doomed is marked but not yet removed; the mark alone must keep the
    // events away from it.
    ScreenObject::Destroy(doomed);
    journal.Clear();

    runtime.SetPaused(true);
    runtime.SetPaused(true); // no change, no second delivery
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"Root.Pause", "Child.Pause", "Hidden.Pause", "Persistent.Pause"}));
    EXPECT_TRUE(runtime.IsPaused());
    journal.Clear();
    runtime.SetPaused(false);
    EXPECT_EQ(journal.Of("Resume").size(), 4u);

    journal.Clear();
    runtime.Quit();
    // As with pausing, a repeated call delivers nothing more, so the journal holds one Quit for
    // each live object.
    runtime.Quit();
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"Root.Quit", "Child.Quit", "Hidden.Quit", "Persistent.Quit"}));
    EXPECT_TRUE(runtime.IsQuitting());
}

TEST(Runtime, RunEndsAfterTheFrameThatQuits) {
    Journal journal;
    Runtime runtime;
    auto& probe = runtime.AddRoot<HookProbe>("P", journal);
    probe.onUpdate = [&](HookProbe&) {
        // The count already includes the running frame, so this is true during the fifth Update.
        // Run still completes that frame, which is why five LateUpdates are expected.
        if (runtime.FrameCount() == 5) {
            runtime.Quit();
        }
    };
    runtime.Run();
    EXPECT_EQ(runtime.FrameCount(), 5u);
    EXPECT_EQ(journal.Count("P.LateUpdate"), 5u);
}

TEST(Runtime, RealClockRunHoldsTheFrameRate) {
    Runtime runtime(ClockMode::Real);
    runtime.SetTargetFrameRate(100);
    auto& owner = runtime.AddRoot<ScreenObject>("Owner");
    // The coroutine reaches runtime through the captures of this lambda object, not through a copy
    // in its own frame. The lambda therefore has to be a named local that outlives the run; a
    // temporary would leave the resumed coroutine with a dangling capture.
    auto stopAfter = [&]() -> Step {
        co_await Seconds(0.1);
        runtime.Quit();
    };
    owner.StartStep(stopAfter());
    auto begin = std::chrono::steady_clock::now();
    runtime.Run();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_GE(elapsed, 0.09);
    EXPECT_LT(elapsed, 2.0);
    // The bounds are wide so that a busy machine does not fail the test, yet still catch a loop
    // that does not wait between frames.
    EXPECT_GE(runtime.FrameCount(), 8u); // about 10 frames of 10 ms, not thousands
    EXPECT_LE(runtime.FrameCount(), 40u);
}

TEST(Runtime, VirtualClockAdvancesByTheChosenDelta) {
    Runtime runtime;
    EXPECT_EQ(runtime.TargetFrameRate(), Runtime::kDefaultFrameRate);
    runtime.Tick();
    EXPECT_DOUBLE_EQ(runtime.DeltaTime(), 1.0 / 30);
    runtime.SetTargetFrameRate(60);
    runtime.Tick();
    EXPECT_DOUBLE_EQ(runtime.DeltaTime(), 1.0 / 60);
    // Replaces the delta derived from the frame rate. The Tick(2.0) below overrides it for its own
    // frame alone, so the total is 1/30 + 1/60 + 0.25 + 2.0 = 2.3 seconds.
    runtime.SetVirtualDeltaTime(0.25);
    runtime.Tick();
    runtime.Tick(2.0);
    EXPECT_DOUBLE_EQ(runtime.Time(), 1.0 / 30 + 1.0 / 60 + 0.25 + 2.0);
    EXPECT_EQ(runtime.FrameCount(), 4u);
    // Zero is not kept as a rate but brings back the default.
    runtime.SetTargetFrameRate(0);
    EXPECT_EQ(runtime.TargetFrameRate(), Runtime::kDefaultFrameRate);
    EXPECT_THROW(runtime.Tick(-1.0), std::invalid_argument);
}

TEST(Runtime, TickInsideAFrameIsRefused) {
    Journal journal;
    Runtime runtime;
    auto& probe = runtime.AddRoot<HookProbe>("P", journal);
    bool refused = false;
    probe.onUpdate = [&](HookProbe&) {
        // The exception is caught inside the hook, so the outer frame finishes normally and
        // remains the only one counted.
        try {
            runtime.Tick();
        } catch (const std::logic_error&) {
            refused = true;
        }
    };
    runtime.Tick();
    EXPECT_TRUE(refused);
    EXPECT_EQ(runtime.FrameCount(), 1u);
}

TEST(Runtime, CurrentIsTheNewestLiveRuntime) {
    // Comparing with the earlier value instead of null keeps the test valid if another runtime is
    // already alive.
    Runtime* before = Runtime::Current();
    {
        Runtime outer;
        EXPECT_EQ(Runtime::Current(), &outer);
        {
            Runtime inner;
            EXPECT_EQ(Runtime::Current(), &inner);
        }
        EXPECT_EQ(Runtime::Current(), &outer);
    }
    EXPECT_EQ(Runtime::Current(), before);
}

TEST(Runtime, PhaseCallbacksRunAtTheirPlaceInTheFrame) {
    Journal journal;
    Runtime runtime;
    auto& probe = runtime.AddRoot<HookProbe>("P", journal);
    // A first frame gets the probe's Start out of the way, so the journal below holds only what an
    // ordinary frame does.
    runtime.Tick();
    journal.Clear();
    // The phases are registered out of order on purpose: the order in the journal must come from
    // the phase, not from the registration.
    for (auto [phase, name] :
         {std::pair{FramePhase::Draw, "draw"}, std::pair{FramePhase::Input, "input"},
          std::pair{FramePhase::Tweens, "tweens"}, std::pair{FramePhase::Layout, "layout"},
          std::pair{FramePhase::PointerDispatch, "pointer"}}) {
        runtime.AddPhaseCallback(phase,
                                 [&journal, name = name] { journal.Add(std::string("phase.") + name); });
    }
    auto removed = runtime.AddPhaseCallback(FramePhase::Input, [&] { journal.Add("removed"); });
    runtime.RemovePhaseCallback(removed);
    // Destroying itself in Update makes the end-of-frame removal visible: it falls after the
    // tweens and before layout, and LateUpdate is skipped.
    probe.onUpdate = [](HookProbe& self) { ScreenObject::Destroy(self); };
    runtime.Tick();
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"phase.input", "phase.pointer", "P.Update", "phase.tweens",
                                        "P.OnDisable", "P.OnDestroy", "phase.layout", "phase.draw"}));
}

TEST(Runtime, EachRuntimeMakesItsOwnSubsystemOnFirstUse) {
    Runtime a;
    Runtime b;
    EXPECT_EQ(a.FindSubsystem<FrameCounter>(), nullptr) << "looking does not make one";
    FrameCounter& counterA = a.Subsystem<FrameCounter>();
    EXPECT_EQ(&a.Subsystem<FrameCounter>(), &counterA);
    // The lookup also works on a const runtime and yields the same object.
    EXPECT_EQ(std::as_const(a).FindSubsystem<FrameCounter>(), &counterA);
    EXPECT_EQ(b.FindSubsystem<FrameCounter>(), nullptr) << "one runtime's subsystem is not the other's";
    FrameCounter& counterB = b.Subsystem<FrameCounter>();
    EXPECT_NE(&counterB, &counterA);
    EXPECT_EQ(&counterA.runtime, &a);
    EXPECT_EQ(&counterB.runtime, &b);

    TickFrames(a, 3);
    TickFrames(b, 1);
    EXPECT_EQ(counterA.frames, 3);
    EXPECT_EQ(counterB.frames, 1);
}

TEST(Runtime, SubsystemsGoWithTheirRuntimeAfterItsObjectsNewestFirst) {
    Journal journal;
    {
        Runtime runtime;
        CounterReader& reader = runtime.Subsystem<CounterReader>(); // makes the counter before itself
        reader.journal = &journal;
        reader.counter.journal = &journal;
        auto& probe = runtime.AddRoot<HookProbe>("P", journal);
        // Objects go before subsystems, so a hook may still look up a subsystem while the runtime
        // is being torn down.
        probe.onDestroy = [&journal](HookProbe& self) {
            if (self.GetRuntime().FindSubsystem<CounterReader>() != nullptr) {
                journal.Add("P still finds the reader");
            }
        };
        TickFrames(runtime, 2);
        EXPECT_EQ(reader.counter.frames, 2);
        journal.Clear();
    }
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"P.OnDisable", "P.OnDestroy", "P still finds the reader",
                                        "reader goes, counter still there", "counter goes"}));

    // A runtime made after it (perhaps at the same address) starts without one.
    Runtime next;
    TickFrames(next, 1);
    EXPECT_EQ(next.FindSubsystem<FrameCounter>(), nullptr);
    // The counter is made only now, after the tick, so it has seen no frame.
    EXPECT_EQ(next.Subsystem<FrameCounter>().frames, 0);
}

TEST(Runtime, TypeNamesAreReadable) {
    EXPECT_EQ(TypeNameOf<Outer::Inner::Plain>(), "Plain");
    EXPECT_EQ(TypeNameOf<Outer::Inner::Named>(), "CustomName");
    // The qualifier is dropped from the outer name only; the template argument keeps its
    // namespaces.
    EXPECT_EQ(TypeNameOf<Outer::Inner::Box<Outer::Inner::Plain>>(), "Box<Outer::Inner::Plain>");
}
