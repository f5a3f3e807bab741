/*
 * Sends simulated touches, clicks and keys through a headless host and checks which nodes receive
 * them. Most tests build a small tree of probes, run one frame, perform a gesture and compare the
 * screen's shared journal with the expected "name:event" entries, so both the receivers and their
 * order are checked. Nodes added later lie on top of earlier ones, so the order of building is
 * part of each setup. Nodes are added before that first frame, and input comes after it.
 */
#include "HostTestSupport.h"
#include "engine/input/HitTest.h"
#include "engine/input/IKeyHandler.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/InputField.h"
#include "engine/render/Mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Talvorn::Engine::Testing {
namespace {

using ::testing::ElementsAre;

// A back probe over the whole area and a front probe inside a group, on top of it.
struct GroupScreen : HostedScreen {
    // The group is added after Back and so lies above it. Front spans 100 to 500 on both axes: a
    // touch at (200, 200) lies over both probes, one at (900, 900) only over Back.
    GroupScreen() {
        PlaceProbe(root, "Back", {0, 0, 1000, 1000});
        group = &Build(root).Add<CanvasGroup>("Group", {0, 0, 1000, 1000});
        front = &PlaceProbe(*group, "Front", {100, 100, 400, 400});
        host.Frames(1);
    }
    // Both pointers refer to nodes in the tree under root and are not owned here.
    CanvasGroup* group = nullptr;
    Probe* front = nullptr;
};

// The two flags act separately: blocking decides whether the touch stops at the group,
// interactable whether the subtree may take it. Without blocking, Front gets nothing even when the
// group is interactable.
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
        // Each case gets its own screen, so no flags or journal entries carry over from the one
        // before.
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
    // The mask then only clips and cannot take a touch itself.
    mask.SetRaycastTarget(false);
    screen.PlaceProbe(mask, "Clipped", {0, 0, 600, 600});
    screen.host.Frames(1);
    screen.host.Tap({100, 100});
    screen.host.Tap({450, 450}); // inside the child's rectangle, outside the mask
    // The child reaches to 600 but the mask ends at 300, so the second tap falls through to Back.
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

    // The point lies in all three rectangles. Hidden was added last and would come first if it
    // were active.
    const auto hits = HitTest::RaycastAll(screen.runtime, {100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &label); // children on top of their parent; inactive nodes never hit
    EXPECT_EQ(hits[1].object, &cell);
    // The label is on top at this point but has no tag, so the search must go on past it to the
    // cell.
    EXPECT_EQ(HitTest::RaycastTag(screen.runtime, {100, 100}, "DateNumber"), &cell);
    EXPECT_EQ(HitTest::RaycastTag(screen.runtime, {500, 500}, "DateNumber"), nullptr);
    // The label starts at 50, so at (10, 10) the cell itself is the topmost hit.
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
             // The finger moves 5 units across and 3 down, too little to begin a drag.
             h.Drag({300, 300}, {305, 303}, 0.1);
         },
         {"Node:down", "Node:up", "Node:click"}},
        {"drag",
         [](HeadlessHost& h) {
             // The drag ends at y 600, below the node's edge at 500. The node that took the press
             // still gets the up and the end of the drag, and no click follows.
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
             // No case changes longPressTime, so this also requires the default to be longer than
             // 0.9 seconds.
             h.Wait(0.9);
             h.Up({300, 300});
         },
         {"Node:down", "Node:up", "Node:click"}},
        {"released away from the node: no click",
         [](HeadlessHost& h) {
             h.Down({300, 300});
             // There is no move before the release, so no drag begins; the node still hears the up
             // because it took the press.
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
    // A negative value means that the long press has not fired yet.
    double firedAt = -1;
    // The limit of two seconds ends the loop if the event never comes; firedAt then stays at -1
    // and the check below fails.
    while (screen.runtime.Time() - pressed < 2.0 && firedAt < 0) {
        screen.host.Frames(1);
        // Calling back() needs a journal that is not empty; the press has written "Node:down" by
        // now.
        if (screen.journal.back() == "Node:longpress") {
            firedAt = screen.runtime.Time() - pressed;
        }
    }
    // The time is read only after whole frames, so it may be off by one frame; the small extra
    // term allows for rounding.
    EXPECT_NEAR(firedAt, 0.5, HeadlessHost::kFrameTime + 1e-6);
}

TEST(InputRoutingTest, DragReportsPixelMovementAndScreenWidthRate) {
    HostedScreen screen(540, 1170); // half the reference width: one pixel is two units
    Probe& probe = screen.PlaceProbe(screen.root, "Node", {0, 0, 1080, 2000});
    screen.host.Frames(1);
    screen.host.Down({100, 100});
    screen.host.Move({100, 200});
    // The delta belongs to this move alone, not to the whole drag: from 200 to 260 is 60 units,
    // which is 30 pixels at a rate of 2.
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
        // The handler destroys the very node it runs on, so removal has to wait until the handler
        // has returned.
        ScreenObject::Destroy(front);
        ScreenObject::Destroy(back);
        stillThereInHandler = screen.root.FindChild("Front") != nullptr;
    };
    screen.host.Frames(1);
    screen.host.Tap({100, 100});
    EXPECT_TRUE(stillThereInHandler);
    // No extra frame is run here: the removal must be complete when Tap returns. From here on the
    // references front and back must not be used.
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
    // This frame lets the deferred removal happen while the finger is still down.
    screen.host.Frames(1);
    screen.host.Move({100, 400});
    screen.host.Up({100, 400});
    // A long-press timer left over from the press would have time to show up in the journal.
    screen.host.Wait(1.5);
    EXPECT_THAT(screen.journal, ElementsAre("Node:down"));
}

