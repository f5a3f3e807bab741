/*
 * Follows a modal panel from opening to removal: it slides up over a blurred, darkened copy of the
 * screen, takes the input while open, and slides away as the copy fades. The fixtures supply a
 * simple sheet and a colourful screen; the tests let frames pass and then look at node order,
 * layout, callbacks or captured pixels. Panel and copy are siblings that can end at different
 * times, so the tests follow them through references that turn null. While the copy covers the
 * screen, the nodes behind it are not drawn, and full redraws serve as the reference for that.
 */
#include "ui/frame/ModalViewBase.h"

#include "calendar/FakeTextSource.h"
#include "engine/Ref.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/frame/CapturedBackground.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Marrowgate::Data::ColorName;

// A sheet 800 high hanging from the bottom edge, with its bottom bar at its foot. A tap on the bar
// (or a back key) closes it, counting the taps.
class SheetPanel : public ModalViewBase {
public:
    static constexpr float kHeight = 800.0f;

    // Handed to the base class through the overrides below. The tests set it, like buttonColor,
    // before ShowCommonUI makes the button.
    std::optional<std::string> key;
    ColorName buttonColor = ColorName::PINK;
    int clicks = 0;
    // Off, the panel stays open after a tap, so a test can go on working with its button.
    bool closeOnClick = true;
    // Belongs to the test; null means nothing is noted down. Two panels can share one, which then
    // shows the order in which they were closed.
    std::vector<std::string>* journal = nullptr;

    void Build() {
        // Stretched along the parent's bottom edge with the pivot on that edge, so the offsets 0
        // and kHeight make the panel 800 high, growing upwards.
        Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        Layout().pivot = {0.5f, 0.0f};
        Layout().offsetMin = {0.0f, 0.0f};
        Layout().offsetMax = {0.0f, kHeight};
        Engine::Image& sheet = AddSheet();
        auto build = Ui::Build(sheet);
        build.AddLabel("Heading", {60, 60, 960, 90}, "Choose a shift", TextStyle::DialogTitle);
        // Carries the name the base class defines, as ShowCommonUI puts its button into this node;
        // Build therefore runs before that call. At y 600 and 140 high, it leaves 60 units free at
        // the foot of the sheet.
        build.Add<Engine::ScreenObject>(kBottomBarParentName, {60, kHeight - 200, 960, 140});
    }

protected:
    void OnClickBottomBarButton() override {
        ++clicks;
        if (journal != nullptr) {
            journal->push_back(Name());
        }
        if (closeOnClick) {
            // Only starts the closing: the panel stays in the tree until it has slid away.
            Hide();
        }
    }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return key; }
    ColorName GetBottomBarButtonTitleColor() const override { return buttonColor; }
};

// A screen with strong colours and text behind the panels: a red band, black text on white, a blue
// card.
struct ModalScreen : Engine::Testing::HostedScreen {
    ModalScreen() {
        auto build = Ui::Build(root);
        // Added first because some tests reach it as the root's first child; another node put in
        // before it would break them.
        auto& band = build.Add<Engine::Image>("Band", {0, 0, 1080, 400});
        band.SetColor(Theme::SystemColor(ColorName::RED));
        // The twelve rows start at 450 and the last one ends at 450 + 120 * 11 + 100 = 1870, just
        // above the card at 1900.
        for (int row = 0; row < 12; ++row) {
            build.AddLabel("Row" + std::to_string(row), {60, 450.0f + 120.0f * row, 960, 100},
                           "Early shift 06:00 - 14:00", TextStyle::RowTitle);
        }
        auto& card = build.Add<Engine::Image>("Card", {60, 1900, 960, 300});
        card.SetCornerRadius(Theme::CardRadius);
        card.SetColor(Theme::SystemColor(ColorName::BLUE));
        host.Frames(1);
    }

    // The order counts: the title key first, then the sheet with its bar, then ShowCommonUI, which
    // needs both. The panel is still out of sight on return, so a test that needs it in place has
    // to wait.
    SheetPanel& Open(std::string name = "Panel", std::optional<std::string> key = std::nullopt) {
        auto& panel = root.AddChild<SheetPanel>(std::move(name));
        panel.key = std::move(key);
        panel.Build();
        panel.ShowCommonUI();
        return panel;
    }

