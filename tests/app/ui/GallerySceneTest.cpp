/*
 * Drives the gallery scene on a headless host as a person would, by tapping nodes looked up by
 * name, typing, dragging, scrolling and pressing keys, then reads the outcome from the visible
 * nodes or from components found in the runtime. Apart from the check of the sample texts, which
 * needs no screen, a test builds its own GalleryScreen and so starts on the index. From there it
 * opens a page, works on it and returns to the index before opening another. Slides and sheets
 * take time, so an action that starts one is followed by a wait before the next look.
 */
#include "app/ui/GalleryScene.h"

#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryNavigator.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"
#include "testing/RecordingUrlOpener.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Talvorn::App {
namespace {

using namespace Engine;
using Engine::Testing::HostedScreen;

// The gallery scene on a headless host (its load replaces the host's own root, so `root` is not used).
struct GalleryScreen : HostedScreen {
    // The scene has to be registered before it can be loaded by name. The three frames run here so
    // that a test can query and tap as soon as the object exists.
    GalleryScreen() {
        GalleryScene::Register(runtime, TALVORN_ASSETS_DIR);
        runtime.LoadScene(GalleryScene::kSceneName);
        host.Frames(3);
    }

    NodeQuery Query() { return NodeQuery(runtime, host.CanvasSize()); }

    // Taps the one visible, tappable node of that name, as a script's tap-name does.
    void TapName(std::string_view name) {
        // The query stays in a local because it is used twice: WithName finds the nodes, and
        // Targets reduces them to those that can be tapped, with the point to tap.
        const NodeQuery query = Query();
        const auto targets = query.Targets(query.WithName(name));
        // A fatal assertion leaves this helper but not the test that called it, which carries on
        // with its next line. The streamed name tells which tap found no target or several.
        ASSERT_EQ(targets.size(), 1u) << name;
        host.Tap(targets.front().point);
        // Past the navigation's slide.
        host.Wait(0.6);
    }

    // One match is enough here and duplicates do no harm, unlike TapName, which insists on exactly
    // one target.
    bool Shows(std::string_view text) { return !Query().WithText(text).empty(); }

