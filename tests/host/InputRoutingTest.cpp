#include "HostTestSupport.h"
#include "engine/input/HitTest.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Talvorn::Engine::Testing {
namespace {

using ::testing::ElementsAre;

// A back probe over the whole area and a front probe inside a group, on top of it.
struct GroupScreen : HostedScreen {
    GroupScreen() {
        PlaceProbe(root, "Back", {0, 0, 1000, 1000});
        group = &Build(root).Add<CanvasGroup>("Group", {0, 0, 1000, 1000});
        front = &PlaceProbe(*group, "Front", {100, 100, 400, 400});
        host.Frames(1);
    }
    CanvasGroup* group = nullptr;
    Probe* front = nullptr;
};

TEST(InputRoutingTest, GroupsBlockOrPassTouchesToTheirSubtree) {
    struct Case {
        const char* name;
        bool interactable;
        bool blocks;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"plain group: the front takes it", true, true, {"Front:down", "Front:up", "Front:click"}},
        {"not blocking: the touch passes to the back", true, false, {"Back:down", "Back:up", "Back:click"}},
        {"not interactable: stopped, nobody gets it", false, true, {}},
        {"neither: passes to the back", false, false, {"Back:down", "Back:up", "Back:click"}},
    };
    for (const Case& c : cases) {
        GroupScreen screen;
        screen.group->SetInteractable(c.interactable);
        screen.group->SetBlocksRaycasts(c.blocks);
        screen.host.Tap({200, 200});
        EXPECT_EQ(screen.journal, c.expected) << c.name;
    }
}

TEST(InputRoutingTest, TouchesOutsideAMaskMissItsClippedChildren) {
    HostedScreen screen;
    screen.PlaceProbe(screen.root, "Back", {0, 0, 1000, 1000});
    auto& mask = Build(screen.root).Add<Mask>("Mask", {0, 0, 300, 300});
    mask.SetRaycastTarget(false);
    screen.PlaceProbe(mask, "Clipped", {0, 0, 600, 600});
    screen.host.Frames(1);
    screen.host.Tap({100, 100});
    screen.host.Tap({450, 450}); // inside the child's rectangle, outside the mask
    EXPECT_THAT(screen.journal, ElementsAre("Clipped:down", "Clipped:up", "Clipped:click", "Back:down",
                                            "Back:up", "Back:click"));
}

TEST(InputRoutingTest, HitTestsByCodeAndByTag) {
    HostedScreen screen;
    auto& cell = Build(screen.root).Add<Image>("Cell", {0, 0, 200, 200});
    cell.SetTag("DateNumber");
    auto& label = Build(cell).Add<Image>("Label", {50, 50, 100, 100});
    auto& inactive = Build(screen.root).Add<Image>("Hidden", {0, 0, 200, 200});
    inactive.SetActive(false);
    screen.host.Frames(1);

    const auto hits = HitTest::RaycastAll(screen.runtime, {100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &label); // children on top of their parent; inactive nodes never hit
    EXPECT_EQ(hits[1].object, &cell);
    EXPECT_EQ(HitTest::RaycastTag(screen.runtime, {100, 100}, "DateNumber"), &cell);
    EXPECT_EQ(HitTest::RaycastTag(screen.runtime, {500, 500}, "DateNumber"), nullptr);
    EXPECT_EQ(HitTest::Raycast(screen.runtime, {10, 10}), &cell);
}

TEST(InputRoutingTest, ClickDragAndLongPressOnTheSameNode) {
    struct Case {
        const char* name;
        std::function<void(HeadlessHost&)> gesture;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"tap",
         [](HeadlessHost& h) {
             h.Tap({300, 300});
         },
         {"Node:down", "Node:up", "Node:click"}},
        {"small wobble is still a tap",
         [](HeadlessHost& h) {
             h.Drag({300, 300}, {305, 303}, 0.1);
         },
         {"Node:down", "Node:up", "Node:click"}},
        {"drag",
         [](HeadlessHost& h) {
             h.Drag({300, 300}, {300, 600}, 0.2);
         },
         {"Node:down", "Node:begindrag", "Node:drag", "Node:up", "Node:enddrag"}},
        {"long press",
         [](HeadlessHost& h) {
             h.LongPress({300, 300});
         },
         {"Node:down", "Node:longpress", "Node:up"}},
        {"released just before the long-press time",
         [](HeadlessHost& h) {
             h.Down({300, 300});
             h.Wait(0.9);
             h.Up({300, 300});
         },
         {"Node:down", "Node:up", "Node:click"}},
        {"released away from the node: no click",
         [](HeadlessHost& h) {
             h.Down({300, 300});
             h.Up({900, 1500});
         },
         {"Node:down", "Node:up"}},
    };
    for (const Case& c : cases) {
        HostedScreen screen;
        screen.PlaceProbe(screen.root, "Node", {100, 100, 400, 400});
        screen.host.Frames(1);
        c.gesture(screen.host);
        EXPECT_EQ(screen.journal, c.expected) << c.name;
    }
}