    Engine::NodeQuery Query() { return Engine::NodeQuery(runtime, host.CanvasSize()); }
};

TEST(ModalViewBase, ShowCommonUIPutsTheCopyRightBehindThePanelAndTheButtonInTheBottomBar) {
    ModalScreen screen;
    auto& over = Ui::Build(screen.root).Add<Engine::Image>("Over", {0, 0, 100, 100});
    auto& panel = screen.root.AddChild<SheetPanel>("Panel");
    panel.Build();
    // Moves the panel beneath Over, so the expected order is copy, panel, Over. A copy simply
    // appended at the end, or put in at the very bottom, would fail the index checks below.
    panel.SetSiblingIndex(over.SiblingIndex()); // a node drawn above the panel stays above it
    panel.ShowCommonUI();

    CapturedBackground* background = panel.GetCapturedBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Parent(), &screen.root);
    EXPECT_EQ(background->SiblingIndex() + 1, panel.SiblingIndex());
    EXPECT_EQ(over.SiblingIndex(), panel.SiblingIndex() + 1);
    BottomBarButton* button = panel.GetBottomBarButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "BottomBarButton");
    EXPECT_EQ(button->Parent()->Name(), "BottomBarParent");
    EXPECT_EQ(button->BackgroundColor(), Theme::SystemColor(ColorName::PINK)) << "PINK unless the panel says";

    panel.ShowCommonUI();
    int copies = 0;
    // Counted among the root's children, because that is where the first copy was put and a second
    // one would turn up.
    for (const auto& child : screen.root.Children()) {
        copies += dynamic_cast<CapturedBackground*>(child.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(copies, 1) << "a second call builds nothing again";
}

TEST(ModalViewBase, TheButtonShowsTheLocalisedTitleInThePanelsColourAndReachesThePanel) {
    // Declared before the screen, so the text is there when the button asks for it and the source
    // outlasts the screen.
    Platform::ScopedTextSourceOverride texts(std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"DONE", "Fertig"}}));
    ModalScreen screen;
    auto& panel = screen.root.AddChild<SheetPanel>("Panel");
    panel.key = "DONE";
    panel.buttonColor = ColorName::BLUE;
    // The tap below is meant to be counted without closing the panel, whose button is used further
    // on.
    panel.closeOnClick = false;
    panel.Build();
    panel.ShowCommonUI();
    screen.host.Wait(0.5);

    BottomBarButton* button = panel.GetBottomBarButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Title(), "Fertig");
    EXPECT_EQ(button->BackgroundColor(), Theme::SystemColor(ColorName::BLUE));
    // Scripts reach it by name and by its title.
    auto query = screen.Query();
    ASSERT_EQ(query.Targets(query.WithName("Panel/Sheet/BottomBarParent/BottomBarButton")).size(), 1u);
    const auto byText = query.Targets(query.WithText("Fertig"));
    ASSERT_EQ(byText.size(), 1u);
    screen.host.Tap(byText.front().point);
    EXPECT_EQ(panel.clicks, 1);

    // A title set as text replaces the key's and stays through a language change; no title is no
    // change.
    panel.SetBottomBarButtonTitle("Save 3 shifts");
    panel.SetBottomBarButtonTitle(std::nullopt);
    // Acts as the language change: DONE now gives Valmis, which must not displace the title set as
    // text.
    Platform::TextSource::SetCurrent(std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"DONE", "Valmis"}}));
    screen.host.Frames(2);
    EXPECT_EQ(button->Title(), "Save 3 shifts");

    // A hidden button drops out of the query altogether; shown again, it is found once, so no
    // second button was made.
    panel.SetVisibleBottomBarButton(false);
    screen.host.Frames(1);
    EXPECT_TRUE(screen.Query().WithName("BottomBarButton").empty());
    panel.SetVisibleBottomBarButton(true);
    screen.host.Frames(1);
    EXPECT_EQ(screen.Query().WithName("BottomBarButton").size(), 1u);
}

