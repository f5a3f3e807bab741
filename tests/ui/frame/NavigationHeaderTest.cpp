/*
 * Drives a navigation header, which keeps a stack of views under a title and a back button, and
 * checks what it shows, whom it calls and how it acts while a slide runs. JournalView and
 * RecordingDelegate turn calls from the header into plain strings that a test compares in order.
 * StackScreen joins them: MakeView creates a view under the root, Setup or Push hands it to the
 * header, and Settle lets a slide finish. Order matters, because a push before Setup is ignored
 * and a request made during a slide is either dropped or queued.
 */
#include "ui/frame/NavigationHeader.h"

#include "base/Log.h"
#include "engine/Ref.h"
#include "engine/host/NodeQuery.h"
#include "engine/host/ScriptDriver.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "host/HostTestSupport.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/INavigationHeaderDelegate.h"
#include "ui/frame/ViewBase.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Journal = std::vector<std::string>;

// A view that writes what happens to it into a journal ("B:will", "B:did", "B:pop?", "B:gone").
class JournalView : public ViewBase {
public:
    std::string titleText;
    bool allowPop = true;
    // Not owned. While it is null the view stays silent, which is how a screen mutes its views
    // before teardown.
    Journal* journal = nullptr;

    std::string GetTitle() override { return titleText; }
    void ViewWillAppear() override { Write("will"); }
    void ViewDidAppear() override { Write("did"); }
    // The question is written down before the answer is given, so a refused pop leaves an entry
    // too.
    bool OnClickPop() override {
        Write("pop?");
        return allowPop;
    }

protected:
    void OnDestroy() override { Write("gone"); }

private:
    // Puts the object's name before the event, so entries of several views can share one journal
    // and still be told apart: view "B" with "will" gives "B:will".
    void Write(const char* what) {
        if (journal != nullptr) {
            journal->push_back(Name() + ":" + what);
        }
    }
};

// Flattens each call into one string, so the order, the view and the index are compared together,
// as in "push A 1".
struct RecordingDelegate : INavigationHeaderDelegate {
    void OnPushView(ViewBase& view, std::size_t index) override {
        calls.push_back("push " + view.Name() + " " + std::to_string(index));
    }
    // The header passes the view that is uncovered, not the one that leaves: popping B from Root,
    // A, B is recorded as "pop A 1".
    void OnPopView(ViewBase& view, std::size_t index) override {
        calls.push_back("pop " + view.Name() + " " + std::to_string(index));
    }
    std::vector<std::string> calls;
};

struct StackScreen : Engine::Testing::HostedScreen {
    StackScreen() {
        header = &Ui::Build(root).Add<NavigationHeader>("Header", {0, 0, 1080, 2340});
        host.Frames(1);
    }
    // The journal goes before the runtime that destroys the views.
    ~StackScreen() {
        // Destroying a view calls OnDestroy, which writes "gone" through this pointer, so it has
        // to be cleared while the journal still exists.
        for (JournalView* view : runtime.FindObjectsOfType<JournalView>(true)) {
            view->journal = nullptr;
        }
    }
    // The views point at this screen's journal and the header is given the address of its
    // delegate, so a copy would share pointers into the original.
    StackScreen(const StackScreen&) = delete;
    StackScreen& operator=(const StackScreen&) = delete;
    // A view made anywhere on the screen, the way a screen makes the view it is about to push.
    JournalView& MakeView(const std::string& name) {
        // The view starts as a child of the root. The header moves it into its own container when
        // it takes the view over, and tests read Parent() to see whether that has happened.
        auto& view = root.AddChild<JournalView>(name);
        view.titleText = name + " title";
        view.journal = &journal;
        return view;
    }
    // Gives a test a stack of one view and an empty journal. The clear drops the "Root:will" that
    // Setup causes, so later comparisons hold just what the test itself sets off.
    JournalView& SetUpRoot() {
        JournalView& home = MakeView("Root");
        header->Setup(home, "", &delegate);
        host.Frames(1);
        journal.clear();
        return home;
    }
    // Covers one slide plus a tenth of a second of margin. Requests that are queued behind a slide
    // need a further Settle for their own slides.
    void Settle() { host.Wait(Theme::NavigationMove.seconds + 0.1); }
    // On return the slide is over, so both "will" and "did" of the new view are already in the
    // journal. Tests that look at the middle of a slide call MakeView and Push themselves.
    JournalView& PushSettled(const std::string& name) {
        JournalView& view = MakeView(name);
        header->Push(view);
        Settle();
        return view;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (ViewBase* view : header->Views()) {
            names.push_back(view->Name());
        }
        return names;
    }
    // Runs a frame before reading, so changes made just before the call are taken in. This moves
    // time on, which counts when a slide is under way.
    std::vector<std::string> VisibleTexts() {
        host.Frames(1);
        return Engine::NodeQuery(runtime, host.CanvasSize()).VisibleTexts();
    }
    // Compares whole strings: "Root" does not match a label that reads "Root title". It also costs
    // a frame, through VisibleTexts.
    bool Shows(const std::string& text) {
        for (const std::string& shown : VisibleTexts()) {
            if (shown == text) {
                return true;
            }
        }
        return false;
    }
    Engine::ScriptDriver::Result Run(std::string_view script) {
        Engine::ScriptDriver driver(host, ::testing::TempDir());
        return driver.Run(script);
    }