TEST(InputRoutingTest, LongPressFiresAtItsConfiguredTimeOnTheVirtualClock) {
    HostedScreen screen;
    Probe& probe = screen.PlaceProbe(screen.root, "Node", {0, 0, 400, 400});
    probe.longPressTime = 0.5;
    screen.host.Frames(1);
    screen.host.Down({100, 100});
    const double pressed = screen.runtime.Time();
    double firedAt = -1;
    while (screen.runtime.Time() - pressed < 2.0 && firedAt < 0) {
        screen.host.Frames(1);
        if (screen.journal.back() == "Node:longpress") {
            firedAt = screen.runtime.Time() - pressed;
        }
    }
    EXPECT_NEAR(firedAt, 0.5, HeadlessHost::kFrameTime + 1e-6);
}

TEST(InputRoutingTest, DragReportsPixelMovementAndScreenWidthRate) {
    HostedScreen screen(540, 1170); // half the reference width: one pixel is two units
    Probe& probe = screen.PlaceProbe(screen.root, "Node", {0, 0, 1080, 2000});
    screen.host.Frames(1);
    screen.host.Down({100, 100});
    screen.host.Move({100, 200});
    screen.host.Move({100, 260});
    EXPECT_FLOAT_EQ(probe.lastRate, 2.0f);
    EXPECT_FLOAT_EQ(probe.lastPixelDelta.y, 30.0f);
    EXPECT_FLOAT_EQ(probe.lastPixelDelta.y * probe.lastRate, 60.0f);
    screen.host.Up({100, 260});
}

TEST(InputRoutingTest, DestroyInsideAClickHandlerIsDeferredAndSafe) {
    HostedScreen screen;
    Probe& back = screen.PlaceProbe(screen.root, "Back", {0, 0, 1000, 1000});
    Probe& front = screen.PlaceProbe(screen.root, "Front", {0, 0, 500, 500});
    bool stillThereInHandler = false;
    front.onClick = [&] {
        ScreenObject::Destroy(front);
        ScreenObject::Destroy(back);
        stillThereInHandler = screen.root.FindChild("Front") != nullptr;
    };
    screen.host.Frames(1);
    screen.host.Tap({100, 100});
    EXPECT_TRUE(stillThereInHandler);
    EXPECT_EQ(screen.root.FindChild("Front"), nullptr);
    EXPECT_EQ(screen.root.FindChild("Back"), nullptr);
    screen.journal.clear();
    screen.host.Tap({100, 100}); // nothing left to take it
    EXPECT_TRUE(screen.journal.empty());
}

TEST(InputRoutingTest, DestroyedPressTargetGetsNoLaterEvents) {
    HostedScreen screen;
    Probe& probe = screen.PlaceProbe(screen.root, "Node", {0, 0, 500, 500});
    screen.host.Frames(1);
    screen.host.Down({100, 100});
    ScreenObject::Destroy(probe);
    screen.host.Frames(1);
    screen.host.Move({100, 400});
    screen.host.Up({100, 400});
    screen.host.Wait(1.5);
    EXPECT_THAT(screen.journal, ElementsAre("Node:down"));
}

TEST(InputRoutingTest, ExecuteClickReachesWhatLiesBelow) {
    HostedScreen screen;
    screen.PlaceProbe(screen.root, "Button", {0, 0, 500, 500});
    screen.host.Frames(1);
    EXPECT_TRUE(screen.host.Input().ExecuteClick({100, 100}));
    EXPECT_FALSE(screen.host.Input().ExecuteClick({900, 900}));
    EXPECT_THAT(screen.journal, ElementsAre("Button:click"));
}

} // namespace
} // namespace Talvorn::Engine::Testing
