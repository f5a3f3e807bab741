/*
 * Checks the object tree and the lifecycle of its objects: lookup, ownership, sibling order,
 * activation and the hooks run by Tick(). Objects are owned by their parent or, at the root level,
 * by a scene, so the references held by the tests stay valid while objects move. HookProbe writes
 * its hooks to a Journal, and comparing the whole journal proves both the order of hooks and the
 * absence of extra ones. Callbacks such as onUpdate let a test act from inside a hook.
 */
#include "base/Log.h"
#include "engine/HookProbe.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

using namespace Talvorn::Base;
using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;
using Talvorn::Testing::TickFrames;

namespace {

std::vector<std::string> ChildNames(const ScreenObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.Children()) {
        names.push_back(child->Name());
    }
    return names;
}

} // namespace

TEST(ScreenObject, ChildrenKeepOrderAndAreFoundByNameAndPath) {
    Runtime runtime;
    auto& root = runtime.AddRoot<ScreenObject>("Root");
    auto& header = root.AddChild<ScreenObject>("Header");
    header.AddChild<ScreenObject>("Title");
    root.AddChild<ScreenObject>("Body");

    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Header", "Body"}));
    // A path is followed one name at a time, with slashes between direct children. A missing name
    // gives null, whereas a bad index in ChildAt throws.
    EXPECT_EQ(root.Find("Header/Title"), &header.ChildAt(0));
    EXPECT_EQ(root.Find("Header/Missing"), nullptr);
    EXPECT_EQ(root.FindChild("Body"), &root.ChildAt(1));
    EXPECT_EQ(header.ChildAt(0).Parent(), &header);
    EXPECT_EQ(header.ChildAt(0).GetScene(), &runtime.ActiveScene());
    EXPECT_NE(root.Id(), header.Id());
    EXPECT_THROW(root.ChildAt(5), std::out_of_range);

    // By name at any depth: the first in depth-first order, never the object itself, nor one destroyed.
    auto& bodyTitle = root.ChildAt(1).AddChild<ScreenObject>("Title");
    EXPECT_EQ(root.FindDescendant("Title"), &header.ChildAt(0));
    EXPECT_EQ(root.FindDescendant("Root"), nullptr);
    // No tick is needed: the header and everything below it drop out of the search at once, so the
    // title under "Body" becomes the first match.
    ScreenObject::Destroy(header);
    EXPECT_EQ(root.FindDescendant("Title"), &bodyTitle);
}

TEST(ScreenObject, SetParentMovesOwnershipAndRejectsCycles) {
    Runtime runtime;
    auto& a = runtime.AddRoot<ScreenObject>("A");
    auto& b = runtime.AddRoot<ScreenObject>("B");
    auto& child = a.AddChild<ScreenObject>("Child");
    auto& grandchild = child.AddChild<ScreenObject>("Grandchild");
    b.AddChild<ScreenObject>("First");

    // Index 0 puts the child ahead of "First". Its own subtree moves with it untouched, so the
    // grandchild keeps its parent.
    child.SetParent(&b, 0);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"Child", "First"}));
    EXPECT_EQ(child.Parent(), &b);
    EXPECT_EQ(grandchild.Parent(), &child);

    // Either move would make an object its own ancestor, cutting the loop off from the scene that
    // owns it.
    EXPECT_THROW(child.SetParent(&grandchild), std::invalid_argument);
    EXPECT_THROW(child.SetParent(&child), std::invalid_argument);

    // To the root level and back: the scene now owns it.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    // Without an index the object goes to the end of the scene's roots, behind A and B.
    EXPECT_EQ(runtime.ActiveScene().Roots().back().get(), &child);
    child.SetParent(&a);
    EXPECT_EQ(&a.ChildAt(0), &child);

    Runtime other;
    auto& foreign = other.AddRoot<ScreenObject>("Foreign");
    // Objects cannot move from one runtime to another.
    EXPECT_THROW(foreign.SetParent(&a), std::invalid_argument);
}