    NavigationHeader* header = nullptr;
    RecordingDelegate delegate;
};

TEST(NavigationHeader, SetupShowsTheRootWithItsOwnTitleOrTheGivenOne) {
    StackScreen screen;
    JournalView& home = screen.MakeView("Root");
    screen.header->Setup(home, "", nullptr);
    EXPECT_EQ(screen.header->TitleLabel().Text(), "Root title");
    EXPECT_EQ(home.navigationHeader(), screen.header);
    EXPECT_EQ(home.Parent(), screen.header->Find("Views/CurrentView"));
    // Read before any frame has run, so "will" must come from inside Setup itself.
    EXPECT_EQ(screen.journal, (Journal{"Root:will"}));
    EXPECT_FALSE(screen.header->BackButton().ActiveInHierarchy()) << "nothing to go back to";
    EXPECT_EQ(screen.VisibleTexts(), (std::vector<std::string>{"Root title"}));

    JournalView& other = screen.MakeView("Other");
    // A second Setup replaces the whole stack instead of adding to it, and a title that is not
    // empty wins over the view's own "Other title".
    screen.header->Setup(other, "Calendar", nullptr);
    EXPECT_EQ(screen.header->TitleLabel().Text(), "Calendar");
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Other"}));
    EXPECT_FALSE(home.IsVisible()) << "the old stack's root no longer shows";
    EXPECT_TRUE(other.IsVisible());
}

TEST(NavigationHeader, AHeldBackButtonDimsItsChevronAndTitle) {
    StackScreen screen;
    screen.SetUpRoot();
    screen.PushSettled("A");
    Button& back = screen.header->BackButton();
    // Taken from the laid-out rectangle, so the touch lands on the button wherever the theme
    // places it.
    const Engine::Vector2 centre{back.Layout().screenRect.x + back.Layout().screenRect.width / 2,
                                 back.Layout().screenRect.y + back.Layout().screenRect.height / 2};
    screen.host.Down(centre);
    screen.host.Frames(1);
    EXPECT_FLOAT_EQ(back.GetIcon()->GetColor().a, Theme::NavigationPressedAlpha);
    EXPECT_FLOAT_EQ(screen.header->PreviousTitleLabel().GetColor().a, Theme::NavigationPressedAlpha);
    // Lifting at the same point completes a tap, so this also starts a pop. The colour is back
    // after one frame, while Depth drops to 1 only once the slide has been waited out.
    screen.host.Up(centre);
    screen.host.Frames(1);
    EXPECT_FLOAT_EQ(back.GetIcon()->GetColor().a, 1.0f);
    screen.Settle();
    EXPECT_EQ(screen.header->Depth(), 1u) << "the release over the button went back";
}

