/*
 * Checks the query that finds visible nodes by text or by name and works out where to tap to reach
 * them. Most tests build a screen, run a frame and then make a NodeQuery from the runtime and the
 * canvas size. WithText and WithName give the matching nodes, and Targets turns these into tap
 * points with the node that receives each tap, leaving out matches that no tap can reach. Being
 * visible and being tappable are therefore checked separately, and the tap points are compared
 * with the real hit test.
 */
#include "engine/host/NodeQuery.h"

#include "HostTestSupport.h"
#include "engine/input/HitTest.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"
#include "engine/render/TextLabel.h"

#include <functional>
#include <gtest/gtest.h>

namespace Talvorn::Engine::Testing {
namespace {

// Returns the label itself, so that a case can go on to change its colour, activity or touch
// setting.
TextLabel& AddLabel(ScreenObject& parent, std::string name, std::string_view text, const TopLeftRect& rect) {
    auto& label = Build(parent).Add<TextLabel>(std::move(name), rect);
    label.SetText(text);
    return label;
}

// A tappable node with its text in a child label, as the app's buttons are made.
Probe& AddButton(HostedScreen& screen, ScreenObject& parent, std::string name, std::string_view text,
                 const TopLeftRect& rect) {
    Probe& button = screen.PlaceProbe(parent, std::move(name), rect);
    // A child's rectangle is relative to its parent, so this label covers the whole button. It
    // takes no touches, which leaves the button as the node that is hit.
    AddLabel(button, "Label", text, {0, 0, rect.width, rect.height}).SetRaycastTarget(false);
    return button;
}

// Keeps the order of the targets, so the expected lists also check that order. Every target must
// have a receiver, as it is dereferenced.
std::vector<std::string> PathsOf(const std::vector<NodeQuery::Target>& targets) {
    std::vector<std::string> paths;
    for (const auto& target : targets) {
        paths.push_back(NodeQuery::PathOf(*target.receiver));
    }
    return paths;
}

TEST(NodeQueryTest, FindsTheTapTargetOfAVisibleText) {
    struct Case {
        const char* what;
        std::function<void(HostedScreen&)> build;
        std::size_t matches;                // visible nodes drawing "OK"
        std::vector<std::string> receivers; // where a tap on "OK" goes
    };
    const Case cases[] = {
        {"a plain label taps itself",
         [](HostedScreen& s) {
             AddLabel(s.root, "Title", "OK", {0, 0, 400, 100});
         },
         1,
         {"Root/Title"}},
        {"a button's label taps the button",
         [](HostedScreen& s) {
             AddButton(s, s.root, "Confirm", "OK", {100, 100, 400, 120});
         },
         1,
         {"Root/Confirm"}},
        {"a label that takes touches still taps its button",
         [](HostedScreen& s) {
             AddButton(s, s.root, "Confirm", "OK", {100, 100, 400, 120});
             // The cast is unchecked and relies on AddButton naming its TextLabel "Label". Even
             // when the label is the node hit, the tap goes up to the probe around it.
             static_cast<TextLabel*>(s.root.Find("Confirm/Label"))->SetRaycastTarget(true);
         },
         1,
         {"Root/Confirm"}},
        {"inactive",
         [](HostedScreen& s) {
             AddLabel(s.root, "Title", "OK", {0, 0, 400, 100}).SetActive(false);
         },
         0,
         {}},
        {"inside an inactive parent",
         [](HostedScreen& s) {
             AddButton(s, s.root, "Confirm", "OK", {0, 0, 400, 100});
             // Only the parent is switched off; the label's own state is untouched, yet it must
             // not match.
             s.root.Find("Confirm")->SetActive(false);
         },
         0,
         {}},
        {"in a transparent group",
         [](HostedScreen& s) {
             auto& group = Build(s.root).Add<CanvasGroup>("Fade", {0, 0, 1080, 2340});
             // The alpha of a group counts for everything below it, so the label is not visible
             // although its own colour is opaque.
             group.SetAlpha(0.0f);
             AddButton(s, group, "Confirm", "OK", {0, 0, 400, 100});
         },
         0,
         {}},
        {"drawn in a transparent colour",
         [](HostedScreen& s) {
             AddLabel(s.root, "Title", "OK", {0, 0, 400, 100}).SetColor(Color::Clear());
         },
         0,
         {}},
        {"covered by a panel that blocks touches",
         [](HostedScreen& s) {
             AddButton(s, s.root, "Confirm", "OK", {100, 100, 400, 120});
             // The sheet is added later and spans y 0 to 1000, over the button at 100 to 220. A
             // text covered like this is not even counted as a match.
             Build(s.root).Add<Image>("Sheet", {0, 0, 1080, 1000});
         },
         0,
         {}},
        {"covered by an invisible panel that still blocks touches",
         [](HostedScreen& s) {
             AddButton(s, s.root, "Confirm", "OK", {100, 100, 400, 120});
             auto& group = Build(s.root).Add<CanvasGroup>("Fade", {0, 0, 1080, 2340});
             group.SetAlpha(0.0f);
             // The sheet is not drawn because of its group's zero alpha, but it still stops
             // touches, and that is what decides here.
             Build(group).Add<Image>("Sheet", {0, 0, 1080, 1000});
         },
         0,
         {}},
        {"under a panel that lets touches through",
         [](HostedScreen& s) {
             AddButton(s, s.root, "Confirm", "OK", {100, 100, 400, 120});
             Build(s.root).Add<Image>("Tint", {0, 0, 1080, 1000}).SetRaycastTarget(false);
         },
         1,
         {"Root/Confirm"}},
        {"on a panel drawn below it",
         [](HostedScreen& s) {
             // Added before the label and so drawn under it, which leaves the label free to be
             // tapped.
             Build(s.root).Add<Image>("Card", {0, 0, 1080, 1000});
             AddLabel(s.root, "Title", "OK", {0, 0, 400, 100});
         },
         1,
         {"Root/Title"}},
        {"off the canvas",
         [](HostedScreen& s) {
             // The label starts at 1100, to the right of a canvas 1080 wide.
             AddLabel(s.root, "Title", "OK", {1100, 0, 400, 100});
         },
         0,
         {}},
        {"scrolled out of its mask",
         [](HostedScreen& s) {
             auto& mask = Build(s.root).Add<Mask>("Viewport", {0, 0, 1080, 500});
             // The row starts at 600 within a mask that ends at 500, so no part of it shows.
             AddButton(s, mask, "Row", "OK", {0, 600, 1080, 120});
         },
         0,
         {}},
        {"in a group that refuses input: seen but not tappable",
         [](HostedScreen& s) {
             auto& group = Build(s.root).Add<CanvasGroup>("Busy", {0, 0, 1080, 2340});
             // The one case with a match but no receiver: the text can be read, but a tap on it
             // reaches nobody.
             group.SetInteractable(false);
             AddButton(s, group, "Confirm", "OK", {0, 0, 400, 100});
         },
         1,
         {}},
        {"two buttons",
         [](HostedScreen& s) {
             AddButton(s, s.root, "First", "OK", {0, 0, 400, 100});
             AddButton(s, s.root, "Second", "OK", {0, 200, 400, 100});
         },
         2,
         {"Root/First", "Root/Second"}},
        {"two labels of one button count once",
         [](HostedScreen& s) {
             Probe& button = AddButton(s, s.root, "Confirm", "OK", {0, 0, 400, 200});
             // Matches count labels and targets count receivers, so two labels on one button give
             // two matches and a single target.
             AddLabel(button, "Caption", "OK", {0, 100, 400, 100}).SetRaycastTarget(false);
         },
         2,
         {"Root/Confirm"}},
        {"rich text reads without its tags",
         [](HostedScreen& s) {
             // The tags split the word, so the text must be put together from its parts before it
             // is compared.
             auto& label = AddLabel(s.root, "Title", "<b>O</b><color=#FF0000>K</color>", {0, 0, 400, 100});
             label.SetRichText(true);
         },
         1,
         {"Root/Title"}},
        {"tags of a plain label are its text",
         [](HostedScreen& s) {
             // Rich text is not switched on here, so the tags stay part of the string and it is no
             // longer equal to "OK".
             AddLabel(s.root, "Title", "<b>OK</b>", {0, 0, 400, 100});
         },
         0,
         {}},
        {"a different text",
         [](HostedScreen& s) {
             // The comparison is exact: the trailing space is not trimmed.
             AddLabel(s.root, "Title", "OK ", {0, 0, 400, 100});
         },
         0,
         {}},
    };
    for (const Case& c : cases) {
        HostedScreen screen;
        c.build(screen);
        // The query is made only after this frame, once the case has finished building its nodes.
        screen.host.Frames(1);
        const NodeQuery query(screen.runtime, screen.host.CanvasSize());
        const auto matches = query.WithText("OK");
        EXPECT_EQ(matches.size(), c.matches) << c.what;
        EXPECT_EQ(PathsOf(query.Targets(matches)), c.receivers) << c.what;
    }
}

TEST(NodeQueryTest, TapPointReachesTheReceiver) {
    HostedScreen screen;
    // The label sits at the right end of a wide row: the tap goes to the row's middle.
    Probe& row = screen.PlaceProbe(screen.root, "Row", {0, 300, 1080, 200});
    // The label spans x 800 to 1080, but the tap is aimed at the row's middle: half of 1080 is
    // 540, and 300 plus half of 200 is 400.
    AddLabel(row, "Value", "OK", {800, 0, 280, 200});
    // A later node covers the row's middle: then the label's own middle is used.
    Probe& other = screen.PlaceProbe(screen.root, "Row2", {0, 600, 1080, 200});
    AddLabel(other, "Value", "Later", {800, 0, 280, 200});
    // The badge spans x 440 to 640 and so covers the second row's middle at 540. The label's
    // middle is still free: 800 + 140 = 940 across and 600 + 100 = 700 down.
    screen.PlaceProbe(screen.root, "Badge", {440, 600, 200, 200});
    screen.host.Frames(1);
    const NodeQuery query(screen.runtime, screen.host.CanvasSize());
    const auto ok = query.Targets(query.WithText("OK"));
    // An assertion rather than an expectation, since the next lines index the first element.
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_FLOAT_EQ(ok[0].point.x, 540.0f);
    EXPECT_FLOAT_EQ(ok[0].point.y, 400.0f);
    const auto later = query.Targets(query.WithText("Later"));
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].receiver, &other);
    EXPECT_FLOAT_EQ(later[0].point.x, 940.0f);
    EXPECT_FLOAT_EQ(later[0].point.y, 700.0f);
}

