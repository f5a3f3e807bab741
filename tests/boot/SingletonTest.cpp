/*
 * Checks which object a Singleton hands out as instances wake, collide and are destroyed. Counter
 * counts its initialise and finalise hooks, which tells the accepted object from a rejected
 * duplicate, whose hooks must not run. Without a BuildScope an object wakes inside AddRoot or
 * AddChild, while its removal completes in the next Tick.
 */
#include "boot/Singleton.h"

#include "base/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace Marrowgate::Boot;
using namespace Talvorn::Base;
using namespace Talvorn::Engine;

namespace {

class Counter : public Singleton<Counter> {
public:
    static inline int initialized = 0;
    static inline int finalized = 0;

protected:
    void InitializeOnAwake() override { ++initialized; }
    void FinalizeOnDestroy() override { ++finalized; }
};

class Renamed : public Singleton<Renamed> {
public:
    // Supplies the name that Instance puts in its warning, in place of the class name.
    static std::string_view TypeName() { return "CalendarService"; }
};

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters are static and outlive each Runtime, so counts from one test would
        // otherwise leak into the next.
        Counter::initialized = 0;
        Counter::finalized = 0;
    }
};

} // namespace

TEST_F(CounterTest, DuplicateIsRemovedAndTheOlderWins) {
    Runtime runtime;
    auto& older = runtime.AddRoot<Counter>("Older");
    auto& newer = runtime.AddRoot<ScreenObject>("Holder").AddChild<Counter>("Newer");
    EXPECT_EQ(Counter::Instance(), &older);
    EXPECT_TRUE(newer.IsDestroyed());
    EXPECT_EQ(Counter::initialized, 1);
    runtime.Tick();
    EXPECT_EQ(runtime.FindObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(Counter::finalized, 0); // the duplicate was never initialised

    ScreenObject::Destroy(older);
    runtime.Tick();
    EXPECT_EQ(Counter::finalized, 1);
    ScopedLogCapture capture;
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Counter is nothing"));

    // With the old one gone, a new one is accepted.
    auto& replacement = runtime.AddRoot<Counter>("Replacement");
    EXPECT_EQ(Counter::Instance(), &replacement);
    EXPECT_EQ(Counter::initialized, 2);
}

TEST_F(CounterTest, InstanceScansForAnObjectNotYetAwake) {
    Runtime runtime;
    Counter* found = nullptr;
    {
        Runtime::BuildScope build(runtime);
        auto& created = runtime.AddRoot<Counter>("Created");
        // The object has not registered itself yet, so Instance has to search the runtime's
        // objects; finding one does not initialise it.
        found = Counter::Instance(); // before its Awake
        EXPECT_EQ(found, &created);
        EXPECT_EQ(Counter::initialized, 0);
    }
    EXPECT_EQ(Counter::initialized, 1); // its own Awake then initialises it once
    EXPECT_EQ(Counter::Instance(), found);
}

TEST_F(CounterTest, InstanceFromAnEndedRuntimeReadsNothing) {
    {
        Runtime runtime;
        runtime.AddRoot<Counter>("Service");
        EXPECT_NE(Counter::Instance(), nullptr);
    }
    ScopedLogCapture capture;
    // The service went with its Runtime, so a pointer remembered from the call above would dangle;
    // Instance has to return null instead.
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(Renamed::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "CalendarService is nothing"));
}