TEST(NavigationHeader, PushBeforeSetupAndPopAtTheRootDoNothing) {
    StackScreen screen;
    JournalView& early = screen.MakeView("Early");
    // There is no root yet, so the header must leave the view where it is, uncalled and still a
    // child of the screen's root.
    screen.header->Push(early);
    screen.Settle();
    EXPECT_EQ(screen.header->Depth(), 0u);
    EXPECT_EQ(early.Parent(), &screen.root) << "the view was not taken over";
    EXPECT_TRUE(screen.journal.empty());

    JournalView& home = screen.SetUpRoot();
    // Going back is tried by every route at the root: from code, through the button's handler, as
    // a key given straight to the header and as a key sent through the host.
    screen.header->Pop();
    screen.header->OnClickPrevious();
    EXPECT_FALSE(screen.header->OnKeyDown({Engine::Key::Escape})) << "at the root the key is left for others";
    screen.host.Key("escape");
    screen.Settle();
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root"}));
    EXPECT_FALSE(home.IsDestroyed());
    EXPECT_TRUE(screen.delegate.calls.empty());
    EXPECT_TRUE(screen.journal.empty()) << "not even asked whether it may pop";
}

TEST(NavigationHeader, OnlyTheTopTwoViewsShowAndTheBackLabelFollowsTheStack) {
    StackScreen screen;
    JournalView& home = screen.SetUpRoot();
    JournalView& a = screen.PushSettled("A");
    EXPECT_EQ(screen.header->PreviousTitleLabel().Text(), "Root title");
    JournalView& b = screen.PushSettled("B");
    JournalView& c = screen.PushSettled("C");
    // With Root, A, B, C on the stack, B stays visible beneath C but without touches, while Root
    // and A are hidden.
    EXPECT_FALSE(home.IsVisible());
    EXPECT_FALSE(a.IsVisible());
    EXPECT_TRUE(b.IsVisible());
    EXPECT_TRUE(c.IsVisible());
    EXPECT_FALSE(b.IsTouchEnabled()) << "the covered view takes no touches";
    EXPECT_TRUE(c.IsTouchEnabled());
    EXPECT_EQ(screen.header->TitleLabel().Text(), "C title");
    EXPECT_EQ(screen.header->PreviousTitleLabel().Text(), "B title");
    const auto shown = screen.VisibleTexts();
    EXPECT_EQ(shown, (std::vector<std::string>{"C title", "B title"})) << "title and back label only";

    // Popping C makes B the top, so the back label has to move on to A, a view that was hidden
    // until now.
    screen.header->Pop();
    screen.Settle();
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A", "B"}));
    EXPECT_EQ(screen.header->TitleLabel().Text(), "B title");
    EXPECT_EQ(screen.header->PreviousTitleLabel().Text(), "A title");
    EXPECT_TRUE(screen.Shows("A title"));
    EXPECT_TRUE(b.IsTouchEnabled());

    // The wait between the two pops lets each one run as a slide of its own, from B to A and then
    // from A to Root.
    screen.header->Pop();
    screen.Settle();
    screen.header->Pop();
    screen.Settle();
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root"}));
    EXPECT_FALSE(screen.header->BackButton().ActiveInHierarchy()) << "back at the root";
    EXPECT_EQ(screen.VisibleTexts(), (std::vector<std::string>{"Root title"}));
}

TEST(NavigationHeader, ABackNameTooLongForTheButtonGivesWayToBack) {
    StackScreen screen;
    screen.SetUpRoot();
    JournalView& settings = screen.MakeView("Settings");
    // Replaced before the push, so the header never reads the default "Settings title", which is
    // much shorter.
    settings.titleText = "Settings of every workplace and its pay";
    screen.header->Push(settings);
    screen.Settle();
    screen.PushSettled("Rule");
    // Compared with the localized string rather than a literal, so the check does not depend on
    // the language in use.
    EXPECT_EQ(screen.header->PreviousTitleLabel().Text(),
              Talvorn::Platform::TextSource::GetLocalizedString("BACK"))
        << "never a name cut short";
    // Removes Rule, which leaves Settings on top and Root as the view behind the button.
    screen.header->Pop();
    screen.Settle();
    EXPECT_EQ(screen.header->PreviousTitleLabel().Text(), "Root title") << "a short name is shown as it is";
}