TEST(NodeQueryTest, TapTargetsAgreeWithTheHitTestThroughNestedMasks) {
    HostedScreen screen;
    // Two masks that overlap only in part, a button reaching out of both, and buttons drawn below and
    // above the masked one: where a tap lands is decided by the hit test, and the query must agree.
    AddButton(screen, screen.root, "Below", "Below", {0, 300, 400, 300});
    auto& outer = Build(screen.root).Add<Mask>("Outer", {0, 0, 1080, 500});
    auto& inner = Build(outer).Add<Mask>("Inner", {500, 0, 580, 1000});
    // Outer lies over Below from y 300 to 500. If it took touches, it would cover that button's
    // middle at (200, 450).
    outer.SetRaycastTarget(false); // masks that only clip, as a scroll view's viewport does
    inner.SetRaycastTarget(false);
    // Relative to Inner, so the button starts at x 500 and reaches past the canvas. The two masks
    // leave only x 500 to 1080 and y 400 to 500 of it.
    AddButton(screen, inner, "Masked", "Masked", {0, 400, 1080, 300});
    // Covers the corner of the masked button's visible part, x 500 to 600 and y 480 to 500, as
    // well as the lower part of Below.
    AddButton(screen, screen.root, "Above", "Above", {0, 480, 600, 400});
    auto& busy = Build(screen.root).Add<CanvasGroup>("Busy", {0, 1000, 1080, 400});
    busy.SetInteractable(false);
    AddButton(screen, busy, "Refusing", "Refusing", {0, 1000, 1080, 400});
    screen.host.Frames(1);
    const NodeQuery query(screen.runtime, screen.host.CanvasSize());
    for (const char* text : {"Below", "Masked", "Above"}) {
        const auto targets = query.Targets(query.WithText(text));
        ASSERT_EQ(targets.size(), 1u) << text;
        // Each button has the same string as its name and its text, so the text can stand for the
        // expected name.
        EXPECT_EQ(targets[0].receiver->Name(), text);
        // The hit test may return a child such as a label, so its result is first mapped to the
        // receiver and only then compared.
        EXPECT_EQ(NodeQuery::ReceiverOf(HitTest::Raycast(screen.runtime, targets[0].point)),
                  targets[0].receiver)
            << text;
    }
    // The masked button shows only where both masks do, right of the button drawn above it.
    const auto masked = query.Targets(query.WithText("Masked"));
    EXPECT_GE(masked[0].point.x, 600.0f);
    EXPECT_GE(masked[0].point.y, 400.0f);
    EXPECT_LT(masked[0].point.y, 500.0f);
    EXPECT_EQ(query.WithText("Refusing").size(), 1u);
    // The group refuses input, so the text is found but yields no target.
    EXPECT_TRUE(query.Targets(query.WithText("Refusing")).empty());
}