TEST(ModalViewBase, ThePanelSlidesUpFromBelowTheScreenAndDownAgainOnHide) {
    ModalScreen screen;
    auto& panel = screen.Open();
    const float canvasBottom = screen.host.CanvasSize().y;
    // The two measures run in opposite directions: localPosition.y grows upwards, so -800 lies
    // below the edge, while screenRect.y grows downwards, so the settled top is the canvas height
    // minus 800.
    EXPECT_LE(panel.Layout().localPosition.y, -SheetPanel::kHeight) << "it starts out of sight";
    screen.host.Wait(Theme::PanelMotion.seconds / 2);
    const float midway = panel.Layout().screenRect.y;
    EXPECT_LT(midway, canvasBottom);
    EXPECT_GT(midway, canvasBottom - SheetPanel::kHeight);
    // One and a half motions have passed by now, which leaves a margin before the exact end
    // position is compared.
    screen.host.Wait(Theme::PanelMotion.seconds);
    EXPECT_FLOAT_EQ(panel.Layout().screenRect.y, canvasBottom - SheetPanel::kHeight);

    // A closed panel is destroyed at the end of its slide. The reference then gives null, where
    // the plain C++ reference would dangle.
    auto ref = Engine::Ref<SheetPanel>::From(panel);
    panel.Hide();
    screen.host.Wait(Theme::PanelMotion.seconds / 2);
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_GT(panel.Layout().screenRect.y, canvasBottom - SheetPanel::kHeight);
    screen.host.Wait(Theme::PanelMotion.seconds);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(ModalViewBase, HideRunsOnEndOnceAfterTheCopyHasFadedAndTheCopyOutlivesThePanel) {
    ModalScreen screen;
    auto& panel = screen.Open();
    screen.host.Wait(0.5);
    auto panelRef = Engine::Ref<SheetPanel>::From(panel);
    auto copyRef = Engine::Ref<CapturedBackground>::From(panel.GetCapturedBackground());
    int ends = 0;
    int secondEnds = 0;
    // The callback runs many frames after Hide returns, so the counters it captures have to live
    // through the waits below.
    panel.Hide([&] { ++ends; });
    panel.Hide([&] { ++secondEnds; });

    // Just past the slide but short of the end of the fade: the panel is gone, and the copy still
    // holds back the callback.
    screen.host.Wait(Theme::PanelMotion.seconds + 0.02);
    EXPECT_EQ(panelRef.Get(), nullptr) << "the panel has slid away";
    ASSERT_NE(copyRef.Get(), nullptr) << "the copy is still fading";
    EXPECT_GT(copyRef.Get()->Opacity(), 0.0f);
    EXPECT_EQ(ends, 0);

    screen.host.Wait(Theme::BackdropFade.seconds);
    EXPECT_EQ(copyRef.Get(), nullptr);
    EXPECT_EQ(ends, 1);
    screen.host.Wait(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(secondEnds, 0) << "a second Hide is ignored";
}

TEST(ModalViewBase, APanelWithoutACopyStillRunsOnEndOnce) {
    ModalScreen screen;
    auto param = std::make_shared<ModalViewBaseParam>();
    param->SetCapturedBackgroundTemplate(nullptr);
    auto& panel = screen.root.AddChild<SheetPanel>("Panel");
    // Has to come before ShowCommonUI, which reads the setting; a null template there means that
    // no copy is made. The end of closing then cannot hang on a fade, yet the callback still has
    // to run.
    panel.SetParam(param);
    panel.Build();
    panel.ShowCommonUI();
    EXPECT_EQ(panel.GetCapturedBackground(), nullptr);
    screen.host.Wait(0.5);

    int ends = 0;
    panel.Hide([&] { ++ends; });
    // Both callbacks raise the same counter, so a result of 1 shows that one of them ran, and ran
    // once.
    panel.Hide([&] { ++ends; });
    screen.host.Wait(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(screen.root.FindChild("Panel"), nullptr);
}

TEST(ModalViewBase, APanelRemovedWithoutHideTakesItsCopyAlong) {
    ModalScreen screen;
    auto& panel = screen.Open();
    auto copyRef = Engine::Ref<CapturedBackground>::From(panel.GetCapturedBackground());
    screen.host.Wait(0.5);
    // Goes round Hide and its fade. The copy is a sibling of the panel and not its child, so
    // removing the panel's own subtree would leave it standing.
    Engine::ScreenObject::Destroy(panel);
    screen.host.Wait(1.0);
    EXPECT_EQ(copyRef.Get(), nullptr);
}

// A back key goes to the topmost panel that is not yet closing. The first press closes Upper, the
// second closes Lower straight away, and the third, with both gone, adds nothing to the journal.
TEST(ModalViewBase, BackKeysCloseTheTopPanelOnly) {
    for (const char* key : {"escape", "alt+left", "back"}) {
        SCOPED_TRACE(key);
        ModalScreen screen;
        std::vector<std::string> journal;
        auto& lower = screen.Open("Lower");
        auto& upper = screen.Open("Upper");
        lower.journal = &journal;
        upper.journal = &journal;
        screen.host.Wait(0.5);

        EXPECT_TRUE(screen.host.Key(key));
        screen.host.Frames(1);
        EXPECT_EQ(journal, std::vector<std::string>{"Upper"});
        EXPECT_TRUE(upper.IsHiding());
        EXPECT_FALSE(lower.IsHiding());

        // The next one is for the panel below, even while the upper one is still sliding away.
        EXPECT_TRUE(screen.host.Key(key));
        EXPECT_EQ(journal, (std::vector<std::string>{"Upper", "Lower"}));
        screen.host.Wait(1.0);
        screen.host.Key(key);
        EXPECT_EQ(journal.size(), 2u) << "closed panels take no more keys";
    }
}

TEST(ModalViewBase, AnOpenPanelKeepsOtherKeysAndTapsFromTheScreenBehind) {
    ModalScreen screen;
    // Lies under the point tapped below, so a tap that got through would be noted in the screen's
    // journal.
    screen.PlaceProbe(screen.root, "Behind", {0, 0, 1080, 400});
    auto& panel = screen.Open();
    screen.host.Wait(0.5);
    // The key counts as handled although the panel does nothing with it, which keeps it from the
    // screen behind.
    EXPECT_TRUE(screen.host.Key("pagedown"));
    EXPECT_EQ(panel.clicks, 0);
    screen.host.Tap({540, 200});
    EXPECT_TRUE(screen.journal.empty()) << "the copy takes the tap";
}

// Largest step between neighbouring pixels of a picture region, over all channels.
int LargestStep(const Engine::CapturedImage& image, int left, int top, int right, int bottom) {
    int largest = 0;
    // Each pixel is compared with its right and lower neighbour. The right and bottom bounds are
    // exclusive, and the loops stop one short of them so that the neighbour stays inside; a region
    // less than two pixels wide or high gives 0. Neighbours with red 250 and 100 give at least
    // 150.
    for (int y = top; y + 1 < bottom; ++y) {
        for (int x = left; x + 1 < right; ++x) {
            const auto here = image.PixelAt(x, y);
            for (const auto& next : {image.PixelAt(x + 1, y), image.PixelAt(x, y + 1)}) {
                largest = std::max({largest, std::abs(here.r - next.r), std::abs(here.g - next.g),
                                    std::abs(here.b - next.b)});
            }
        }
    }
    return largest;
}

TEST(ModalViewBase, TheCopyIsSmoothAndDarkAndThePanelCrisp) {
    ModalScreen screen;
    const Engine::CapturedImage before = screen.host.Capture();
    // Rows 380 to 420 take in the band's lower edge at 400. The high value here gives the low
    // limits further down their meaning: the same edge has to vanish in the copy.
    EXPECT_GT(LargestStep(before, 0, 380, 1080, 420), 100) << "the red band's edge is sharp on the screen";
    auto& panel = screen.Open();
    screen.host.Wait(Theme::PanelMotion.seconds / 2);
    const Engine::CapturedImage midway = screen.host.Capture();
    screen.host.Wait(0.5);
    const Engine::CapturedImage open = screen.host.Capture();

    // Above the sheet only the copy shows: blurred to soft steps (no blocks from stretching the small
    // picture), and darker than the white screen was.
    const int sheetTop = static_cast<int>(panel.Layout().screenRect.y);
    // Stops 40 rows above the sheet, whose own sharp edge would exceed the limit.
    EXPECT_LT(LargestStep(open, 0, 0, 1080, sheetTop - 40), 12);
    EXPECT_LT(LargestStep(midway, 0, 0, 1080, 1200), 12);
    const auto white = open.PixelAt(1000, 1000);
    // White is 255, so the bounds ask for a clear darkening that still stops well short of black.
    EXPECT_LT(white.r, 200);
    EXPECT_GT(white.r, 100);
    const auto red = open.PixelAt(540, 100);
    EXPECT_GT(red.r, red.g + 40) << "colours still show through";

    // The sheet and its text are drawn sharp over it.
    EXPECT_GT(LargestStep(open, 60, sheetTop + 60, 1020, sheetTop + 150), 100);
}

TEST(ModalViewBase, ACopyInsideAGroupDrawsTheScreenBehindItself) {
    // Inside a fading group the frame's pixels are not the screen's yet: the copy draws what lies
    // behind it instead.
    Engine::Testing::HostedScreen screen;
    auto& group = Ui::Build(screen.root).Add<Engine::CanvasGroup>("Group", {0, 0, 1080, 2340});
    // Slightly below 1, so the group counts as fading but hardly changes the colours measured
    // below.
    group.SetAlpha(0.999f);
    Ui::Build(group)
        .Add<Engine::Image>("Band", {0, 0, 1080, 600})
        .SetColor(Theme::SystemColor(ColorName::RED));
    screen.host.Frames(1);
    auto& panel = group.AddChild<SheetPanel>("Panel");
    panel.Build();
    panel.ShowCommonUI();
    ASSERT_NE(panel.GetCapturedBackground(), nullptr);
    EXPECT_FALSE(panel.GetCapturedBackground()->HasPicture())
        << "the picture is taken as the copy first draws";
    screen.host.Wait(0.5);
    EXPECT_TRUE(panel.GetCapturedBackground()->HasPicture());

    const Engine::CapturedImage open = screen.host.Capture();
    // Row 200 lies inside the band, which ends at 600; row 1000 lies on the plain background below
    // it.
    const auto red = open.PixelAt(540, 200);
    const auto white = open.PixelAt(540, 1000);
    EXPECT_GT(red.r, red.g + 40);
    EXPECT_LT(red.r, 200) << "darkened";
    EXPECT_LT(white.r, 200);
    EXPECT_GT(white.r, 100);
    EXPECT_LT(LargestStep(open, 0, 0, 1080, 1300), 12);
}

// An image that counts how often it draws.
class CountedImage : public Engine::Image {
public:
    int draws = 0;
    void Draw(Engine::DrawContext& context) override {
        // Counts each drawing, including those made for a reference capture, so a test has to take
        // the latter out of its count again.
        ++draws;
        Engine::Image::Draw(context);
    }
};

TEST(ModalViewBase, WhileTheCopyCoversTheScreenNothingBehindItIsDrawnAndTheFadeEndsOnTheScreenAsItWas) {
    ModalScreen screen;
    auto& behind = Ui::Build(screen.root).Add<CountedImage>("Behind", {100, 2250, 400, 60});
    behind.SetColor(Theme::SystemColor(ColorName::BLUE));
    screen.host.Frames(1);
    const Engine::CapturedImage before = screen.host.Capture();
    Engine::Renderer& renderer = screen.host.GetRenderer();
    // Taken after the last frame without a copy. The count has to stay at this value through
    // opening, waiting and fading.
    const int drawsBefore = behind.draws;

    auto& panel = screen.Open();
    auto copy = Engine::Ref<CapturedBackground>::From(panel.GetCapturedBackground());
    // Every frame as a full redraw would draw it; the reference captures draw the screen behind
    // themselves, so the counts are taken around them.
    auto expectFrameAsDrawnWhole = [&](const char* when) {
        const int draws = behind.draws;
        // The frame on the screen against a fresh rendering of the whole tree: no differing pixel
        // means that leaving out the covered nodes cannot be seen.
        EXPECT_EQ(screen.host.Capture().CountDifferentPixels(renderer.Capture(screen.root)), 0) << when;
        behind.draws = draws;
    };
    screen.host.Frames(1);
    EXPECT_TRUE(copy.Get()->HasPicture());
    expectFrameAsDrawnWhole("opening");
    screen.host.Wait(Theme::PanelMotion.seconds / 2);
    expectFrameAsDrawnWhole("sliding in");
    screen.host.Wait(0.5);
    panel.Hide();
    for (int frame = 0; frame < 6; ++frame) {
        screen.host.Frames(1);
    }
    ASSERT_NE(copy.Get(), nullptr);
    // Makes sure that the comparison below falls in the middle of the fade, where copy and screen
    // are mixed, and not at either end.
    EXPECT_GT(copy.Get()->Opacity(), 0.1f);
    EXPECT_LT(copy.Get()->Opacity(), 0.9f);
    expectFrameAsDrawnWhole("fading");
    EXPECT_EQ(behind.draws, drawsBefore) << "the copy covered it from its first frame on";

    screen.host.Wait(Theme::BackdropFade.seconds + 0.1);
    EXPECT_EQ(copy.Get(), nullptr);
    // With the copy gone, the node has to be drawn again; a count that stood still would mean the
    // screen was left stale.
    EXPECT_GT(behind.draws, drawsBefore);
    EXPECT_EQ(screen.host.Capture().CountDifferentPixels(before), 0) << "the screen is back as it was";
}

TEST(ModalViewBase, TheCopyShowsAChangeBehindItMadeInTheFrameItOpensIn) {
    ModalScreen screen;
    auto& band = *dynamic_cast<Engine::Image*>(screen.root.Children()[0].get());
    // The change comes after the last drawn frame and before the copy's first one, so a copy made
    // from the old frame would still show red.
    band.SetColor(Theme::SystemColor(ColorName::BLUE));
    screen.Open();
    screen.host.Frames(1);
    const auto blue = screen.host.Capture().PixelAt(540, 200);
    EXPECT_GT(blue.b, blue.r + 40) << "the band as it is now, blurred";
}

TEST(ModalViewBase, AScreenThatChangesBehindAFadingCopyShowsThroughAndIsRightAtTheEnd) {
    ModalScreen screen;
    auto& band = *dynamic_cast<Engine::Image*>(screen.root.Children()[0].get());
    Engine::Renderer& renderer = screen.host.GetRenderer();
    auto& panel = screen.Open();
    auto copy = Engine::Ref<CapturedBackground>::From(panel.GetCapturedBackground());
    screen.host.Wait(0.5);
    panel.Hide();
    screen.host.Frames(4);
    // The copy is already fading, so the new colour has to come through in the next frames. If the
    // screen behind were kept as a stored picture, the old red would remain and the comparison
    // with a full redraw would fail.
    band.SetColor(Theme::SystemColor(ColorName::BLUE));
    for (int frame = 0; frame < 3; ++frame) {
        screen.host.Frames(1);
        ASSERT_NE(copy.Get(), nullptr);
        EXPECT_EQ(screen.host.Capture().CountDifferentPixels(renderer.Capture(screen.root)), 0) << frame;
    }
    screen.host.Wait(Theme::BackdropFade.seconds + 0.1);
    EXPECT_EQ(copy.Get(), nullptr);
    const Engine::CapturedImage after = screen.host.Capture();
    // Nothing of the copy or of the old red band may be left once the fade is over.
    EXPECT_EQ(after.CountDifferentPixels(renderer.Capture(screen.root)), 0);
    const auto blue = after.PixelAt(540, 200);
    EXPECT_GT(blue.b, blue.r + 40) << "the band as it is now";
}

} // namespace
} // namespace Talvorn::Ui