TEST(ScreenObject, SiblingIndexReordersDrawingOrder) {
    Runtime runtime;
    auto& root = runtime.AddRoot<ScreenObject>("Root");
    for (const char* name : {"A", "B", "C", "D"}) {
        root.AddChild<ScreenObject>(name);
    }
    // A leaves index 0 and the others close up, so the indexes used below refer to the new order:
    // A is at 3 now, and C is at 2 after the next move.
    root.ChildAt(0).SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"B", "C", "D", "A"}));
    root.ChildAt(3).SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"B", "A", "C", "D"}));
    root.ChildAt(2).SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"C", "B", "A", "D"}));
    EXPECT_EQ(root.ChildAt(2).SiblingIndex(), 2u);
}

// Awake and OnEnable run before AddRoot returns. Start waits for the first tick and comes before
// that frame's Update; the second tick shows that it is not repeated.
TEST(ScreenObject, HooksRunInLifecycleOrder) {
    Journal journal;
    Runtime runtime;
    auto& probe = runtime.AddRoot<HookProbe>("P", journal);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"P.Awake", "P.OnEnable"}));

    runtime.Tick();
    runtime.Tick();
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "P.Start", "P.Update",
                                                           "P.LateUpdate", "P.Update", "P.LateUpdate"}));

    journal.Clear();
    probe.SetActive(false);
    // This tick must leave no Update or LateUpdate entry while the probe is disabled. Enabling it
    // again runs OnEnable alone, as Awake and Start happen once in an object's life.
    runtime.Tick();
    probe.SetActive(true);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"P.OnDisable", "P.OnEnable"}));
    EXPECT_EQ(probe.HasStarted(), true);
}

// An object counts as active when it and all its ancestors are. The child's own flag stays true
// under the inactive parent, yet its Awake waits until the parent is switched on.
TEST(ScreenObject, InactiveObjectsAwakeWhenFirstActivated) {
    Journal journal;
    Runtime runtime;
    auto& parent = runtime.AddRoot<ScreenObject>("Parent");
    parent.SetActive(false);
    auto& child = parent.AddChild<HookProbe>("C", journal);
    runtime.Tick();
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    runtime.Tick();
    EXPECT_EQ(journal.Of("Start").size(), 1u);

    // Moving under an inactive parent disables it.
    auto& hidden = runtime.AddRoot<ScreenObject>("Hidden");
    hidden.SetActive(false);
    journal.Clear();
    // The child was awake and enabled, so the move costs it an OnDisable, the same hook as
    // switching it off directly.
    child.SetParent(&hidden);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"C.OnDisable"}));
}

TEST(ScreenObject, BuildScopeDelaysAwakeUntilConfigured) {
    Journal journal;
    Runtime runtime;
    HookProbe* configured = nullptr;
    {
        // Awake is held back while the scope is open and runs when the closing brace destroys it,
        // so the 7 set in between is seen.
        Runtime::BuildScope build(runtime);
        auto& probe = runtime.AddRoot<HookProbe>("P", journal);
        probe.configured = 7;
        configured = &probe;
        EXPECT_TRUE(journal.Entries().empty());
    }
    EXPECT_EQ(configured->configuredAtAwake, 7);

    // Without a scope, AddChild awakes the object before returning.
    auto& immediate = runtime.AddRoot<HookProbe>("Q", journal);
    immediate.configured = 7;
    // The value 7 came after Awake had already run, so the probe recorded the initial 0.
    EXPECT_EQ(immediate.configuredAtAwake, 0);
}

