/*
 * Checks what destroying a screen object does at once and what waits for the end of the frame.
 * Destroy marks the object straight away, so references read null and the object can no longer
 * move, while the hooks and the removal from the tree happen inside the next or current Tick. The
 * tests build small trees of probes, destroy parts of them from outside or from within a hook,
 * tick, and then read the journal and the scene's root list. Each journal is declared before its
 * runtime, because tearing the runtime down still runs hooks that write to it.
 */
#include "base/Log.h"
#include "engine/HookProbe.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;

TEST(Destroy, InsideUpdateTakesEffectAtEndOfFrame) {
    Journal journal;
    Runtime runtime;
    auto& victim = runtime.AddRoot<HookProbe>("Victim", journal);
    auto& killer = runtime.AddRoot<HookProbe>("Killer", journal);
    // The id is copied now because the reference must not be used after the tick, when the object
    // is gone.
    ObjectId victimId = victim.Id();
    bool stillInTreeAfterDestroy = false;
    killer.onUpdate = [&](HookProbe& self) {
        ScreenObject::Destroy(victim);
        ScreenObject::Destroy(victim); // twice is harmless
        ScreenObject::Destroy(self);   // so is destroying yourself mid-update
        // Removal waits for the end of the frame, so both roots are still counted here although
        // both are already marked.
        stillInTreeAfterDestroy = runtime.ActiveScene().Roots().size() == 2;
    };
    runtime.Tick();

    EXPECT_TRUE(stillInTreeAfterDestroy);
    EXPECT_EQ(runtime.ActiveScene().Roots().size(), 0u);
    EXPECT_EQ(ObjectRegistry::Find(victimId), nullptr);
    // Victim updated before Killer destroyed it; neither got LateUpdate after the Destroy call.
    EXPECT_EQ(journal.Count("Victim.LateUpdate"), 0u);
    EXPECT_EQ(journal.Count("Killer.LateUpdate"), 0u);
    EXPECT_EQ(journal.Count("Victim.OnDestroy"), 1u);
    EXPECT_EQ(journal.Count("Killer.OnDestroy"), 1u);
}

TEST(Destroy, RefReadsNullFromTheDestroyCall) {
    Journal journal;
    Runtime runtime;
    auto& target = runtime.AddRoot<HookProbe>("T", journal);
    auto ref = Ref<HookProbe>::From(target);
    Ref<ScreenObject> base = ref; // up-conversion keeps the id
    EXPECT_EQ(ref.Get(), &target);
    EXPECT_TRUE(base == ref.Cast<ScreenObject>());
    EXPECT_FALSE(ref == nullptr);

    ScreenObject::Destroy(target);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(base));
    EXPECT_TRUE(ref == nullptr);
    // A reference whose target was destroyed compares equal to null but is not unset. Only the
    // default-constructed one below reports that, so code can tell "gone" from "never assigned".
    EXPECT_FALSE(ref.IsUnset());
    runtime.Tick();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(Ref<HookProbe>().IsUnset());
}

TEST(Destroy, SubtreeGoesChildrenFirstThenParent) {
    Journal journal;
    Runtime runtime;
    auto& root = runtime.AddRoot<HookProbe>("Root", journal);
    auto& a = root.AddChild<HookProbe>("A", journal);
    a.AddChild<HookProbe>("A1", journal);
    a.AddChild<HookProbe>("A2", journal);
    root.AddChild<HookProbe>("B", journal);
    runtime.Tick();
    bool parentReachableFromChild = false;
    // The downcast holds because A1, the first child of A, was added as a HookProbe. The hook
    // checks that a child can still reach its parent while it is being destroyed.
    static_cast<HookProbe&>(a.ChildAt(0)).onDestroy = [&](HookProbe& self) {
        parentReachableFromChild = self.Parent() == &a;
    };
    journal.Clear();

    ScreenObject::Destroy(root);
    EXPECT_TRUE(journal.Entries().empty()); // nothing happens before the end of the frame
    runtime.Tick();
    EXPECT_EQ(journal.Of("OnDestroy"),
              (std::vector<std::string>{"A1.OnDestroy", "A2.OnDestroy", "A.OnDestroy", "B.OnDestroy",
                                        "Root.OnDestroy"}));
    // Each object is disabled just before its OnDestroy.
    EXPECT_EQ(journal.Entries()[0], "A1.OnDisable");
    EXPECT_EQ(journal.Entries()[1], "A1.OnDestroy");
    EXPECT_TRUE(parentReachableFromChild);
    EXPECT_TRUE(runtime.ActiveScene().Roots().empty());
}

