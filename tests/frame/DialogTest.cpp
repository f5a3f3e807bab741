/*
 * Follows dialogs from request to answer. A DataPattern goes to the wrapper, which creates a
 * Dialog; the dialog waits some frames for its layout, appears, and then takes a single answer
 * from a tap, a key or a direct call, runs the matching action and closes. Tests that answer a
 * dialog therefore settle the screen first, except where early or repeated input is the point.
 * Other tests cover colours, stacking, focus, missing parts, and which wrapper is the current
 * service.
 */
#include "frame/dialog/Dialog.h"

#include "base/Log.h"
#include "color/SystemColors.h"
#include "engine/input/IKeyHandler.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "frame/DialogTestSupport.h"
#include "frame/dialog/ButtonPanel.h"
#include "frame/dialog/DrawnDialogWrapper.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Marrowgate::Dialog {
namespace {

using Testing::DialogScreen;
namespace Engine = Talvorn::Engine;

// Sets no actions and no button titles; tests that need them add them to the result. An empty
// message is the default.
DataPattern Pattern(int buttons, std::string title = "Title", std::string message = "") {
    DataPattern pattern;
    pattern.buttonNum = buttons;
    pattern.title = std::move(title);
    pattern.message = std::move(message);
    return pattern;
}

// Records which of a dialog's actions ran.
struct Answers {
    std::vector<std::string> ran;
    DialogAction Record(std::string name) {
        // The action keeps a pointer to this object and its own copy of the name, so an Answers
        // must not be moved or destroyed while a dialog can still run one of its actions.
        return [this, name] { ran.push_back(name); };
    }
    // Shows which field belongs to which button: ok is the positive one, cancel the negative one
    // and ok2 the neutral one.
    DataPattern Filled(DataPattern pattern) {
        pattern.okAction = Record("positive");
        pattern.cancelAction = Record("negative");
        pattern.ok2Action = Record("neutral");
        return pattern;
    }
};

TEST(Dialog, AButtonCountOutsideOneToThreeGivesOneButtonAndExactlyOnePanelShows) {
    struct Case {
        int asked;
        int shown;
    };
    // A count out of range is not moved to the nearest valid one: 4 and 5 give one button, not
    // three.
    for (const Case& c :
         {Case{5, 1}, Case{0, 1}, Case{-2, 1}, Case{4, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.asked);
        DialogScreen screen;
        screen.wrapper->ShowDialogCore(Pattern(c.asked));
        screen.Settle();
        Dialog* dialog = screen.wrapper->LastDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ButtonNum(), c.shown);
        int activePanels = 0;
        for (const char* name : {"SingleButtonPanel", "DoubleButtonPanel", "TripleButtonPanel"}) {
            // The three panels are all present in the dialog and are told apart by their active
            // flag, so they are looked up by path and not by a query.
            activePanels += dialog->Find(std::string("Appearance/PanelBase/") + name)->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(activePanels, 1);
        auto query = screen.Query();
        // A count of one also shows that the hidden panels add no buttons to the query.
        EXPECT_EQ(query.WithName("PositiveButton").size(), 1u);
        EXPECT_EQ(query.WithName("NegativeButton").size(), c.shown >= 2 ? 1u : 0u);
        EXPECT_EQ(query.WithName("NeutralButton").size(), c.shown == 3 ? 1u : 0u);
    }
}

TEST(Dialog, ButtonsAreFoundByNameAndTextAndEachRunsItsOwnActionOnce) {
    struct Case {
        int buttons;
        const char* tap;
        bool byName;
        const char* ran;
    };
    // Buttons are tapped either by object name or by the title the user sees. The titles are set
    // in the loop: a single button says "Fine", while with more buttons the positive one says
    // "Sure".
    const Case cases[] = {
        {1, "PositiveButton", true, "positive"}, {1, "Fine", false, "positive"},
        {2, "NegativeButton", true, "negative"}, {2, "Sure", false, "positive"},
        {3, "NeutralButton", true, "neutral"},   {3, "Never", false, "negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        DialogScreen screen;
        Answers answers;
        DataPattern pattern = answers.Filled(Pattern(c.buttons));
        pattern.okTitle = c.buttons == 1 ? "Fine" : "Sure";
        pattern.cancelTitle = "Never";
        pattern.ok2Title = "Later";
        screen.wrapper->ShowDialogCore(std::move(pattern));
        screen.Settle();
        ASSERT_TRUE(c.byName ? screen.TapName(c.tap) : screen.TapText(c.tap));
        // The whole list is compared, so a wrong action, a second one or the same one twice would
        // fail.
        EXPECT_EQ(answers.ran, std::vector<std::string>{c.ran});
        // The action has run by the time the tap returns, but the dialog needs a frame to go away.
        screen.host.Frames(1);
        EXPECT_TRUE(screen.OpenDialogs().empty()) << "a press closes the dialog";
    }
}

TEST(Dialog, ATwoButtonDialogWithoutCancelActionOnlyClosesOnTheNegativeButton) {
    DialogScreen screen;
    int discarded = 0;
    // Only the action for the positive button is given. The negative button has nothing to run and
    // must still close the dialog.
    DialogWrapper::Current()->ShowDiscardChanges([&] { ++discarded; });
    screen.Settle();
    ASSERT_TRUE(screen.ShowsText(screen.texts->GetLocalizedString("CANCEL")));
    ASSERT_TRUE(screen.TapName("NegativeButton"));
    screen.host.Frames(1);
    EXPECT_EQ(discarded, 0);
    EXPECT_TRUE(screen.OpenDialogs().empty());
}

TEST(Dialog, OnlyTheTwoAndThreeButtonPanelsDrawADestructiveAnswerInRed) {
    const Engine::Color red = Talvorn::Ui::ToEngineColor(Data::SystemColors().GetColor(Data::ColorName::RED));
    for (int buttons : {1, 2, 3}) {
        for (bool destructive : {false, true}) {
            SCOPED_TRACE(testing::Message() << buttons << " buttons, destructive " << destructive);
            DialogScreen screen;
            DataPattern pattern = Pattern(buttons);
            pattern.okDesctructive = destructive;
            screen.wrapper->ShowDialogCore(std::move(pattern));
            screen.Settle();
            DialogButton* positive = screen.wrapper->LastDialog()->ActivePanel()->PositiveButton();
            // Red needs both the destructive flag and at least two buttons. A single button keeps
            // the accent colour even when the flag is set.
            const Engine::Color expected = destructive && buttons >= 2 ? red : Talvorn::Ui::Theme::Accent;
            EXPECT_EQ(positive->Label()->GetColor(), expected);
            // The negative button is null in the one-button panel, and where it exists it stays in
            // the accent colour.
            if (DialogButton* negative = screen.wrapper->LastDialog()->ActivePanel()->NegativeButton()) {
                EXPECT_EQ(negative->Label()->GetColor(), Talvorn::Ui::Theme::Accent);
            }
        }
    }
}

TEST(Dialog, AppearsInTheFourthFrameAfterItsLastChangeAndAMessageRestartsTheWait) {
    DialogScreen screen;
    // The dialog is created directly, not through the wrapper, so the test can call Show and
    // SetMessage at frames of its own choosing.
    Dialog* dialog = Dialog::CreateInstance(2, "Title", screen.wrapper->Parent());
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    EXPECT_EQ(dialog->WaitCounterAutoLayout(), Dialog::kLayoutWaitFrames);
    // The wait is three frames, so two of them leave the counter at 1.
    screen.host.Frames(2);
    EXPECT_EQ(dialog->WaitCounterAutoLayout(), 1);
    EXPECT_FALSE(dialog->HasAppeared());

    // The new text changes the layout, so the counter goes back to its full value instead of
    // carrying on from 1.
    dialog->SetMessage("A message that came late");
    EXPECT_EQ(dialog->WaitCounterAutoLayout(), Dialog::kLayoutWaitFrames);
    screen.host.Frames(3);
    EXPECT_FALSE(dialog->HasAppeared()) << "three frames for the layout after the message";
    // The counter has reached zero, but the trigger is still set. The next frame uses it up and
    // starts the Show state, which makes the fourth frame.
    EXPECT_TRUE(dialog->ShowTrigger());
    screen.host.Frames(1);
    EXPECT_TRUE(dialog->HasAppeared());
    EXPECT_FALSE(dialog->ShowTrigger());
    EXPECT_TRUE(dialog->GetAnimator()->IsInState(Dialog::kShowState));

    // An empty message changes nothing.
    dialog->SetMessage("");
    // The counter stays at zero. A restart here would make a dialog that is already visible wait
    // again.
    EXPECT_EQ(dialog->WaitCounterAutoLayout(), 0);
}

TEST(Dialog, IsOnScreenInTheFourthFrameAfterItWasAskedFor) {
    DialogScreen screen;
    // A white page under the dialog layer, so that the dimmed cover shows in the picture.
    auto& page = screen.runtime.AddRoot<Engine::Image>("Page");
    page.Layout().Stretch();
    page.SetColor(Talvorn::Ui::Theme::Background);
    screen.host.Frames(1);
    // Takes a new picture at every call and reads one pixel near the corner, which stops being
    // white when the cover is drawn.
    const auto corner = [&] { return screen.host.Capture().PixelAt(20, 20); };
    const auto white = corner();

    screen.wrapper->ShowDialogCore(Pattern(2, "Title", "Message"));
    int frames = 0;
    // The limit of 30 frames turns a dialog that never appears into a failed count instead of an
    // endless loop.
    while (corner() == white && frames < 30) {
        screen.host.Frames(1);
        ++frames;
    }
    // Three frames of waiting and one for appearing make four. The count is taken from the
    // picture, so it includes the drawing and not just the dialog's own state.
    EXPECT_EQ(frames, Dialog::kLayoutWaitFrames + 1);
    Dialog* dialog = screen.wrapper->LastDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is already visible while its opening animation is still running; full size is
    // only reached after settling.
    EXPECT_TRUE(dialog->GetAnimator()->IsPlaying());

    screen.Settle();
    EXPECT_FALSE(dialog->GetAnimator()->IsPlaying());
    EXPECT_FLOAT_EQ(dialog->Card()->Layout().scale.x, 1.0f);
}

TEST(Dialog, APressActsOnceHoweverOftenTheButtonIsHit) {
    DialogScreen screen;
    int deleted = 0;
    DialogWrapper::Current()->ShowDeleteEvent([&] { ++deleted; });
    screen.Settle();
    // The point is looked up before the first click, because afterwards the button may no longer
    // be there to find.
    const auto targets = screen.Query().Targets(screen.Query().WithName("PositiveButton"));
    ASSERT_EQ(targets.size(), 1u);
    const Engine::Vector2 point = targets.front().point;
    // A double click within one frame, then one more click and Enter on what is left.
    auto& input = screen.host.Input();
    // Both clicks arrive with no frame in between, so the second one comes before the answered
    // dialog has had a frame to go away.
    input.PointerDown(0, point);
    input.PointerUp(0, point);
    input.PointerDown(0, point);
    input.PointerUp(0, point);
    screen.host.Frames(1);
    screen.host.Tap(point);
    screen.host.Key("Return");
    EXPECT_EQ(deleted, 1);

    // Code calling the handlers twice in a frame is held to the same rule.
    DialogWrapper::Current()->ShowDeleteEvent([&] { ++deleted; });
    screen.Settle();
    Dialog* dialog = screen.wrapper->LastDialog();
    // The first call decides. The second positive call and the negative one that follows are
    // ignored, so the count goes from 1 to 2 and no further.
    dialog->OnClickPositiveButton();
    dialog->OnClickPositiveButton();
    dialog->OnClickNegativeButton();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(dialog->IsAnswered());
}

TEST(Dialog, EnterAnswersUnlessDestructiveAndEscapeOrBackTakesTheWayOut) {
    struct Case {
        int buttons;
        bool destructive;
        const char* key;
        const char* ran; // "" : nothing ran, the dialog stays
    };
    // Enter stands for the positive button but is ignored when that answer is destructive. Escape,
    // Back and alt+left stand for the negative button, or for the only button when there is no
    // other. Other keys leave the dialog open.
    const Case cases[] = {
        {2, false, "Return", "positive"},
        {2, true, "Return", ""},
        {3, false, "Enter", "positive"},
        {3, true, "Enter", ""},
        {1, true, "Return", "positive"}, // one button: never destructive
        {2, false, "Escape", "negative"},
        {2, true, "Escape", "negative"},
        {2, false, "alt+left", "negative"},
        {3, false, "Back", "negative"},
        {1, false, "Escape", "positive"}, // a message closes with its button
        {1, false, "Back", "positive"},
        {2, false, "Space", ""},
        {2, false, "5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.buttons << " buttons, destructive " << c.destructive << ", " << c.key);
        DialogScreen screen;
        Answers answers;
        DataPattern pattern = answers.Filled(Pattern(c.buttons));
        pattern.okDesctructive = c.destructive;
        screen.wrapper->ShowDialogCore(std::move(pattern));
        screen.Settle();
        ASSERT_TRUE(screen.host.Key(c.key));
        screen.host.Frames(1);
        // An empty name becomes an empty list, which then also decides whether the dialog should
        // still be open: one dialog if nothing ran, none otherwise.
        const std::vector<std::string> expected =
            std::string(c.ran).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran};
        EXPECT_EQ(answers.ran, expected);
        EXPECT_EQ(screen.OpenDialogs().size(), expected.empty() ? 1u : 0u);
    }
}

using KeyProbe = Talvorn::Engine::Testing::KeyCounter;

TEST(Dialog, StackedDialogsShowTheNewestOnTopAndOnlyItTakesKeysAndTaps) {
    DialogScreen screen;
    // The page counts the keys that reach it, so a key that slips past the dialogs can be noticed.
    auto& page = screen.runtime.AddRoot<KeyProbe>("Page");
    page.Layout().Stretch();
    // The button covers the top 300 units of the page, and the taps at (540, 150) hit its middle.
    auto& pageButton = Talvorn::Ui::Build(page).AddButton("PageButton", {0, 0, 1080, 300}, "Page");
    int pageTaps = 0;
    pageButton.onClick = [&] { ++pageTaps; };

    Answers first;
    Answers second;
    // Both dialogs are requested before a frame has passed, so they are laid out at the same time
    // and their order depends only on the order of the requests.
    screen.wrapper->ShowDialogCore(first.Filled(Pattern(2, "First")));
    screen.wrapper->ShowDialogCore(second.Filled(Pattern(2, "Second")));
    screen.Settle();
    const auto dialogs = screen.OpenDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    // A later sibling is drawn over an earlier one, so the newer dialog needs the higher index.
    EXPECT_GT(dialogs[1]->SiblingIndex(), dialogs[0]->SiblingIndex());
    EXPECT_EQ(dialogs[1]->TitleLabel()->Text(), "Second");
    // Only the top dialog's buttons can be tapped; the page under the dim takes nothing.
    EXPECT_EQ(screen.Query().Targets(screen.Query().WithName("PositiveButton")).size(), 1u);
    screen.host.Tap({540, 150});
    EXPECT_EQ(pageTaps, 0);

    screen.host.Key("Escape");
    EXPECT_EQ(second.ran, std::vector<std::string>{"negative"});
    EXPECT_TRUE(first.ran.empty());
    // The answered dialog needs this frame to go away; after it, the next key belongs to the first
    // dialog.
    screen.host.Frames(1);
    screen.host.Key("Return");
    EXPECT_EQ(first.ran, std::vector<std::string>{"positive"});
    screen.host.Frames(1);
    EXPECT_EQ(page.keys, 0) << "no key reached the page while a dialog was open";

    // The same key and the same tap now reach the page, which shows that the earlier zeros were
    // caused by the open dialogs and not by a page that cannot be reached.
    screen.host.Key("Return");
    EXPECT_EQ(page.keys, 1);
    screen.host.Tap({540, 150});
    EXPECT_EQ(pageTaps, 1);
}

TEST(Dialog, AQuestionEndsTheTypingUnderItSoItsKeysReachTheDialog) {
    DialogScreen screen;
    auto& page = screen.runtime.AddRoot<Engine::ScreenObject>("Page");
    page.Layout().Stretch();
    auto& field = Talvorn::Ui::Build(page).AddInputField("Title", {60, 200, 960, 120});
    field.Focus();
    screen.host.Frames(1);
    // Checked first, because the later check for lost focus would prove nothing if the field had
    // never had it.
    ASSERT_TRUE(field.IsFocused());
    Answers answers;
    screen.wrapper->ShowDialogCore(answers.Filled(Pattern(1)));
    screen.Settle();
    EXPECT_FALSE(field.IsFocused());
    // With a single button, Escape gives the positive answer. If the field had kept the focus, the
    // key might have gone to it instead.
    screen.host.Key("Escape");
    EXPECT_EQ(answers.ran, std::vector<std::string>{"positive"});
}

TEST(Dialog, KeysAndTapsBeforeTheDialogAppearsAnswerNothing) {
    DialogScreen screen;
    auto& page = screen.runtime.AddRoot<Engine::ScreenObject>("Page");
    page.Layout().Stretch();
    int pageTaps = 0;
    Talvorn::Ui::Build(page).AddButton("PageButton", {0, 0, 1080, 300}, "Page").onClick = [&] { ++pageTaps; };
    screen.host.Frames(1);
    Answers answers;
    // The screen is not settled here on purpose: the dialog exists but is still waiting for its
    // layout.
    screen.wrapper->ShowDialogCore(answers.Filled(Pattern(2)));
    // A second tap of the hand that asked the question lands on the dialog still being laid out.
    screen.host.Tap({540, 150});
    // The dialog already covers the page while it cannot yet be seen, so the tap does not reach
    // the button beneath it.
    EXPECT_EQ(pageTaps, 0);
    EXPECT_FALSE(screen.wrapper->LastDialog()->HasAppeared());
    screen.host.Key("Return");
    screen.host.Key("Escape");
    EXPECT_TRUE(answers.ran.empty());
    screen.Settle();
    // Exactly one answer is expected, which shows that the early keys were dropped and not kept
    // until the dialog appeared.
    screen.host.Key("Return");
    EXPECT_EQ(answers.ran, std::vector<std::string>{"positive"});
}

TEST(Dialog, AMissingRootOrTemplateIsLoggedAndNothingRuns) {
    // The capture is outside both blocks, so it collects the messages of both runtimes.
    Talvorn::Base::ScopedLogCapture log;
    int ran = 0;
    DataPattern pattern = Pattern(2);
    pattern.okAction = [&] { ++ran; };
    pattern.cancelAction = [&] { ++ran; };
    {
        // A wrapper that is a root itself has no screen above it.
        Engine::Runtime runtime(Engine::ClockMode::Virtual);
        // The template is registered here, so the missing root is the only reason for the failure.
        Dialog::RegisterTemplate(runtime);
        auto& wrapper = runtime.AddRoot<DrawnDialogWrapper>("DialogWrapper");
        wrapper.ShowDialogCore(pattern);
        runtime.Tick();
        EXPECT_TRUE(
            log.Contains(Talvorn::Base::LogLevel::Error, "[DialogManager] Root canvas is not found."));
        EXPECT_TRUE(runtime.FindObjectsOfType<Dialog>().empty());
    }
    {
        // The other way round: the wrapper has a root above it, but no template was registered in
        // this runtime.
        Engine::Runtime runtime(Engine::ClockMode::Virtual);
        auto& root = runtime.AddRoot<Engine::ScreenObject>("Root");
        auto& wrapper = root.AddChild<DrawnDialogWrapper>("DialogWrapper");
        wrapper.ShowDialogCore(pattern);
        runtime.Tick();
        EXPECT_TRUE(log.Contains(Talvorn::Base::LogLevel::Error, "[DialogManager] Create dialog failed."));
        // Creating a dialog directly reports the same failure by returning null.
        EXPECT_EQ(Dialog::CreateInstance(1, "Title", &root), nullptr);
        EXPECT_TRUE(runtime.FindObjectsOfType<Dialog>().empty());
    }
    // A dialog that could not be shown does not count as answered, so neither the positive nor the
    // negative action may run.
    EXPECT_EQ(ran, 0);
}

TEST(Dialog, TheDrawnPresenterIsTheServiceWhileItLives) {
    // Holding the pointer keeps the earlier service alive, so the last check compares with that
    // same object.
    std::shared_ptr<DialogWrapper> before = DialogWrapper::Current();
    {
        DialogScreen screen;
        // The screen puts its own wrapper in place as the current service, and the end of this
        // block has to undo that.
        EXPECT_NE(DialogWrapper::Current(), before);
        DialogWrapper::Current()->ShowDiskFull();
        screen.Settle();
        EXPECT_TRUE(screen.ShowsText(screen.texts->GetLocalizedString("DISK_FULL")));
    }
    EXPECT_EQ(DialogWrapper::Current(), before) << "the headless service is back";
}

} // namespace
} // namespace Marrowgate::Dialog