    std::vector<std::string> VisibleTexts() { return Query().VisibleTexts(); }
};

TEST(GallerySceneTest, ShowsTheSampleKeyInEveryLanguage) {
    const auto texts = GalleryScene::SampleTexts(TALVORN_ASSETS_DIR);
    ASSERT_EQ(texts.size(), 19u);
    std::set<std::string> codes;
    for (const auto& [code, text] : texts) {
        // The set drops duplicates, so 19 entries in the list and 19 in the set together prove
        // that no language code occurs twice.
        codes.insert(code);
        EXPECT_FALSE(text.empty()) << code;
    }
    EXPECT_EQ(codes.size(), 19u);
    // The order matters too: Japanese comes first, and its text is the one the toolkit page is
    // expected to show in the next test.
    EXPECT_EQ(texts.front(), (std::pair<std::string, std::string>{"ja", "シフト設定"}));
}

TEST(GallerySceneTest, TheToolkitPageBuildsAndItsFieldAndListWork) {
    GalleryScreen screen;
    screen.TapName("PageToolkit");
    auto* field = screen.runtime.FindObjectOfType<InputField>();
    auto* scroll = screen.runtime.FindObjectOfType<ScrollView>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(screen.Shows("シフト設定"));
    const ScreenRect& rect = field->Layout().screenRect;
    // Half the size added to the corner gives the centre: a field at x 100 that is 400 wide is
    // tapped at x 300. Typing needs this tap first, since it gives the field the focus.
    screen.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    EXPECT_TRUE(field->IsFocused());
    screen.host.Type("夜勤");
    EXPECT_EQ(field->Text(), "夜勤");
    const ScreenRect& list = scroll->Layout().screenRect;
    // Drags upwards inside the list, keeping 50 units from both edges. A list from y 1000 to 1800
    // would be dragged from 1750 to 1050, which moves its content up and makes the offset
    // positive.
    screen.host.Drag({540, list.Bottom() - 50}, {540, list.y + 50}, 0.3);
    screen.host.Wait(3.0);
    EXPECT_GT(scroll->Offset().y, 0.0f);
    EXPECT_FALSE(field->IsFocused()); // the press on the list ended the edit
}

// Every page opens from its index button, shows a caption naming each control it is about, keeps its
// parts on the screen and apart, and goes back to the index by its back button or by Escape.
TEST(GallerySceneTest, EveryPageOpensShowsItsControlsAndGoesBack) {
    // Keys are page names without the "Page" prefix of their index buttons. The map sorts them, so
    // the order written here has no effect; the pages are visited in the order GalleryPages
    // returns. An empty list, as for Toolkit, skips the caption check but none of the layout
    // checks.
    const std::map<std::string, std::vector<std::string>> controls = {
        {"Toolkit", {}},
        {"Buttons",
         {"TextButton", "ActionButton", "ArrowButton", "RightEndButton", "SimpleIconButton", "CustomButton"}},
        {"Switches", {"ToggleSwitch", "CheckBox", "RadioButtonGroup", "SegmentedControl"}},
        {"Busy", {"ActivityIndicator", "LongPressHandler", "ImageAnimation"}},
        {"TextFields", {"InputFieldController", "InputFieldSizeFitter", "SeparateLineWithLabel"}},
        {"PickerWheels", {"PickerWheel", "DayPickerItem", "Cylinder", "SingleColumnPickerPanel"}},
        {"Others", {"OpenURLText", "UVScroll", "TextClearly", "MovePerPixel", "ActiveObjectOnlyAndroid"}},
        {"Dialogs", {"One button", "Two buttons", "Three buttons"}},
        {"Navigation", {"NavigationHeader"}},
        {"ModalPanel", {"ModalViewBase"}},
        {"AmountEntry", {"SalaryAmountItem", "InputSalaryPanel", "TenKey"}},
        {"EditorPanels",
         {"PeriodSettingPanel", "RepeatSettingPanel", "TimePickerPanel", "SelectDateByCalendarPanel"}},
        {"PayRules", {"SalarySettingListView"}},
        {"Tutorial", {"TutorialHint", "TutorialCardDisplayHolidays", "TutorialCardUseDeviceCalendar"}},
    };
    GalleryScreen screen;
    const auto pages = Gallery::GalleryPages(TALVORN_ASSETS_DIR);
    // A new page needs an entry in the table above. The equal sizes catch a page that was added or
    // removed on one side, and the lookup in the loop catches a renamed one.
    ASSERT_EQ(pages.size(), controls.size());
    EXPECT_EQ(pages.front().name, "Toolkit") << "the toolkit comes first";
    // Flips after each page, so the pages alternate between the back button, used first, and
    // Escape.
    bool escape = false;
    for (const Gallery::GalleryPage& page : pages) {
        SCOPED_TRACE(page.name);
        // Has to be fatal: controls.at() further down would throw for a name that is not in the
        // table.
        ASSERT_TRUE(controls.contains(page.name));
        ASSERT_TRUE(screen.Shows(page.title)) << "the index offers it";
        screen.TapName("Page" + page.name);
        EXPECT_TRUE(screen.Shows(page.title)) << "the header tells the page";
        // The index button of the Buttons page stands for the whole index: not found while a page
        // is open, found again after going back.
        EXPECT_TRUE(screen.Query().WithName("PageButtons").empty()) << "the index is gone";

        const std::vector<std::string> texts = screen.VisibleTexts();
        for (const std::string& control : controls.at(page.name)) {
            // The name must be the whole text or be followed by a colon or a space. "PickerWheel:
            // minutes" would count as a caption for PickerWheel, while "PickerWheelPanel" would
            // not.
            const bool captioned = std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
                return text == control || text.starts_with(control + ":") || text.starts_with(control + " ");
            });
            EXPECT_TRUE(captioned) << control << " has no caption";
        }