TEST(InputRoutingTest, ExecuteClickReachesWhatLiesBelow) {
    HostedScreen screen;
    screen.PlaceProbe(screen.root, "Button", {0, 0, 500, 500});
    screen.host.Frames(1);
    // The click is delivered without a press, so the journal holds no down or up. The result tells
    // whether a node was there to take it.
    EXPECT_TRUE(screen.host.Input().ExecuteClick({100, 100}));
    EXPECT_FALSE(screen.host.Input().ExecuteClick({900, 900}));
    EXPECT_THAT(screen.journal, ElementsAre("Button:click"));
}

// A key handler that writes what it got and takes the keys it is told to.
class KeyProbe : public ScreenObject, public IKeyHandler {
public:
    // Not owned, and it must be set before the first key arrives, since OnKeyDown uses it without
    // a check.
    std::vector<std::string>* journal = nullptr;
    bool takes = true;
    std::function<void()> onKey;

    // The back test comes first, then the digit test, where Digit() gives -1 for other keys: "7"
    // is logged as ":digit", "pageup" as ":key". The entry is written before the callback runs, so
    // it is there whatever the callback destroys.
    bool OnKeyDown(const KeyEvent& key) override {
        journal->push_back(Name() + (key.IsBack() ? ":back" : key.Digit() >= 0 ? ":digit" : ":key"));
        // Calling an empty std::function would throw.
        if (onKey) {
            onKey();
        }
        return takes;
    }
};

TEST(InputRoutingTest, KeysGoToTheTopmostHandlerFirstAndOnDownUntilOneTakesThem) {
    HostedScreen screen;
    // The key probes get no rectangle, as keys are routed by the order of the tree and not by a
    // position.
    auto& back = screen.root.AddChild<KeyProbe>("Back");
    auto& group = Build(screen.root).Add<CanvasGroup>("Group", {0, 0, 1000, 1000});
    auto& front = group.AddChild<KeyProbe>("Front");
    for (KeyProbe* probe : {&back, &front}) {
        probe->journal = &screen.journal;
    }
    screen.host.Frames(1);

    ASSERT_TRUE(screen.host.Key("escape"));
    // Front now logs the key but declines it, so the same key must reach Back as well.
    front.takes = false;
    ASSERT_TRUE(screen.host.Key("alt+left"));
    group.SetInteractable(false); // like a touch, a key does not reach under a group that takes none
    ASSERT_TRUE(screen.host.Key("7"));
    // Restored so that the next key is kept from Front only by its being inactive.
    group.SetInteractable(true);
    front.SetActive(false);
    ASSERT_TRUE(screen.host.Key("pageup"));
    EXPECT_THAT(screen.journal,
                ElementsAre("Front:back", "Front:back", "Back:back", "Back:digit", "Back:key"));
}

