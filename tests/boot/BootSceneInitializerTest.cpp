/*
 * Ticks the fixture's boot scene and checks which steps ran, which scene followed and what was
 * logged. The initializer goes through its list, waits for each service's step and then loads the
 * next scene or the error scene; InitializeEnd in "Next" goes on to "Main" or "FirstSetup". The
 * tests tick until the expected scene is there. The event trace, the first-boot flag and the set
 * of root keys are static and outlive a runtime, so each test starts by resetting or checking
 * them.
 */
#include "BootFixture.h"
#include "base/Log.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

using namespace Marrowgate::Boot;
using namespace Marrowgate::Boot::Testing;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
using Talvorn::Testing::TickFrames;
using Talvorn::Testing::TickUntil;

namespace {

class BootPipeline : public ::testing::Test {
protected:
    void SetUp() override {
        BootTrace::events.clear();
        FakeStore::firstBoot = false;
        // Every earlier runtime is gone, and with it every key its roots held.
        ASSERT_TRUE(PersistentRoot::CreatedRootKeys().empty());
    }

    // The scene builder holds the config by reference and reads it when the scene is built, so a
    // test has to make its changes before that.
    void Boot() {
        RegisterBootScenes(runtime, config);
        runtime.LoadScene("Boot");
    }

    // Compares the ends of the events: ".Initialized" finds the finished steps of all services,
    // while "Store.Initialize" finds only the start of the store's step, not "Store.Initialized"
    // or "Store.InitializeOnAwake".
    std::vector<std::string> Events(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& e : BootTrace::events) {
            // Without the size check the subtraction would wrap around for an event shorter than
            // the suffix.
            if (e.size() >= suffix.size() &&
                e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    // Members are destroyed in reverse order, so the runtime goes first, while the config its
    // scene builder refers to and the capture still exist.
    ScopedLogCapture capture;
    BootSceneConfig config;
    Runtime runtime;
};

} // namespace

TEST_F(BootPipeline, RunsStepsInListOrderThenLoadsTheNextScene) {
    config.scheduler.frames = 2; // one step over several frames delays the next
    Boot();
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));

    // Both services awake before any step starts. The scheduler's two frames of waiting lie
    // between its two step events, and the store starts only after them.
    EXPECT_EQ(BootTrace::events,
              (std::vector<std::string>{"Scheduler.InitializeOnAwake", "Store.InitializeOnAwake",
                                        "Scheduler.Initialize", "Scheduler.Initialized", "Store.Initialize",
                                        "Store.Initialized"}));
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Initialize End"));
    EXPECT_FALSE(IsLoaded(runtime, "Boot"));
    // The services survived both scene changes.
    EXPECT_NE(FakeStore::Instance(), nullptr);
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    // The store moved to the persistent scene along with its root, which is why unloading "Boot"
    // did not destroy it.
    EXPECT_EQ(FakeStore::Instance()->GetScene(), &runtime.PersistentScene());
    EXPECT_TRUE(capture.Messages(LogLevel::Error).empty());
}

TEST_F(BootPipeline, InitializeEndRoutesByFirstBoot) {
    for (bool firstBoot : {true, false}) {
        SCOPED_TRACE(firstBoot ? "first boot" : "later boot");
        FakeStore::firstBoot = firstBoot;
        // A new runtime for each round: its persistent root goes at the end of the round, and the
        // next round can use the key "services" again.
        Runtime fresh;
        BootSceneConfig freshConfig;
        RegisterBootScenes(fresh, freshConfig);
        fresh.LoadScene("Boot");
        // Waiting for either scene lets a wrong route fail at the checks below, which say what was
        // loaded.
        ASSERT_TRUE(
            TickUntil(fresh, [&] { return IsLoaded(fresh, "FirstSetup") || IsLoaded(fresh, "Main"); }));
        EXPECT_EQ(IsLoaded(fresh, "FirstSetup"), firstBoot);
        EXPECT_EQ(IsLoaded(fresh, "Main"), !firstBoot);
    }
}

