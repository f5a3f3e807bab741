/*
 * Covers how roots move to the persistent scene, claim an optional key and give it up when
 * destroyed. MakeRoot builds each root; a key that is already held gets the newcomer destroyed as
 * it wakes, and Tick completes removals. The set of keys is reached statically, so the tests
 * compare it with the roots the Runtime still holds.
 */
#include "boot/PersistentRoot.h"

#include "base/Log.h"
#include "engine/Awaitables.h"
#include "engine/Runtime.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

using namespace Marrowgate::Boot;
using namespace Talvorn::Base;
using namespace Talvorn::Engine;

namespace {

PersistentRoot& MakeRoot(Runtime& runtime, std::optional<std::string> key) {
    // Holds back Awake until the function returns. Without the scope the root would wake inside
    // AddRoot, before m_RootKey is set and the child exists, and would count as unkeyed.
    Runtime::BuildScope build(runtime);
    auto& root = runtime.AddRoot<PersistentRoot>("Root");
    root.m_RootKey = std::move(key);
    root.AddChild<ScreenObject>("Service");
    return root;
}

} // namespace

TEST(PersistentRoot, UnkeyedRootsAlwaysPersist) {
    Runtime runtime;
    auto& a = MakeRoot(runtime, std::nullopt);
    auto& b = MakeRoot(runtime, std::nullopt);
    EXPECT_EQ(a.GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(b.GetScene(), &runtime.PersistentScene());
    EXPECT_TRUE(PersistentRoot::CreatedRootKeys().empty());
}

TEST(PersistentRoot, DuplicateKeyDestroysTheNewcomer) {
    Runtime runtime;
    ScopedLogCapture capture;
    auto& first = MakeRoot(runtime, "services");
    auto& second = MakeRoot(runtime, "services");
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_TRUE(second.ChildAt(0).IsDestroyed());
    // The message says that a persistent object was already created with this key, followed by the
    // key.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "すでにこのキーで永続オブジェクトが生成済みです:services"));
    runtime.Tick();
    // The newcomer's departure does not release the key its elder holds.
    EXPECT_EQ(PersistentRoot::CreatedRootKeys(), (std::set<std::string>{"services"}));
    EXPECT_EQ(runtime.PersistentScene().Roots().size(), 1u);
}

TEST(PersistentRoot, KeyIsReleasedWhenItsRootGoes) {
    Runtime runtime;
    ScopedLogCapture capture;
    auto& first = MakeRoot(runtime, "services");
    ScreenObject::Destroy(first);
    runtime.Tick();
    EXPECT_TRUE(PersistentRoot::CreatedRootKeys().empty());
    auto& again = MakeRoot(runtime, "services");
    EXPECT_FALSE(again.IsDestroyed());
    EXPECT_TRUE(capture.Messages(LogLevel::Error).empty());
}

TEST(PersistentRoot, DestroyAllTakesOneFrame) {
    Runtime runtime;
    MakeRoot(runtime, "a");
    MakeRoot(runtime, std::nullopt);
    auto& caller = runtime.AddRoot<ScreenObject>("Caller");
    bool done = false;
    // Kept in a named variable because the suspended step reaches done through the lambda, which
    // must outlive it.
    auto destroyAll = [&]() -> Step {
        co_await NextFrame{}; // called from inside a frame, as a button or a boot step would
        co_await PersistentRoot::DestroyAll();
        done = true;
    };
    caller.StartStep(destroyAll());
    runtime.Tick();
    EXPECT_TRUE(PersistentRoot::CreatedRootKeys().empty());
    EXPECT_TRUE(runtime.PersistentScene().Roots().empty()); // gone at the end of that frame, probe too
    // The step resumed in this frame and marked the roots, but DestroyAll returns only in the
    // frame after their removal.
    EXPECT_FALSE(done);
    runtime.Tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(runtime.ActiveScene().Roots().size(), 1u); // the caller

    // Started between frames, it still ends only once the roots are gone.
    MakeRoot(runtime, "b");
    StepHandle between = caller.StartStep(PersistentRoot::DestroyAll());
    // StartStep runs DestroyAll up to its first wait, so the marking needs no Tick, and
    // GetRootObjects leaves out marked roots.
    EXPECT_TRUE(runtime.PersistentScene().GetRootObjects().empty()); // all marked at once
    runtime.Tick();
    EXPECT_TRUE(runtime.PersistentScene().Roots().empty());
    EXPECT_TRUE(between.IsRunning());
    runtime.Tick();
    EXPECT_FALSE(between.IsRunning());
}
