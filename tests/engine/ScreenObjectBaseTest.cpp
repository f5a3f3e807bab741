/*
 * Checks two helpers of ScreenObjectBase: the animator it looks up and remembers, and the rebuilds
 * of its own layout, at once or after a delay on the virtual clock.
 */
#include "engine/ScreenObjectBase.h"

#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>

namespace Talvorn::Engine {
namespace {

using Talvorn::Testing::TickFor;

struct Panel : ScreenObjectBase {};

TEST(ScreenObjectBase, FindsItsAnimatorOnceAndLooksAgainWhenItIsGone) {
    Runtime runtime(ClockMode::Virtual);
    auto& panel = runtime.AddRoot<Panel>("Panel");
    EXPECT_EQ(panel.animator(), nullptr) << "no animator yet";
    auto& inner = panel.AddChild<ScreenObject>("Inner");
    inner.AddChild<Animator>("Deep");
    EXPECT_EQ(panel.animator(), nullptr) << "only its own children count";

    auto& first = panel.AddChild<Animator>("Animator");
    EXPECT_EQ(panel.animator(), &first);
    auto& second = panel.AddChild<Animator>("Second");
    // Puts the second animator ahead, so a new search would return that one and the next check can
    // tell a kept result from a repeated search.
    first.SetSiblingIndex(panel.ChildCount() - 1);
    EXPECT_EQ(panel.animator(), &first) << "the one found is kept";
    ScreenObject::Destroy(first);
    EXPECT_EQ(panel.animator(), &second);
    EXPECT_EQ(&panel.cachedTransform(), &panel);
    EXPECT_EQ(&panel.cachedLayoutRect(), &panel.Layout());
}

TEST(ScreenObjectBase, RebuildsItsLayoutNowOrASecondLater) {
    // No host: nothing lays the tree out in the frames, so only the object's own rebuilds do.
    Runtime runtime(ClockMode::Virtual);
    auto& panel = runtime.AddRoot<Panel>("Panel");
    panel.Layout().Stretch(40.0f, 0.0f, 40.0f, 0.0f);
    auto& child = panel.AddChild<ScreenObject>("Child");
    child.Layout().Stretch();

    panel.LayoutRebuildImmediate();
    // The margins are taken from a width of 1080: 1080 - 2 * 40 = 1000, and later 1080 - 2 * 90 =
    // 900.
    EXPECT_FLOAT_EQ(child.Layout().rect.size.x, 1000.0f);

    panel.Layout().Stretch(90.0f, 0.0f, 90.0f, 0.0f);
    panel.LayoutRebuildNextFrame();
    TickFor(runtime, 0.5);
    panel.LayoutRebuildNextFrame(); // starts the wait again
    // Now 1.4 s after the first request but 0.9 s after the second. Without the restart the
    // rebuild would have run at 1.0 s; the next 0.2 s bring it to 1.1 s.
    TickFor(runtime, 0.9);
    EXPECT_FLOAT_EQ(child.Layout().rect.size.x, 1000.0f) << "still waiting";
    TickFor(runtime, 0.2);
    EXPECT_FLOAT_EQ(child.Layout().rect.size.x, 900.0f);
}

} // namespace
} // namespace Talvorn::Engine
