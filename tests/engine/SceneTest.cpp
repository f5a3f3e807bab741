/*
 * Checks how a Runtime loads, replaces, adds and unloads scenes, and how it builds objects from
 * templates. Builders are registered by name, a load request is queued, and Tick() carries it out
 * at the end of the frame, so the tests request, tick and then inspect. HookProbe objects write
 * their hooks to a Journal as entries such as "ARoot.Awake", which lets a test count creations and
 * destructions. The journal is declared before the runtime, so it outlives the objects that refer
 * to it.
 */
#include "base/Log.h"
#include "engine/HookProbe.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/ScreenObjectBase.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

using namespace Talvorn::Base;
using namespace Talvorn::Engine;
using namespace Talvorn::Engine::Testing;
using Talvorn::Testing::TickFrames;
using Talvorn::Testing::TickUntil;

namespace {

class Marker : public ScreenObject {};
class OtherMarker : public ScreenObject {};

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& root : scene.Roots()) {
        names.push_back(root->Name());
    }
    return names;
}

// Registers scenes "A" and "B", each with one root named after the scene.
void RegisterTwoScenes(Runtime& runtime, Journal& journal) {
    // The name is copied into the builder because the loop variable is gone when the builder runs.
    // The journal is held by reference and must outlive the runtime's use of the builder.
    for (std::string name : {"A", "B"}) {
        runtime.RegisterScene(name, [&journal, name](Scene& scene) {
            auto& root = scene.AddRoot<HookProbe>(name + "Root", journal);
            root.AddChild<Marker>("Marker");
        });
    }
}

} // namespace