TEST(NavigationHeader, AppearCallsComeInOrderAndThePopDestroysExactlyTheOldTop) {
    StackScreen screen;
    screen.SetUpRoot();
    JournalView& a = screen.MakeView("A");
    screen.header->Push(a);
    // No frame has run since Push, so the will-appear call is made inside Push.
    EXPECT_EQ(screen.journal, (Journal{"A:will"})) << "did-appear waits for the slide";
    screen.host.Wait(Theme::NavigationMove.seconds / 2);
    EXPECT_EQ(screen.journal, (Journal{"A:will"}));
    screen.Settle();
    EXPECT_EQ(screen.journal, (Journal{"A:will", "A:did"}));

    screen.PushSettled("B");
    screen.journal.clear();
    screen.header->Pop();
    // Pop announces the uncovered view at once, before the old top has moved.
    EXPECT_EQ(screen.journal, (Journal{"A:will"}));
    EXPECT_EQ(screen.header->Depth(), 3u) << "the old top stays until it has slid out";
    screen.Settle();
    // "B:gone" follows only when the slide is over. The uncovered view gets no did-appear call
    // after a pop, so no "A:did" stands here.
    EXPECT_EQ(screen.journal, (Journal{"A:will", "B:gone"}));
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A"}));

    // An end that no animation asked for changes nothing.
    screen.header->OnEndPop();
    screen.header->OnEndPush();
    // A wrongly started destroy would get this frame to show up in the journal.
    screen.host.Frames(1);
    EXPECT_EQ(screen.journal, (Journal{"A:will", "B:gone"}));
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A"}));
}

TEST(NavigationHeader, AViewDestroyedBehindItsBackLeavesTheStackAndNothingElseGoes) {
    StackScreen screen;
    screen.SetUpRoot();
    // Held through a Ref because the pop further down destroys A; a plain reference could not be
    // asked afterwards whether the view is gone.
    auto a = Engine::Ref<JournalView>::From(&screen.PushSettled("A"));
    JournalView& b = screen.PushSettled("B");
    // Pushing a view that is already on the stack must not add it twice, or the names would end in
    // B, B.
    screen.header->Push(b); // already there
    screen.Settle();
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A", "B"}));
    screen.journal.clear();
    // Destroyed directly, not through the header, so the header still has to find out that its top
    // entry is dead.
    Engine::ScreenObject::Destroy(b);
    screen.host.Frames(1);
    // One Pop copes with both: the dead B drops out, leaving Root and A, and then A is popped as
    // the real top. The journal shows it as "B:gone", then "Root:will", then "A:gone".
    screen.header->Pop();
    screen.Settle();
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root"}));
    EXPECT_EQ(screen.journal, (Journal{"B:gone", "Root:will", "A:gone"}));
    EXPECT_EQ(a.Get(), nullptr) << "popped and destroyed";
}

TEST(NavigationHeader, TellsTheDelegateTheViewAndItsIndex) {
    StackScreen screen;
    screen.SetUpRoot();
    screen.PushSettled("A");
    screen.PushSettled("B");
    screen.header->Pop();
    screen.Settle();
    screen.header->Pop();
    screen.Settle();
    // Indexes count from the root at 0. Setup is not reported, so the list starts with "push A 1",
    // and the pops name the view that comes back, A at 1 and then Root at 0.
    EXPECT_EQ(screen.delegate.calls,
              (std::vector<std::string>{"push A 1", "push B 2", "pop A 1", "pop Root 0"}));
}

TEST(NavigationHeader, AViewThatRefusesIsAskedAndStaysUntilItPopsItself) {
    StackScreen screen;
    screen.SetUpRoot();
    JournalView& editor = screen.PushSettled("Editor");
    editor.allowPop = false;
    screen.journal.clear();
    // Uses two routes a user has, the button and a key. Each must ask the view once, which makes
    // two "pop?" entries and no change to the stack.
    ASSERT_TRUE(screen.Run("tap-name BackButton\nwait-idle\nkey escape\nwait-idle\n").ok);
    EXPECT_EQ(screen.journal, (Journal{"Editor:pop?", "Editor:pop?"}));
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "Editor"}));

    // The view asked its question; the answer was "discard".
    editor.navigationHeader()->Pop();
    screen.Settle();
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root"}));
}

