/*
 * Checks the screen rectangles that the layout system computes from anchors, offsets, pivots,
 * scales and layout groups. Most tests build a tree under a root stretched over a canvas of known
 * size, rebuild it directly, and compare the stored rectangles with values worked out by hand. The
 * later tests let the runtime's own layout system do the work during a frame, or ask for a rebuild
 * between frames. Local positions and offsets count y upwards, while the resulting rectangles
 * count y downwards from the canvas's top-left corner.
 */
#include "engine/Runtime.h"
#include "engine/TemplateBuilder.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "support/RuntimeDriver.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Talvorn::Engine;

namespace Talvorn::Engine {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of ScreenRect. With it, a failed comparison shows the four numbers.
void PrintTo(const ScreenRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
} // namespace Talvorn::Engine

namespace {

// Reads the rectangle left by the last layout pass and starts none itself, so a test must rebuild
// or tick first. The tolerance absorbs float rounding, and the object's name tells which rectangle
// failed.
void ExpectRect(const ScreenObject& object, ScreenRect expected) {
    const ScreenRect& actual = object.Layout().screenRect;
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << object.Name();
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << object.Name();
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << object.Name();
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << object.Name();
}

// The root covers the whole canvas, so expected values can be worked out from the canvas size
// alone. The type is a parameter so that a layout group can itself be the root.
template <class T> T& StretchedRoot(Runtime& runtime) {
    auto& root = runtime.AddRoot<T>("Root");
    root.Layout().Stretch();
    return root;
}

// Sets only the preferred sizes, which a parent group reads when it sizes its children. Minimum
// and flexible sizes keep their defaults unless the test changes them afterwards.
ScreenObject& Sized(ScreenObject& parent, std::string name, float preferredWidth, float preferredHeight) {
    auto& child = parent.AddChild<ScreenObject>(std::move(name));
    child.Layout().element.preferredWidth = preferredWidth;
    child.Layout().element.preferredHeight = preferredHeight;
    return child;
}

} // namespace

TEST(Layout, AnchorsOffsetsPivotAndScaleResolveToCanvasRectangles) {
    struct Case {
        const char* name;
        std::function<void(LayoutRect&)> setup;
        ScreenRect expected; // on a 1000 x 500 canvas, y down
    };
    const std::vector<Case> cases = {
        {"centred fixed size",
         [](LayoutRect& l) {
             // Anchors and pivot keep their centred defaults: x = (1000 - 200) / 2 = 400 and y =
             // (500 - 100) / 2 = 200.
             l.SetSize({200, 100});
         },
         {400, 200, 200, 100}},
        {"lower-left corner moved by localPosition",
         [](LayoutRect& l) {
             l.SetAnchors({0, 0}, {0, 0});
             l.pivot = {0, 0};
             l.SetSize({200, 100});
             // Moves the box 20 up from the canvas's bottom edge: its lower edge lies at 500 - 20
             // = 480, so its top is at 480 - 100 = 380.
             l.localPosition = {10, 20};
         },
         {10, 380, 200, 100}},
        {"upper-right corner",
         [](LayoutRect& l) {
             l.SetAnchors({1, 1}, {1, 1});
             l.pivot = {1, 1};
             l.SetSize({200, 100});
         },
         {800, 0, 200, 100}},
        {"stretched with margins", [](LayoutRect& l) { l.Stretch(10, 20, 30, 40); }, {10, 40, 960, 440}},
        {"top band",
         [](LayoutRect& l) {
             l.SetAnchors({0, 1}, {1, 1});
             // Both anchors lie on the top edge, so the negative offset reaches 100 units down
             // from it and gives the band its height.
             l.offsetMin = {0, -100};
             l.offsetMax = {0, 0};
         },
         {0, 0, 1000, 100}},
        {"fractional anchors",
         [](LayoutRect& l) {
             // The anchors span x from 250 to 750 at mid-height, y = 250. The offsets then add 50
             // on either side, so the top is at 200 and the height is 100.
             l.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
             l.offsetMin = {0, -50};
             l.offsetMax = {0, 50};
         },
         {250, 200, 500, 100}},
        {"scale around a centred pivot",
         [](LayoutRect& l) {
             l.SetSize({200, 100});
             // The centre stays at (500, 250) while the size doubles to 400 x 200, which puts the
             // corner at (300, 150).
             l.scale = {2, 2};
         },
         {300, 150, 400, 200}},
        {"scale around an upper-left pivot",
         [](LayoutRect& l) {
             l.SetAnchors({0, 1}, {0, 1});
             l.pivot = {0, 1};
             l.SetSize({200, 100});
             // The pivot is the upper-left corner, so halving the scale leaves that corner at (0,
             // 0) and draws the other edges in.
             l.scale = {0.5f, 0.5f};
         },
         {0, 0, 100, 50}},
        {"pivot off centre keeps the anchor point under the pivot",
         [](LayoutRect& l) {
             // The pivot stays on the anchor point (500, 250). A quarter of the width lies to its
             // left, 500 - 50 = 450, and a quarter of the height above it, 250 - 25 = 225.
             l.pivot = {0.25f, 0.75f};
             l.SetSize({200, 100});
         },
         {450, 225, 200, 100}},
    };
    // Each case gets a fresh runtime and tree, so no setting carries over. The case's name becomes
    // the object's name, which ExpectRect prints on failure.
    for (const Case& c : cases) {
        Runtime runtime;
        LayoutSystem layout(Vector2{1000, 500});
        auto& root = StretchedRoot<ScreenObject>(runtime);
        auto& child = root.AddChild<ScreenObject>(c.name);
        c.setup(child.Layout());
        layout.RebuildRoot(root);
        ExpectRect(child, c.expected);
    }
}

TEST(Layout, BuiltChildrenSitAtTheirTopLeftRectangleInTheirParent) {
    Runtime runtime;
    LayoutSystem layout(Vector2{1000, 500});
    auto& root = StretchedRoot<ScreenObject>(runtime);
    auto& card = Build(root).Add<ScreenObject>("Card", {100, 50, 600, 300});
    auto& title = Build(card).Add<ScreenObject>("Title", {20, 30, 200, 80});
    layout.RebuildRoot(root);
    ExpectRect(card, {100, 50, 600, 300});
    ExpectRect(title, {120, 80, 200, 80}); // y down from the card's top-left corner
    EXPECT_EQ(card.Parent(), &root);
    EXPECT_EQ(title.Name(), "Title");
}

TEST(Layout, ScaleAccumulatesDownTheTree) {
    Runtime runtime;
    LayoutSystem layout(Vector2{1000, 500});
    auto& root = StretchedRoot<ScreenObject>(runtime);
    auto& parent = root.AddChild<ScreenObject>("Parent");
    parent.Layout().SetSize({400, 200});
    parent.Layout().scale = {0.5f, 0.5f};
    auto& child = parent.AddChild<ScreenObject>("Child");
    // Margins count in the parent's unscaled units: 400 - 200 leaves a width of 200, which the
    // inherited scale of 0.5 turns into 100 on screen.
    child.Layout().Stretch(0, 0, 200, 0); // left half of the parent
    layout.RebuildRoot(root);
    ExpectRect(parent, {400, 200, 200, 100});
    ExpectRect(child, {400, 200, 100, 100});
    EXPECT_EQ(child.Layout().screenScale, (Vector2{0.5f, 0.5f}));
}

TEST(Layout, VerticalGroupAppliesPaddingSpacingAndFlexibleShare) {
    Runtime runtime;
    LayoutSystem layout(Vector2{600, 1000});
    auto& group = StretchedRoot<VerticalLayoutGroup>(runtime);
    // The order is left, right, top, bottom. Children therefore start at x = 10 and y = 30 and are
    // 600 - 10 - 20 = 570 wide.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    // With forced expansion off, the spare height goes by flexibleHeight alone, so First and
    // Second keep their preferred heights.
    group.forceExpandHeight = false;
    auto& first = Sized(group, "First", 50, 100);
    auto& background = group.AddChild<ScreenObject>("Background");
    background.Layout().Stretch();
    // An ignored child takes no slot and no gap and follows its own anchors, hence the full 600 x
    // 1000 below.
    background.Layout().element.ignoreLayout = true;
    auto& second = Sized(group, "Second", 50, 200);
    auto& hidden = Sized(group, "Hidden", 50, 300);
    // An inactive child takes no slot or gap either: Filler starts at 135 + 200 + 5 = 340, right
    // after Second.
    hidden.SetActive(false);
    auto& filler = Sized(group, "Filler", 50, 0);
    filler.Layout().element.flexibleHeight = 1;

    layout.RebuildRoot(group);
    ExpectRect(first, {10, 30, 570, 100});
    ExpectRect(second, {10, 135, 570, 200});
    // What is left of the inner 930 units after 100 + 5 + 200 + 5 goes to the only flexible child.
    ExpectRect(filler, {10, 340, 570, 620});
    ExpectRect(background, {0, 0, 600, 1000});
    // No child sets a minimum: padding and the two gaps between the three laid-out children.
    EXPECT_FLOAT_EQ(group.MinSize(kVertical), 30 + 40 + 2 * 5);
    EXPECT_FLOAT_EQ(group.PreferredSize(kVertical), 30 + 40 + 100 + 200 + 0 + 2 * 5);
}

TEST(Layout, HorizontalGroupAlignsChildrenItDoesNotSize) {
    Runtime runtime;
    LayoutSystem layout(Vector2{1000, 300});
    auto& group = StretchedRoot<HorizontalLayoutGroup>(runtime);
    group.spacing = 10;
    group.childAlignment = Alignment::MiddleCenter;
    // The group now only places its children and takes their sizes from SetSize. Together they
    // need 100 + 10 + 200 = 310, so the row starts at (1000 - 310) / 2 = 345. Each child is
    // centred vertically on its own: (300 - 50) / 2 = 125 and (300 - 80) / 2 = 110.
    group.controlChildWidth = group.controlChildHeight = false;
    group.forceExpandWidth = group.forceExpandHeight = false;
    auto& small = group.AddChild<ScreenObject>("Small");
    small.Layout().SetSize({100, 50});
    auto& large = group.AddChild<ScreenObject>("Large");
    large.Layout().SetSize({200, 80});

    layout.RebuildRoot(group);
    ExpectRect(small, {345, 125, 100, 50});
    ExpectRect(large, {455, 110, 200, 80});
}

TEST(Layout, HorizontalGroupShrinksChildrenTowardsTheirMinimum) {
    Runtime runtime;
    LayoutSystem layout(Vector2{250, 100});
    auto& group = StretchedRoot<HorizontalLayoutGroup>(runtime);
    group.forceExpandWidth = false;
    std::vector<ScreenObject*> children;
    for (const char* name : {"A", "B"}) {
        auto& child = Sized(group, name, 150, 100);
        // Each child may shrink from 150 to 50. At three quarters of that range it gets 50 + 0.75
        // * 100 = 125.
        child.Layout().element.minWidth = 50;
        children.push_back(&child);
    }
    layout.RebuildRoot(group);
    // 250 of the preferred 300: three quarters of the way from min (100) to preferred.
    ExpectRect(*children[0], {0, 0, 125, 100});
    ExpectRect(*children[1], {125, 0, 125, 100});
}

TEST(Layout, ContentSizeFitterWrapsAGroupAroundItsChildren) {
    Runtime runtime;
    LayoutSystem layout(Vector2{1000, 2000});
    auto& root = StretchedRoot<ScreenObject>(runtime);
    auto& list = root.AddChild<VerticalLayoutGroup>("List");
    list.Layout().SetAnchors({0, 1}, {1, 1});
    list.Layout().pivot = {0.5f, 1};
    // The fitter sets the list's height from its content: padding 20 + 20, three rows of 100 and
    // two gaps of 10 make 360.
    list.Layout().fitter.verticalFit = FitMode::PreferredSize;
    list.padding = {0, 0, 20, 20};
    list.spacing = 10;
    list.forceExpandHeight = false;
    for (const char* name : {"Row0", "Row1", "Row2"}) {
        Sized(list, name, 0, 100);
    }
    layout.RebuildRoot(root);
    ExpectRect(list, {0, 0, 1000, 360});
    // Two rows and two gaps lie above this one, below the top padding: 20 + 2 * 110 = 240.
    ExpectRect(*list.FindChild("Row2"), {0, 240, 1000, 100});

    // A row more: the list grows downwards from its top edge (its pivot).
    Sized(list, "Row3", 0, 100);
    // The new row changes nothing on screen until this rebuild, which adds its 100 and one gap of
    // 10 to the height.
    layout.RebuildRoot(root);
    ExpectRect(list, {0, 0, 1000, 470});
}

TEST(Layout, GridFillsRowsAndReportsItsHeight) {
    Runtime runtime;
    LayoutSystem layout(Vector2{350, 1000});
    auto& root = StretchedRoot<ScreenObject>(runtime);
    auto& grid = root.AddChild<GridLayoutGroup>("Grid");
    grid.Layout().Stretch();
    grid.Layout().SetAnchors({0, 1}, {1, 1});
    grid.Layout().pivot = {0.5f, 1};
    grid.Layout().fitter.verticalFit = FitMode::PreferredSize;
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    // Leaves an inner width of 340. Three columns need 3 * 100 + 2 * 10 = 320, and a fourth would
    // need 430. Two rows then make the height 5 + 210 + 5 = 220.
    grid.padding = {5, 5, 5, 5};
    for (int i = 0; i < 5; ++i) {
        grid.AddChild<ScreenObject>("Cell" + std::to_string(i));
    }
    layout.RebuildRoot(root);
    // 350 wide fits three columns; five cells make two rows.
    ExpectRect(grid, {0, 0, 350, 220});
    ExpectRect(grid.ChildAt(2), {225, 5, 100, 100});
    ExpectRect(grid.ChildAt(3), {5, 115, 100, 100});

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = Alignment::UpperCenter;
    // Cells now run down a column first. Cell 2 is third in the left column, at y = 5 + 2 * 110 =
    // 225, and cell 3 opens the right column, at x = 70 + 110 = 180.
    grid.startAxis = GridLayoutGroup::Axis::Vertical;
    layout.RebuildRoot(root);
    // Two columns centred (210 of 340 inner), filled top to bottom: three rows.
    ExpectRect(grid, {0, 0, 350, 330});
    ExpectRect(grid.ChildAt(2), {70, 225, 100, 100});
    ExpectRect(grid.ChildAt(3), {180, 5, 100, 100});
}

TEST(Layout, LayoutPhaseShowsChangesInTheSameFrameAndImmediateRebuildEarlier) {
    Runtime runtime;
    LayoutSystem& layout = runtime.Subsystem<LayoutSystem>();
    layout.SetCanvasSize({1000, 500});
    auto& root = StretchedRoot<ScreenObject>(runtime);
    auto& box = root.AddChild<ScreenObject>("Box");
    box.Layout().SetSize({100, 100});
    Talvorn::Testing::TickFrames(runtime, 1);
    ExpectRect(box, {450, 200, 100, 100});

    box.Layout().localPosition = {100, 0};
    // Changing a layout value leaves the stored rectangle as it was until the next layout pass.
    ExpectRect(box, {450, 200, 100, 100});
    layout.RebuildImmediate(box);
    ExpectRect(box, {550, 200, 100, 100});

    // This replaces the earlier offset, so x returns to 450. Up is positive here, so y drops from
    // 200 to 100 on screen.
    box.Layout().localPosition = {0, 100};
    Talvorn::Testing::TickFrames(runtime, 1);
    ExpectRect(box, {450, 100, 100, 100});
}

TEST(Layout, ScreenCodeFindsTheRuntimesSystemForAnImmediateRebuild) {
    Runtime runtime;
    auto& root = StretchedRoot<ScreenObject>(runtime);
    auto& box = root.AddChild<ScreenObject>("Box");
    box.Layout().SetSize({100, 100});

    // No system yet (no host): frames lay nothing out, and a rebuild uses the default canvas without
    // making one.
    Talvorn::Testing::TickFrames(runtime, 1);
    ExpectRect(box, {0, 0, 0, 0});
    LayoutSystem::RebuildNow(root);
    // The centred box shows the default canvas size: 2 * (490 + 50) = 1080 wide and 2 * (1120 +
    // 50) = 2340 high.
    ExpectRect(box, {490, 1120, 100, 100});
    EXPECT_EQ(runtime.FindSubsystem<LayoutSystem>(), nullptr);

    // From here on the runtime has a layout system, so frames lay out its scenes and RebuildNow
    // uses this canvas instead of the default one.
    LayoutSystem& layout = runtime.Subsystem<LayoutSystem>();
    layout.SetCanvasSize({1000, 500});
    EXPECT_EQ(runtime.FindSubsystem<LayoutSystem>(), &layout);
    Talvorn::Testing::TickFrames(runtime, 1);
    ExpectRect(box, {450, 200, 100, 100});
    box.Layout().localPosition = {50, 0};
    // The static call finds the system through the box's own runtime: 450 + 50 = 500 on the canvas
    // 1000 wide, where the default canvas would give 540.
    LayoutSystem::RebuildNow(box);
    ExpectRect(box, {500, 200, 100, 100});
}

TEST(Layout, EachRuntimeLaysOutOnlyItsOwnScenesOnItsOwnCanvas) {
    Runtime wide;
    Runtime narrow;
    wide.Subsystem<LayoutSystem>().SetCanvasSize({1000, 500});
    narrow.Subsystem<LayoutSystem>().SetCanvasSize({200, 100});
    auto& wideBox = StretchedRoot<ScreenObject>(wide).AddChild<ScreenObject>("Box");
    auto& narrowBox = StretchedRoot<ScreenObject>(narrow).AddChild<ScreenObject>("Box");
    wideBox.Layout().SetSize({100, 100});
    narrowBox.Layout().SetSize({100, 100});

    Talvorn::Testing::TickFrames(wide, 1);
    ExpectRect(wideBox, {450, 200, 100, 100});
    ExpectRect(narrowBox, {0, 0, 0, 0}); // the other runtime's frame does not touch it
    Talvorn::Testing::TickFrames(narrow, 1);
    // The narrow canvas centres the same box at x = (200 - 100) / 2 = 50 and, being exactly as
    // high as the box, at y = 0.
    ExpectRect(narrowBox, {50, 0, 100, 100});
    ExpectRect(wideBox, {450, 200, 100, 100});
}