        // No caption is cut short.
        for (TextLabel* label : screen.runtime.FindObjectsOfType<TextLabel>()) {
            if (label->Name().starts_with("Caption")) {
                // Axis 0 is the width. The layout input is calculated anew so that the preferred
                // width belongs to the label's present text before it is compared with the width
                // it was given.
                label->CalculateLayoutInput(0);
                EXPECT_LE(label->PreferredSize(0), label->Layout().rect.size.x) << label->Text();
            }
        }

        // Every part of the page lies on the screen, below the header, and no two overlap.
        ScreenObject* content = screen.runtime.FindObjectOfType<Gallery::GalleryNavigator>()->PageContent();
        ASSERT_NE(content, nullptr);
        std::vector<const ScreenObject*> parts;
        for (const auto& child : content->Children()) {
            // Inactive children are left out, since a hidden part may share its place with a shown
            // one without disturbing anybody.
            if (child->ActiveSelf()) {
                parts.push_back(child.get());
            }
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const ScreenRect& a = parts[i]->Layout().screenRect;
            EXPECT_GE(a.x, 0.0f) << parts[i]->Name();
            EXPECT_LE(a.Right(), 1080.0f) << parts[i]->Name();
            EXPECT_GE(a.y, Gallery::kHeaderHeight) << parts[i]->Name();
            EXPECT_LE(a.Bottom(), 2340.0f) << parts[i]->Name();
            // Starting at i + 1 compares each pair once and never a part with itself.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const ScreenRect& b = parts[j]->Layout().screenRect;
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching edges pass: a part ending at y 500 and one starting at y 500 do
                // not overlap.
                const bool apart =
                    a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
                EXPECT_TRUE(apart) << parts[i]->Name() << " overlaps " << parts[j]->Name();
            }
        }

        if (escape) {
            ASSERT_TRUE(screen.host.Key("escape"));
            // The key press needs its own wait for the slide; TapName in the other branch already
            // includes one.
            screen.host.Wait(0.6);
        } else {
            screen.TapName(Gallery::GalleryNavigator::kBackName);
        }
        escape = !escape;
        EXPECT_FALSE(screen.Query().WithName("PageButtons").empty()) << "back on the index";
        EXPECT_TRUE(screen.Query().WithName(Gallery::GalleryNavigator::kPageName).empty());
    }
}

TEST(GallerySceneTest, TheControlsOnThePagesWork) {
    auto opener = std::make_shared<Platform::RecordingUrlOpener>();
    // Declared before the screen, so the recording opener is in place when the scene loads and is
    // still there while the screen is torn down.
    Platform::ScopedUrlOpenerOverride scope(opener);
    GalleryScreen screen;

    // A tap reaches a button, and the page says which one.
    screen.TapName("PageButtons");
    EXPECT_TRUE(screen.Shows("Tap a button"));
    screen.TapName("ActionButtonNormal");
    EXPECT_TRUE(screen.Shows("Tapped: ActionButtonNormal"));
    screen.TapName(Gallery::GalleryNavigator::kBackName);

    // The long-press pad counts long presses, not taps.
    screen.TapName("PageBusy");
    const NodeQuery query = screen.Query();
    const auto pad = query.Targets(query.WithName("LongPressHandler/Pad"));
    ASSERT_EQ(pad.size(), 1u);
    // The plain tap comes first on purpose: if taps were counted as well, the text below would
    // read 2.
    screen.host.Tap(pad.front().point);
    screen.host.LongPress(pad.front().point);
    screen.host.Frames(1);
    EXPECT_TRUE(screen.Shows("Long presses: 1"));
    ASSERT_TRUE(screen.host.Key("back"));
    screen.host.Wait(0.6);

    // The sheet opens on the wheel's value and closes with the chosen one.
    screen.TapName("PagePickerWheels");
    EXPECT_TRUE(screen.Shows("Minutes: 15"));
    screen.TapName("OpenPickerPanel");
    screen.host.Wait(0.5);
    ASSERT_TRUE(screen.Shows("Done"));
    // The point lies in the lower part of the 2340 high screen, where the sheet is. One notch
    // takes the wheel from 15 to 20, so a step is five minutes.
    screen.host.Input().Scroll({540, 1900}, {0, 1}); // one notch down on the sheet's wheel
    screen.host.Wait(1.0);
    const NodeQuery sheet = screen.Query();
    // The button is looked up by its text, which TapName cannot do, so the target is resolved and
    // tapped by hand.
    const auto done = sheet.Targets(sheet.WithText("Done"));
    ASSERT_EQ(done.size(), 1u);
    screen.host.Tap(done.front().point);
    screen.host.Wait(0.5);
    EXPECT_TRUE(screen.Shows("Minutes: 20"));
    EXPECT_FALSE(screen.Shows("Done")) << "the sheet has gone";
    screen.TapName(Gallery::GalleryNavigator::kBackName);

    // The link opens its address; the one without an address opens nothing.
    screen.TapName("PageOthers");
    screen.TapName("HelpLink");
    screen.TapName("RequestLink");
    // Comparing the whole list checks both links at once: one request from the first tap and none
    // from the second.
    EXPECT_EQ(opener->Requests(), std::vector<std::string>{"https://talvorn.app/help"});
    // This is not Android: the Android-only part is hidden, the switch shows the others' part.
    EXPECT_FALSE(screen.Shows("Shown on Android only"));
    EXPECT_TRUE(screen.Shows("Shown on every platform but Android"));
}