TEST_F(BootPipeline, FailingStepLoadsErrorSceneAndRunsNothingLater) {
    struct Case {
        const char* name;
        StepScript script;
        std::string expectedLog;
    };
    StepScript reported;
    reported.frames = 1;
    reported.error = "LocalData.json is unreadable";
    StepScript throwing;
    throwing.throws = true;
    StepScript vanishing;
    // The fake destroys itself and then waits for frames without end, so its step never finishes.
    // The run can move on only by noticing that the owner is gone.
    vanishing.destroyOwner = true;
    // A reported error is logged as it stands, while an exception's text gets the name of the
    // service in front.
    const Case cases[] = {
        {"reported error", reported, "Boot initialize failed: LocalData.json is unreadable"},
        {"exception", throwing, "Boot initialize failed: Scheduler: disk on fire"},
        {"service destroyed mid-step", vanishing,
         "Boot initialize failed: Scheduler was destroyed before its boot step finished."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootTrace::events.clear();
        // A capture for each case, so that an error logged in an earlier round cannot satisfy this
        // one.
        ScopedLogCapture log;
        Runtime fresh;
        BootSceneConfig freshConfig;
        // The scheduler stands before the store in the list, so a missing "Store.Initialize" shows
        // that the run stopped at the failure.
        freshConfig.scheduler = c.script;
        RegisterBootScenes(fresh, freshConfig);
        fresh.LoadScene("Boot");
        ASSERT_TRUE(TickUntil(fresh, [&] { return IsLoaded(fresh, "BootError"); }));
        // A few more frames give a wrongly continued run the time to show itself.
        TickFrames(fresh, 3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expectedLog)) << log.Messages(LogLevel::Error).front();
        EXPECT_TRUE(Events("Store.Initialize").empty());
        EXPECT_FALSE(IsLoaded(fresh, "Next"));
        EXPECT_FALSE(IsLoaded(fresh, "Main"));
    }
}

TEST_F(BootPipeline, EmptyOrDestroyedElementsAreSkippedSilently) {
    config.extraElements = [](Scene& scene, std::vector<Ref<ScreenObject>>& list) {
        list.emplace_back();                               // never set
        auto& gone = scene.AddRoot<FakeScheduler>("Gone"); // a duplicate scheduler: removed at Awake
        // The reference is taken while the object still exists and reads as null once the object
        // is destroyed.
        list.push_back(Ref<ScreenObject>::From(gone));
        auto& destroyed = scene.AddRoot<BootApp>("Destroyed");
        ScreenObject::Destroy(destroyed);
        list.push_back(Ref<ScreenObject>::From(destroyed));
    };
    Boot();
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));
    EXPECT_TRUE(capture.Messages(LogLevel::Error).empty());
    EXPECT_TRUE(capture.Messages(LogLevel::Warning).empty());
    EXPECT_EQ(Events(".Initialized"),
              (std::vector<std::string>{"Scheduler.Initialized", "Store.Initialized"}));
}

TEST_F(BootPipeline, ElementThatIsNoBootStepIsLoggedAndBootContinues) {
    config.extraElements = [](Scene& scene, std::vector<Ref<ScreenObject>>& list) {
        // This object is alive but has no boot step, so it is reported where an empty element
        // would be passed over. The run goes on, and the scheduler and the store still finish.
        list.push_back(Ref<ScreenObject>::From(scene.AddRoot<ScreenObject>("Decoration")));
    };
    Boot();
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{"Decoration does not implement IBootInitializable."}));
    EXPECT_EQ(Events(".Initialized").size(), 2u);
}

TEST_F(BootPipeline, EmptySceneNamesKeepTheBootScene) {
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing step, no error scene" : "no next scene");
        BootTrace::events.clear();
        ScopedLogCapture log;
        Runtime fresh;
        BootSceneConfig freshConfig;
        if (failing) {
            // The store is last in the list, and the fake records its end even after it has set an
            // error. That is why two finished steps are expected in both rounds.
            freshConfig.store.error = "broken";
            freshConfig.errorScene = "";
        } else {
            freshConfig.nextScene = "";
        }
        RegisterBootScenes(fresh, freshConfig);
        fresh.LoadScene("Boot");
        // A fixed number of frames, as there is no scene change to wait for.
        TickFrames(fresh, 5);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Boot initialize failed: broken"), failing);
        EXPECT_EQ(Events(".Initialized").size(), 2u);
        EXPECT_TRUE(IsLoaded(fresh, "Boot"));
        EXPECT_EQ(fresh.LoadedScenes().size(), 1u);
    }
}