TEST(Scene, PlainLoadReplacesAllButPersistentRootsAtEndOfFrame) {
    Journal journal;
    Runtime runtime;
    RegisterTwoScenes(runtime, journal);
    // Roots added before a load go into the scene that is active from the start. MarkPersistent
    // then takes "Kept" out of it, while "Dropped" stays and goes away with that scene.
    auto& kept = runtime.AddRoot<HookProbe>("Kept", journal);
    kept.MarkPersistent();
    auto& child = kept.AddChild<ScreenObject>("Child");
    runtime.AddRoot<HookProbe>("Dropped", journal);

    runtime.LoadScene("A");
    EXPECT_EQ(runtime.FindScene("A"), nullptr); // not before the frame ends
    runtime.Tick();
    ASSERT_NE(runtime.FindScene("A"), nullptr);
    EXPECT_EQ(&runtime.ActiveScene(), runtime.FindScene("A"));
    EXPECT_EQ(RootNames(runtime.ActiveScene()), (std::vector<std::string>{"ARoot"}));
    EXPECT_EQ(journal.Count("Dropped.OnDestroy"), 1u);
    EXPECT_EQ(journal.Count("ARoot.Awake"), 1u);

    runtime.LoadScene("B");
    runtime.Tick();
    // The persistent scene is not part of LoadedScenes(): it holds "Kept" here, yet the count is 1
    // for B alone.
    EXPECT_EQ(runtime.LoadedScenes().size(), 1u);
    EXPECT_EQ(runtime.FindScene("A"), nullptr);
    EXPECT_EQ(journal.Count("ARoot.OnDestroy"), 1u);
    EXPECT_EQ(RootNames(runtime.PersistentScene()), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(journal.Count("Kept.OnDestroy"), 0u);
    EXPECT_EQ(child.GetScene(), &runtime.PersistentScene());
}

// Persistence belongs to whole trees: marking a child takes its root along, so the child keeps its
// parent and the active scene is left empty.
TEST(Scene, MarkPersistentOnAChildMovesItsRoot) {
    Runtime runtime;
    auto& root = runtime.AddRoot<ScreenObject>("Root");
    auto& child = root.AddChild<ScreenObject>("Child");
    child.MarkPersistent();
    EXPECT_EQ(root.GetScene(), &runtime.PersistentScene());
    EXPECT_TRUE(runtime.ActiveScene().Roots().empty());
}

TEST(Scene, AdditiveLoadKeepsLoadedScenes) {
    Journal journal;
    Runtime runtime;
    RegisterTwoScenes(runtime, journal);
    // Both requests wait for the same tick and run in the order they were made. The plain load of
    // A replaces the starting scene first, then B joins it, which gives two scenes; the reverse
    // order would leave A alone.
    runtime.LoadScene("A");
    runtime.LoadScene("B", LoadSceneMode::Additive);
    runtime.Tick();
    ASSERT_EQ(runtime.LoadedScenes().size(), 2u);
    EXPECT_EQ(runtime.ActiveScene().Name(), "A"); // additive loads do not change the active scene
    EXPECT_EQ(runtime.FindObjectsOfType<Marker>().size(), 2u);

    Scene* b = runtime.FindScene("B");
    // Searches stop finding B's objects as soon as the unload is requested, so one Marker of two
    // remains before the tick. The scene's removal and its OnDestroy are checked after the tick.
    runtime.UnloadScene(*b);
    EXPECT_EQ(runtime.FindObjectsOfType<Marker>().size(), 1u);
    runtime.Tick();
    EXPECT_EQ(runtime.LoadedScenes().size(), 1u);
    EXPECT_EQ(journal.Count("BRoot.OnDestroy"), 1u);
    EXPECT_THROW(runtime.UnloadScene(runtime.PersistentScene()), std::invalid_argument);
}

// Loads form a queue that a held load blocks. Progress goes from 0 through 0.9, where the load
// waits for permission, to 1 when the scene is active.
TEST(Scene, AsyncLoadHeldBackUntilActivationAllowed) {
    Journal journal;
    Runtime runtime;
    RegisterTwoScenes(runtime, journal);
    runtime.LoadScene("A");
    runtime.Tick();

    auto operation = runtime.LoadSceneAsync("B");
    operation->allowSceneActivation = false;
    bool completed = false;
    // The flag takes the value of isDone() inside the callback, so it also proves that the
    // operation already counts as done when its callback runs.
    operation->OnCompleted([&](SceneLoadOperation& op) { completed = op.isDone(); });
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
    runtime.LoadScene("A", LoadSceneMode::Additive); // queued behind the held load
    TickFrames(runtime, 3);
    EXPECT_FALSE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_EQ(runtime.ActiveScene().Name(), "A");
    // If the additive load could overtake the held one, there would be two scenes here.
    EXPECT_EQ(runtime.LoadedScenes().size(), 1u);
    EXPECT_EQ(journal.Count("BRoot.Awake"), 0u);

    operation->allowSceneActivation = true;
    // One tick empties the queue: B replaces the old A as a plain load, then the additive request
    // brings in a new A.
    runtime.Tick();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(runtime.ActiveScene().Name(), "B");
    EXPECT_EQ(runtime.LoadedScenes().size(), 2u); // B, then A added behind it
}

TEST(Scene, UnregisteredNameLogsAndChangesNothing) {
    Journal journal;
    Runtime runtime;
    RegisterTwoScenes(runtime, journal);
    runtime.LoadScene("A");
    runtime.Tick();
    ScopedLogCapture capture;

    runtime.LoadScene("Nowhere");
    // The asynchronous form still hands back an operation for an unknown name. It ends as done and
    // failed, so code that waits for isDone() does not hang.
    auto operation = runtime.LoadSceneAsync("Nowhere");
    runtime.Tick();
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "[Runtime.LoadScene] Scene \"Nowhere\" is not registered; nothing was loaded."));
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(runtime.ActiveScene().Name(), "A");
    EXPECT_EQ(journal.Count("ARoot.OnDestroy"), 0u);
}

// The builder sets its values after AddRoot has returned, so Awake has to be held back until the
// whole builder is done. If it ran inside AddRoot, configuredAtAwake would not be 42.
TEST(Scene, SceneAwakesAfterTheBuilderConfiguredIt) {
    Journal journal;
    Runtime runtime;
    runtime.RegisterScene("Configured", [&](Scene& scene) {
        auto& probe = scene.AddRoot<HookProbe>("P", journal);
        probe.configured = 42;
    });
    runtime.LoadScene("Configured");
    runtime.Tick();
    auto* probe = runtime.FindObjectOfType<HookProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->configuredAtAwake, 42);
    EXPECT_FALSE(probe->HasStarted()); // Start comes with the next frame
    runtime.Tick();
    EXPECT_TRUE(probe->HasStarted());
}