TEST(NavigationHeader, BackKeysPopLikeTheBackButton) {
    for (const char* key : {"escape", "alt+left", "back"}) {
        SCOPED_TRACE(key);
        // A fresh screen for each key, so one key's pops cannot affect the next.
        StackScreen screen;
        screen.SetUpRoot();
        screen.PushSettled("A");
        screen.PushSettled("B");
        // True means that the header took the key; at the root it returns false instead.
        EXPECT_TRUE(screen.host.Key(key));
        EXPECT_TRUE(screen.header->IsTransitioning());
        screen.Settle();
        EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A"}));
        screen.host.Key(key);
        screen.Settle();
        EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root"}));
        // The last entry is the destroy, because "Root:will" is written when the pop starts and
        // the old top goes when it ends.
        EXPECT_EQ(screen.journal.back(), "A:gone");
    }
    // Other keys are not the header's.
    StackScreen screen;
    screen.SetUpRoot();
    screen.PushSettled("A");
    // Left without Alt is not a back key, although "alt+left" is.
    EXPECT_FALSE(screen.header->OnKeyDown({Engine::Key::Left}));
    EXPECT_FALSE(screen.header->OnKeyDown({Engine::Key::Return}));
    EXPECT_EQ(screen.header->Depth(), 2u);
}

TEST(NavigationHeader, BackPressesDuringASlideAreIgnoredAndCodeRequestsWaitTheirTurn) {
    {
        SCOPED_TRACE("back button and keys while a view slides in");
        StackScreen screen;
        screen.SetUpRoot();
        JournalView& a = screen.MakeView("A");
        screen.header->Push(a);
        screen.host.Frames(2);
        ASSERT_TRUE(screen.header->IsTransitioning());
        // These are dropped, not queued. Settling twice below leaves time for a pop that had been
        // queued by mistake to run and be noticed.
        screen.header->OnClickPrevious();
        screen.host.Key("escape");
        screen.host.Key("back");
        screen.Settle();
        screen.Settle();
        EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A"}));
        EXPECT_FALSE(a.IsDestroyed());
    }
    {
        SCOPED_TRACE("a pop asked for during a push runs after it, on the pushed view");
        StackScreen screen;
        screen.SetUpRoot();
        JournalView& a = screen.MakeView("A");
        screen.header->Push(a);
        // The push is still sliding, so this pop has to wait. The journal further down proves the
        // order: "A:did" ends the push before "Root:will" starts the pop.
        screen.header->Pop();
        screen.header->Pop(); // only the root is left by then: ignored when its turn comes
        screen.Settle();
        EXPECT_EQ(screen.header->Depth(), 2u) << "the pop waits for the push to end";
        screen.Settle();
        screen.Settle();
        EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root"}));
        EXPECT_EQ(screen.journal, (Journal{"A:will", "A:did", "Root:will", "A:gone"}));
    }
    {
        SCOPED_TRACE("pushes asked for during a pop run after it, in order");
        StackScreen screen;
        screen.SetUpRoot();
        screen.PushSettled("A");
        screen.PushSettled("B");
        screen.header->Pop();
        // Both views are made and pushed while B is still sliding out.
        JournalView& c = screen.MakeView("C");
        JournalView& d = screen.MakeView("D");
        screen.header->Push(c);
        screen.header->Push(d);
        EXPECT_EQ(c.Parent(), &screen.root) << "not taken over before its turn";
        // Three slides have to follow one another, B out, C in and D in, so four waits leave one
        // to spare.
        for (int i = 0; i < 4; ++i) {
            screen.Settle();
        }
        EXPECT_EQ(screen.Names(), (std::vector<std::string>{"Root", "A", "C", "D"}));
        EXPECT_EQ(screen.header->TitleLabel().Text(), "D title");
        EXPECT_EQ(screen.header->PreviousTitleLabel().Text(), "C title");
    }
}