TEST_F(BootPipeline, LoadingBootTwiceKeepsTheFirstServices) {
    Boot();
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));
    const auto storeId = FakeStore::Instance()->Id();
    const auto dispatcher = &MainThreadDispatcher::Instance();
    BootTrace::events.clear();

    runtime.LoadScene("Boot");
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Boot"); }));
    // The second "Boot" scene builds another root with the key "services", which the first root
    // still holds, so the copy is refused with this error.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "すでにこのキーで永続オブジェクトが生成済みです:services"));
    // The new initializer's list refers to the refused copies, so it finds nothing to run and goes
    // straight on.
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));

    EXPECT_EQ(FakeStore::Instance()->Id(), storeId);
    EXPECT_EQ(&MainThreadDispatcher::Instance(), dispatcher);
    EXPECT_EQ(runtime.FindObjectsOfType<FakeStore>().size(), 1u);
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 1u);
    // The copies never initialised, and the services were not booted again.
    EXPECT_TRUE(BootTrace::events.empty());
}

TEST_F(BootPipeline, DestroyAllThenBootStartsEverythingFresh) {
    Boot();
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));
    // The reference still gives the id after the store is destroyed, when Get returns null; the
    // comparison with the new store needs that.
    auto oldStore = Ref<FakeStore>::From(FakeStore::Instance());
    // A persistent object outside any keyed root, which DestroyAll has to remove as well.
    runtime.AddRoot<ScreenObject>("Unkeyed").MarkPersistent();
    BootTrace::events.clear();

    // What the error page's retry does, from an object of the current (non-persistent) scene.
    bool persistentSceneEmptyAfterWait = false;
    // The coroutine reaches its captures through the lambda object, so the lambda has to stay
    // alive until the step ends. A temporary called on the spot would be gone after the first
    // wait.
    auto retry = [&]() -> Step {
        co_await PersistentRoot::DestroyAll();
        persistentSceneEmptyAfterWait = runtime.PersistentScene().Roots().empty();
        runtime.LoadScene("Boot");
    };
    auto& page = runtime.AddRoot<ScreenObject>("BootErrorPage");
    // The page belongs to the current scene, so DestroyAll does not take away the very step that
    // is waiting for it.
    page.StartStep(retry());
    // No tick has passed since the step started: the keys and the old store must be gone at once,
    // not some frames later.
    EXPECT_TRUE(PersistentRoot::CreatedRootKeys().empty());
    EXPECT_EQ(oldStore.Get(), nullptr);
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Boot"); }));
    ASSERT_TRUE(TickUntil(runtime, [&] { return IsLoaded(runtime, "Main"); }));

    EXPECT_TRUE(persistentSceneEmptyAfterWait);
    EXPECT_FALSE(
        capture.Contains(LogLevel::Error, "すでにこのキーで永続オブジェクトが生成済みです:services"));
    ASSERT_NE(FakeStore::Instance(), nullptr);
    EXPECT_NE(FakeStore::Instance()->Id(), oldStore.Id());
    EXPECT_EQ(PersistentRoot::CreatedRootKeys(), (std::set<std::string>{"services"}));
    // The old services finalize first, before either new one awakes.
    EXPECT_EQ(BootTrace::events,
              (std::vector<std::string>{"Scheduler.FinalizeOnDestroy", "Store.FinalizeOnDestroy",
                                        "Scheduler.InitializeOnAwake", "Store.InitializeOnAwake",
                                        "Scheduler.Initialize", "Scheduler.Initialized", "Store.Initialize",
                                        "Store.Initialized"}));
    EXPECT_EQ(runtime.FindObjectByName("PersistentSceneProbe"), nullptr);
    EXPECT_EQ(runtime.FindObjectByName("Unkeyed"), nullptr);
}

TEST_F(BootPipeline, BootRunStopsWithItsSceneAndTakesTheRunningStepAlong) {
    // Long enough that the step is still waiting when the scene changes.
    config.scheduler.frames = 100;
    Boot();
    ASSERT_TRUE(TickUntil(runtime, [&] { return !Events("Scheduler.Initialize").empty(); }));
    auto* initializer = runtime.FindObjectOfType<BootSceneInitializer>();
    ASSERT_NE(initializer, nullptr);
    // Taken before the load, because the initializer goes with its scene while the handle can
    // still be asked.
    auto run = initializer->BootRun();
    runtime.LoadScene("Main"); // leaves the boot scene mid-run
    runtime.Tick();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(runtime.RunningStepCount(), 0u); // the scheduler's step did not outlive the run
    // More than the 100 frames the step wanted, so a step that had survived would have recorded
    // its end by now.
    TickFrames(runtime, 120);
    EXPECT_TRUE(Events(".Initialized").empty());
}