// The frame's pages: each dialog kind is answered, a pushed demo view comes and goes, a modal panel
// opens over its background copy and closes.
TEST(GallerySceneTest, TheFramePagesShowDialogsViewsAndPanels) {
    GalleryScreen screen;
    screen.TapName("PageDialogs");
    screen.TapName("ShowThreeButtons");
    screen.host.Wait(0.5);
    for (const char* button : {"PositiveButton", "NegativeButton", "NeutralButton"}) {
        EXPECT_FALSE(screen.Query().WithName(button).empty()) << button;
    }
    screen.TapName("NeutralButton");
    EXPECT_TRUE(screen.Shows("Answered: Neutral"));
    // The page still reads "Answered: Neutral" from the dialog before. That text staying unchanged
    // after Escape is the proof that leaving the dialog reports no answer.
    screen.TapName("ShowDestructive");
    ASSERT_TRUE(screen.host.Key("escape")); // the way out: no answer
    screen.host.Wait(0.3);
    EXPECT_TRUE(screen.Query().WithName("PositiveButton").empty()) << "the dialog has gone";
    EXPECT_TRUE(screen.Shows("Answered: Neutral"));
    screen.TapName(Gallery::GalleryNavigator::kBackName);

    screen.TapName("PageNavigation");
    // The demo page itself counts as view 2, so a push leads to 3 and the back button to 2 again.
    // PopView then takes the page itself off and uncovers the index.
    EXPECT_TRUE(screen.Shows("View 2 of the stack"));
    screen.TapName("PushView");
    EXPECT_TRUE(screen.Shows("View 3 of the stack"));
    EXPECT_TRUE(screen.Shows("View 3")) << "the header's title";
    screen.TapName(Gallery::GalleryNavigator::kBackName);
    EXPECT_TRUE(screen.Shows("View 2 of the stack"));
    screen.TapName("PopView");
    EXPECT_FALSE(screen.Query().WithName("PageNavigation").empty()) << "back on the index";

    screen.TapName("PageModalPanel");
    screen.TapName("OpenModalPanel");
    EXPECT_TRUE(screen.Shows("A modal panel"));
    // The same lookup finds the button again after the panel has closed, so an empty result here
    // means covered, not lost.
    EXPECT_TRUE(screen.Query().WithName("OpenModalPanel").empty()) << "the panel covers the page";
    screen.TapName("BottomBarButton");
    screen.host.Wait(0.5);
    EXPECT_FALSE(screen.Shows("A modal panel"));
    EXPECT_FALSE(screen.Query().WithName("OpenModalPanel").empty());
}

} // namespace
} // namespace Talvorn::App