TEST(NodeQueryTest, NamePathsMatchAChainOfAncestors) {
    HostedScreen screen;
    auto& dialog = Build(screen.root).Add<ScreenObject>("Dialog", {0, 0, 1080, 1000});
    auto& buttons = Build(dialog).Add<ScreenObject>("Buttons", {0, 800, 1080, 200});
    auto& ok = Build(buttons).Add<ScreenObject>("OK", {0, 0, 500, 200});
    EXPECT_EQ(NodeQuery::PathOf(ok), "Root/Dialog/Buttons/OK");
    // A path is compared with whole names, from the node upwards. It must end at the node itself,
    // may not skip an ancestor ("Dialog/OK" leaves out Buttons) and may not be longer than the
    // chain. Empty parts never match, and case counts.
    const std::pair<const char*, bool> cases[] = {
        {"OK", true},
        {"Buttons/OK", true},
        {"Dialog/Buttons/OK", true},
        {"Root/Dialog/Buttons/OK", true},
        {"Dialog/OK", false},
        {"Other/Buttons/OK", false},
        {"Buttons", false},
        {"X/Root/Dialog/Buttons/OK", false},
        {"/OK", false},
        {"OK/", false},
        {"", false},
        {"ok", false},
    };
    for (const auto& [path, matches] : cases) {
        EXPECT_EQ(NodeQuery::PathMatches(ok, path), matches) << path;
    }
}