// An exception in a builder does not escape from Tick() and does not undo the load: the scene that
// was being built still becomes the active one.
TEST(Scene, BuilderExceptionIsLogged) {
    Runtime runtime;
    ScopedLogCapture capture;
    runtime.RegisterScene("Broken", [](Scene& scene) {
        scene.AddRoot<Marker>("Made");
        throw std::runtime_error("no assets");
    });
    runtime.LoadScene("Broken");
    runtime.Tick();
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "[Runtime.LoadScene] Building scene \"Broken\" failed: no assets"));
    EXPECT_EQ(runtime.ActiveScene().Name(), "Broken");
}

// Results follow the order of the loaded scenes, with the persistent scene last. Inactive objects
// are left out unless asked for, and destroyed ones are left out in both cases.
TEST(Scene, FindObjectsOfTypeSearchesEveryLoadedScene) {
    Journal journal;
    Runtime runtime;
    RegisterTwoScenes(runtime, journal);
    runtime.LoadScene("A");
    runtime.LoadScene("B", LoadSceneMode::Additive);
    runtime.Tick();
    auto& persistentRoot = runtime.AddRoot<ScreenObject>("Services");
    auto& persistentMarker = persistentRoot.AddChild<Marker>("PersistentMarker");
    persistentRoot.MarkPersistent();
    auto& hidden = runtime.AddRoot<Marker>("Hidden");
    hidden.SetActive(false);
    auto& doomed = runtime.AddRoot<Marker>("Doomed");
    // No tick follows, so this object is still waiting to be removed; the searches below must skip
    // it already.
    ScreenObject::Destroy(doomed);

    auto markers = runtime.FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0]->Parent()->Name(), "ARoot");
    EXPECT_EQ(markers[1]->Parent()->Name(), "BRoot");
    EXPECT_EQ(markers[2], &persistentMarker);
    // The three markers above plus "Hidden" make 4; "Doomed" is still not counted.
    EXPECT_EQ(runtime.FindObjectsOfType<Marker>(true).size(), 4u);
    EXPECT_EQ(runtime.FindObjectOfType<Marker>(), markers[0]);
    EXPECT_EQ(runtime.FindObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(runtime.FindObjectByName("PersistentMarker"), &persistentMarker);
    EXPECT_EQ(runtime.FindObjectByName("Hidden"), nullptr);
}

TEST(Scene, TemplatesInstantiateUnderAParent) {
    Journal journal;
    Runtime runtime;
    runtime.RegisterTemplate("Dialog", [&](TemplateContext& context) {
        auto& root = context.CreateRoot<HookProbe>("Dialog", journal);
        root.configured = 3;
        root.AddChild<Marker>("Body");
    });
    auto& canvas = runtime.AddRoot<ScreenObject>("Canvas");

    // The template's builder also finishes before Awake, which is why the probe sees 3 in
    // configuredAtAwake.
    auto* dialog = ScreenObjectBase::InstantiateWithParent<HookProbe>("Dialog", &canvas);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Parent(), &canvas);
    EXPECT_EQ(dialog->configuredAtAwake, 3);

    // The type argument picks which object of the new instance is returned, not what is built. The
    // whole dialog is made, and the result is its "Body" child rather than its root.
    auto* body = runtime.Instantiate<Marker>("Dialog");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), "Body");
    EXPECT_EQ(body->Parent()->Parent(), nullptr); // a new root of the active scene

    ScopedLogCapture capture;
    // The type can be looked up only after the instance is built, so a miss leaves an unwanted
    // dialog under the canvas. It is gone after the next tick, leaving the first dialog as the one
    // child.
    EXPECT_EQ(runtime.Instantiate<OtherMarker>("Dialog", &canvas), nullptr);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "[Runtime.Instantiate] Template \"Dialog\" has no OtherMarker."));
    runtime.Tick();
    EXPECT_EQ(canvas.ChildCount(), 1u); // the useless instance was removed

    EXPECT_EQ(runtime.Instantiate<Marker>("Missing"), nullptr);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "[Runtime.Instantiate] Template \"Missing\" is not registered."));

    // A template has to yield a single root; with two the build counts as failed and the caller
    // gets null.
    runtime.RegisterTemplate("TwoRoots", [](TemplateContext& context) {
        context.CreateRoot<Marker>("One");
        context.CreateRoot<Marker>("Two");
    });
    EXPECT_EQ(runtime.Instantiate<Marker>("TwoRoots"), nullptr);
    EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error,
                                       "[Runtime.Instantiate] Building template \"TwoRoots\" failed"));
}