TEST(InputRoutingTest, AHandlerThatDestroysTheNextOneDoesNotPassTheKeyToIt) {
    HostedScreen screen;
    auto& below = screen.root.AddChild<KeyProbe>("Below");
    auto& top = screen.root.AddChild<KeyProbe>("Top");
    below.journal = top.journal = &screen.journal;
    top.takes = false;
    // Top was added later and is asked first. Below is next in line, and although removal is
    // deferred it must not be given the key.
    top.onKey = [&] { ScreenObject::Destroy(&below); };
    screen.host.Frames(1);
    // Key returns true although Top declines and Below is gone, so its result does not say that a
    // handler took the key.
    ASSERT_TRUE(screen.host.Key("return"));
    EXPECT_THAT(screen.journal, ElementsAre("Top:key"));
}

TEST(InputRoutingTest, AFocusedFieldKeepsEditingKeysAndLetsScreenKeysThrough) {
    HostedScreen screen;
    auto& handler = screen.root.AddChild<KeyProbe>("Screen");
    handler.journal = &screen.journal;
    auto& field = Build(screen.root).Add<InputField>("Field", {0, 0, 800, 150});
    screen.host.Frames(1);
    // The tap lies inside the field and gives it the focus that the following keys depend on.
    screen.host.Tap({100, 70});
    ASSERT_NE(screen.runtime.FindSubsystem<InputSystem>()->Focused(), nullptr);

    ASSERT_TRUE(screen.host.Key("5"));        // the field takes digits as text, not the screen
    ASSERT_TRUE(screen.host.Key("pagedown")); // the field has no use for it
    ASSERT_TRUE(screen.host.Key("escape"));   // ends the edit first
    EXPECT_EQ(screen.runtime.FindSubsystem<InputSystem>()->Focused(), nullptr);
    ASSERT_TRUE(screen.host.Key("escape")); // now the screen's back
    // Of the four keys only "pagedown" and the second "escape" reach the screen.
    EXPECT_THAT(screen.journal, ElementsAre("Screen:key", "Screen:back"));
    (void)field;
}

TEST(InputRoutingTest, ASecondaryClickIsALongPressWithoutPressOrClick) {
    GroupScreen screen;
    screen.host.Input().SecondaryClick({200, 200});
    screen.host.Frames(1);
    screen.host.Input().SecondaryClick({900, 900}); // the back probe
    screen.host.Frames(1);
    // Changed only after the frame that follows the second click, so it affects the third click
    // alone.
    screen.group->SetInteractable(false);
    screen.host.Input().SecondaryClick({200, 200}); // stopped by the group, as a touch would be
    screen.host.Frames(1);
    EXPECT_THAT(screen.journal, ElementsAre("Front:longpress", "Back:longpress"));
}

TEST(InputRoutingTest, KeyNamesParseWithTheirModifiers) {
    // The names are read without regard to case.
    const auto altLeft = KeyEvent::Parse("Alt+Left");
    ASSERT_TRUE(altLeft);
    EXPECT_TRUE(altLeft->alt);
    EXPECT_TRUE(altLeft->IsBack());
    // The left key means back only together with alt, while ctrl takes that meaning away from
    // escape.
    EXPECT_FALSE(KeyEvent::Parse("left")->IsBack());
    EXPECT_EQ(KeyEvent::Parse("9")->Digit(), 9);
    EXPECT_EQ(KeyEvent::Parse("period")->Digit(), -1);
    EXPECT_TRUE(KeyEvent::Parse("back")->IsBack());
    EXPECT_FALSE(KeyEvent::Parse("ctrl+escape")->IsBack());
    // A name that is not accepted gives an empty result, so callers must test it before use.
    EXPECT_FALSE(KeyEvent::Parse("q"));
}

} // namespace
} // namespace Talvorn::Engine::Testing