TEST(Destroy, ObjectsAddedToOrMovedUnderDestroyedParentGoWithIt) {
    Journal journal;
    Runtime runtime;
    auto& doomed = runtime.AddRoot<ScreenObject>("Doomed");
    auto& survivor = runtime.AddRoot<ScreenObject>("Survivor");
    auto& moved = survivor.AddChild<HookProbe>("Moved", journal);
    // Doomed is marked before it gains either child, so both must pick up the mark from their new
    // parent rather than from this call.
    ScreenObject::Destroy(doomed);
    auto& late = doomed.AddChild<HookProbe>("Late", journal);
    moved.SetParent(&doomed);

    EXPECT_TRUE(late.IsDestroyed());
    EXPECT_TRUE(moved.IsDestroyed());
    EXPECT_EQ(journal.Count("Late.Awake"), 0u); // never woke up, so no OnDestroy either
    runtime.Tick();
    EXPECT_EQ(runtime.ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(survivor.ChildCount(), 0u);
    EXPECT_EQ(journal.Count("Moved.OnDestroy"), 1u);
    EXPECT_EQ(journal.Count("Late.OnDestroy"), 0u);
}

TEST(Destroy, DestroyedObjectNoLongerMoves) {
    Runtime runtime;
    auto& a = runtime.AddRoot<ScreenObject>("A");
    auto& b = runtime.AddRoot<ScreenObject>("B");
    auto& child = a.AddChild<ScreenObject>("Child");
    ScreenObject::Destroy(child);
    // A live object may move under a destroyed parent, as the test above shows, but an object
    // already marked stays where it is: the call leaves A as the parent.
    child.SetParent(&b);
    EXPECT_EQ(child.Parent(), &a);
    runtime.Tick();
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(b.ChildCount(), 0u);
}

TEST(Destroy, OnDestroyMayDestroyOthersAndCreateObjects) {
    Journal journal;
    Runtime runtime;
    auto& first = runtime.AddRoot<HookProbe>("First", journal);
    auto& second = runtime.AddRoot<HookProbe>("Second", journal);
    // This runs while the tick is already removing objects. Second, marked only now, must still go
    // in the same tick, whereas the new root must survive it.
    first.onDestroy = [&](HookProbe&) {
        ScreenObject::Destroy(second);
        runtime.AddRoot<HookProbe>("Replacement", journal);
    };
    ScreenObject::Destroy(first);
    runtime.Tick();
    EXPECT_EQ(journal.Count("Second.OnDestroy"), 1u);
    ASSERT_EQ(runtime.ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(runtime.ActiveScene().Roots()[0]->Name(), "Replacement");
}

TEST(Destroy, RuntimeTeardownDestroysEverything) {
    Journal journal;
    // The id and the journal live outside the block so that they can be checked after the
    // runtime's destructor has run without any tick.
    ObjectId id = 0;
    {
        Runtime runtime;
        auto& root = runtime.AddRoot<HookProbe>("Root", journal);
        root.AddChild<HookProbe>("Child", journal);
        auto& kept = runtime.AddRoot<HookProbe>("Kept", journal);
        kept.MarkPersistent();
        id = root.Id();
    }
    // Ordinary roots go before the persistent one, and within a tree the child goes before its
    // parent.
    EXPECT_EQ(journal.Of("OnDestroy"),
              (std::vector<std::string>{"Child.OnDestroy", "Root.OnDestroy", "Kept.OnDestroy"}));
    EXPECT_EQ(ObjectRegistry::Find(id), nullptr);
}