// Objects made during Update miss the rest of that frame's Start and Update work. This keeps the
// rule that Start comes before the first Update.
TEST(ScreenObject, ObjectCreatedDuringUpdateStartsNextFrame) {
    Journal journal;
    Runtime runtime;
    auto& spawner = runtime.AddRoot<HookProbe>("Spawner", journal);
    spawner.onUpdate = [&](HookProbe& self) {
        // Spawns on the first update alone; otherwise the second tick would add another "New".
        if (self.ChildCount() == 0) {
            self.AddChild<HookProbe>("New", journal);
        }
    };
    runtime.Tick();
    EXPECT_EQ(journal.Count("New.Awake"), 1u);
    EXPECT_EQ(journal.Count("New.Start"), 0u);
    EXPECT_EQ(journal.Count("New.Update"), 0u);
    runtime.Tick();
    EXPECT_EQ(journal.Count("New.Start"), 1u);
    EXPECT_EQ(journal.Count("New.Update"), 1u);
}

// The start phase also takes in objects created while it runs, so "New" gets both Start and its
// first Update in the same tick.
TEST(ScreenObject, ObjectsCreatedInStartAlsoStartThisFrame) {
    Journal journal;
    Runtime runtime;
    auto& spawner = runtime.AddRoot<HookProbe>("Spawner", journal);
    spawner.onStart = [&](HookProbe& self) { self.AddChild<HookProbe>("New", journal); };
    runtime.Tick();
    EXPECT_EQ(journal.Count("New.Start"), 1u);
    EXPECT_EQ(journal.Count("New.Update"), 1u);
}

// A throwing hook costs just that one call: the next object is still updated, and "Bad" itself
// still gets its LateUpdate in the same frame.
TEST(ScreenObject, ExceptionInHookIsLoggedAndFrameGoesOn) {
    Journal journal;
    Runtime runtime;
    ScopedLogCapture capture;
    auto& bad = runtime.AddRoot<HookProbe>("Bad", journal);
    bad.onUpdate = [](HookProbe&) { throw std::runtime_error("boom"); };
    runtime.AddRoot<HookProbe>("Good", journal);
    runtime.Tick();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[ScreenObject.Update] \"Bad\" failed: boom"));
    EXPECT_EQ(journal.Count("Good.Update"), 1u);
    EXPECT_EQ(journal.Count("Bad.LateUpdate"), 1u);
}

TEST(ScreenObject, GetInChildrenAndParentFindByType) {
    Journal journal;
    Runtime runtime;
    auto& root = runtime.AddRoot<ScreenObject>("Root");
    auto& middle = root.AddChild<ScreenObject>("Middle");
    auto& first = middle.AddChild<HookProbe>("First", journal);
    auto& second = root.AddChild<HookProbe>("Second", journal);

    // The search goes depth first, so "First" wins although it lies a level deeper than "Second".
    EXPECT_EQ(root.GetInChildren<HookProbe>(), &first);
    EXPECT_EQ(root.GetAllInChildren<HookProbe>(), (std::vector<HookProbe*>{&first, &second}));
    // The upward search begins with the object itself, and a HookProbe is a ScreenObject, so it
    // finds itself rather than "Middle".
    EXPECT_EQ(first.GetInParent<ScreenObject>(), &first);
    EXPECT_EQ(middle.GetInParent<HookProbe>(), nullptr);

    // "First" becomes inactive through its parent. The flag says whether such objects are
    // included: false skips to "Second", true finds "First" again.
    middle.SetActive(false);
    EXPECT_EQ(root.GetInChildren<HookProbe>(false), &second);
    EXPECT_EQ(root.GetInChildren<HookProbe>(true), &first);
}

// An object made outside a runtime has no place to put children, so AddChild throws. Starting a
// step on it is milder and returns a handle that is already Stopped, while a Ref to it still
// works.
TEST(ScreenObject, FreeStandingObjectCannotBuildATree) {
    ScreenObject loose;
    EXPECT_FALSE(loose.IsAttached());
    EXPECT_THROW(loose.AddChild<ScreenObject>("x"), std::logic_error);
    ScopedLogCapture capture;
    EXPECT_EQ(loose.StartStep(Step{}).Status(), StepStatus::Stopped);
    EXPECT_EQ(Ref<ScreenObject>::From(loose).Get(), &loose);
}