TEST(NavigationHeader, TheNewViewSlidesInFromTheRightOverTheOldOne) {
    StackScreen screen;
    JournalView& home = screen.SetUpRoot();
    JournalView& a = screen.MakeView("A");
    screen.header->Push(a);
    // The state name depends on the depth: pushing onto the root alone plays "PushFromTop", and
    // the pop that returns to the root plays "PopTop".
    EXPECT_EQ(screen.header->animator()->CurrentState(), "PushFromTop");
    // Halfway through the slide both views must be strictly between their start and end positions.
    screen.host.Wait(Theme::NavigationMove.seconds / 2);
    const float width = screen.host.CanvasSize().x;
    const float incoming = a.Layout().screenRect.x;
    const float covered = home.Layout().screenRect.x;
    EXPECT_GT(incoming, 0.0f);
    EXPECT_LT(incoming, width);
    EXPECT_LT(covered, 0.0f) << "the old view moves left a little";
    // The covered view moves left by no more than its share of the width; the extra pixel allows
    // for rounding.
    EXPECT_GT(covered, -width * Theme::NavigationCoveredShift - 1.0f);
    screen.Settle();
    EXPECT_FLOAT_EQ(a.Layout().screenRect.x, 0.0f);
    EXPECT_NEAR(a.Layout().screenRect.y, Theme::StatusBarHeight + Theme::NavigationBarHeight, 0.01)
        << "views fill the area under the bar";

    // Makes the stack three deep, so the first pop ends on A and plays "Pop", and the second ends
    // on the root.
    screen.PushSettled("B");
    screen.header->Pop();
    EXPECT_EQ(screen.header->animator()->CurrentState(), "Pop");
    screen.Settle();
    screen.header->Pop();
    EXPECT_EQ(screen.header->animator()->CurrentState(), "PopTop");
}

TEST(NavigationHeader, LogsTheStackRootFirst) {
    StackScreen screen;
    screen.SetUpRoot();
    screen.PushSettled("A");
    screen.PushSettled("B");
    // Capturing starts after the pushes, so what they may log is not part of the check.
    Base::ScopedLogCapture log;
    screen.header->OutputLog();
    // A separator follows each name, the last one included.
    EXPECT_TRUE(log.Contains(Base::LogLevel::Info, "m_ViewsStack\nRoot > A > B > "));
}

// A screen in a few lines: a header, a root view with a button, and a pushed view. Scripts reach the
// buttons by name and by what they show.
class TitledView : public ViewBase {
public:
    std::string text;
    std::string GetTitle() override { return text; }
};

TEST(NavigationHeader, AScreenIsBuiltInAFewLinesAndDrivenByItsVisibleTexts) {
    Engine::Testing::HostedScreen screen;
    auto& header = Ui::Build(screen.root).Add<NavigationHeader>("Header", {0, 0, 1080, 2340});
    auto& home = screen.root.AddChild<TitledView>("Home");
    home.text = "Shifts";
    header.Setup(home, "", nullptr);
    // The lambda captures the test's locals by reference, which holds because the script runs
    // before they go out of scope. It makes a new Detail on each tap, since a pop destroys the one
    // before.
    Ui::Build(home.Content()).AddButton("OpenDetail", {60, 100, 960, 140}, "Night shift").onClick = [&] {
        auto& detail = screen.root.AddChild<TitledView>("Detail");
        detail.text = "Night shift details";
        header.Push(detail);
    };

    Engine::ScriptDriver driver(screen.host, ::testing::TempDir());
    // After the first tap "Shifts" is found as the back label, so tapping that text goes back.
    // "Night shift" must be absent while "Night shift details" shows, so texts are matched whole.
    // The second round opens and leaves the detail by button names instead.
    const auto result = driver.Run("frames 1\n"
                                   "tap-text Night shift\n"
                                   "wait-idle\n"
                                   "expect-text Night shift details\n"
                                   "expect-text Shifts\n"
                                   "expect-no-text Night shift\n"
                                   "tap-text Shifts\n"
                                   "wait-idle\n"
                                   "expect-no-text Night shift details\n"
                                   "tap-name OpenDetail\n"
                                   "wait-idle\n"
                                   "tap-name BackButton\n"
                                   "wait-idle\n"
                                   "expect-text Night shift\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(header.Depth(), 1u);
}

} // namespace
} // namespace Talvorn::Ui