TEST(NodeQueryTest, FindsVisibleNodesByNameAndListsTheirTexts) {
    HostedScreen screen;
    auto& dialog = Build(screen.root).Add<ScreenObject>("Dialog", {0, 0, 1080, 1000});
    // The name and the text differ on purpose: "OK" is only a name and "Done" only a text, so a
    // mix-up of the two would show.
    AddButton(screen, dialog, "OK", "Done", {0, 800, 500, 200});
    AddButton(screen, dialog, "Cancel", "Cancel", {500, 800, 500, 200});
    AddLabel(screen.root, "Hidden", "Secret", {0, 1200, 500, 100}).SetActive(false);
    // A second visible "Done", which the list of texts below must not repeat.
    AddLabel(screen.root, "Again", "Done", {0, 1400, 500, 100});
    screen.host.Frames(1);
    const NodeQuery query(screen.runtime, screen.host.CanvasSize());
    // The texts are listed once each, in the order of the tree; the inactive "Secret" is left out.
    EXPECT_EQ(query.VisibleTexts(), (std::vector<std::string>{"Done", "Cancel"}));
    const auto targets = query.Targets(query.WithName("Dialog/OK"));
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(NodeQuery::PathOf(*targets[0].receiver), "Root/Dialog/OK");
    EXPECT_TRUE(query.WithName("Hidden").empty());
}

TEST(NodeQueryTest, JsonListsTheVisibleNodes) {
    HostedScreen screen(1080, 1920);
    // Switches off the default root, so only the tree under Top is listed.
    screen.root.SetActive(false);
    auto& root = screen.runtime.AddRoot<CanvasGroup>("Top");
    // The root fills the canvas, which is why its rectangle below is 1080 by 1920.
    root.Layout().Stretch();
    // The label below is listed with 0.5 as well: the alpha written for a node includes that of
    // its ancestors.
    root.SetAlpha(0.5f);
    // The text holds quotes, a backslash and a line break, all of which JSON requires to be
    // escaped.
    AddLabel(root, "Title", "Say \"hi\"\\\n", {10, 20, 300, 40.5f});
    screen.host.Frames(1);
    const NodeQuery query(screen.runtime, screen.host.CanvasSize());
    // Compared as one exact string, so key order, indentation and the final line break all count.
    // Whole numbers are written without a decimal point, 40.5 keeps its fraction, and the group
    // has no "text" key.
    EXPECT_EQ(query.ToJson(), R"({
  "canvas": {"width": 1080, "height": 1920},
  "nodes": [
    {
      "type": "CanvasGroup",
      "path": "Top",
      "rect": {"x": 0, "y": 0, "width": 1080, "height": 1920},
      "alpha": 0.5,
      "interactable": true
    },
    {
      "type": "TextLabel",
      "path": "Top/Title",
      "text": "Say \"hi\"\\\n",
      "rect": {"x": 10, "y": 20, "width": 300, "height": 40.5},
      "alpha": 0.5,
      "interactable": true
    }
  ]
}
)");
}

} // namespace
} // namespace Talvorn::Engine::Testing
