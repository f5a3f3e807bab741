/*
 * Runs short command scripts through a ScriptDriver on a hosted screen and checks both what the
 * driver reports and what the screen went through. A test builds its nodes, hands the script to
 * Run and compares the result, word for word where a failure message is expected. Taps and drags
 * are checked through the journal, the ordered list of events that probe nodes add to. Later tests
 * find nodes by shown text or by path and wait for motion to end.
 */
#include "engine/host/ScriptDriver.h"

#include "HostTestSupport.h"
#include "base/Log.h"
#include "engine/IMotionSource.h"
#include "engine/render/InputField.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenRunner.h"
#include "support/TemporaryDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Talvorn::Engine::Testing {
namespace {

TEST(ScriptDriverTest, RunsGesturesTextKeysAndShots) {
    HostedScreen screen;
    // Rectangles are x, y, width, height: the probe covers 0 to 400 both ways and the field spans
    // 500 to 640 downwards, so the tap at 500 570 adds nothing to the journal.
    screen.PlaceProbe(screen.root, "Button", {0, 0, 400, 400});
    auto& field = Build(screen.root).Add<InputField>("Field", {0, 500, 1000, 140});
    screen.host.Frames(1);
    ::Talvorn::Testing::TemporaryDirectory directory;
    ScriptDriver driver(screen.host, directory.path().string());
    // One line ends in CRLF and the rest in LF, and both are accepted. The space ending the type
    // line belongs to the text, the empty compose takes the composition away again, and Backspace
    // removes the space. Had it been trimmed, Backspace would leave "Early shif".
    const auto result = driver.Run("# a comment\n"
                                   "tap 100 100\n"
                                   "longpress 100 100\r\n"
                                   "drag 100 100 100 350 0.25\n"
                                   "tap 500 570\n"
                                   "type Early shift \n"
                                   "compose \xe3\x81\x82\n"
                                   "compose \n"
                                   "key Backspace\n"
                                   "wait 0.5\n"
                                   "frames 3\n"
                                   "pause\n"
                                   "resume\n"
                                   "shot first.png\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.shots, 1);
    EXPECT_TRUE(std::filesystem::exists(directory / "first.png"));
    EXPECT_EQ(field.Text(), "Early shift"); // the trailing space typed, then taken back
    // A tap gives down, up and click. The long press and the drag end without a click, although
    // the drag starts and stops inside the probe.
    EXPECT_EQ(screen.journal,
              (std::vector<std::string>{"Button:down", "Button:up", "Button:click", "Button:down",
                                        "Button:longpress", "Button:up", "Button:down", "Button:begindrag",
                                        "Button:drag", "Button:up", "Button:enddrag"}));
    EXPECT_FALSE(screen.runtime.IsPaused());
}

TEST(ScriptDriverTest, CloseAsksTheCloseGuardsAndQuitsWithoutOne) {
    HostedScreen screen;
    ::Talvorn::Testing::TemporaryDirectory directory;
    ScriptDriver driver(screen.host, directory.path().string());
    int asked = 0;
    bool keepOpen = true;
    // Returning true means the guard has taken the close over and the runtime goes on; false lets
    // it quit. The flag is captured by reference, so changing it below changes the next answer.
    const auto guard = screen.runtime.AddCloseGuard([&] {
        ++asked;
        return keepOpen;
    });
    ASSERT_TRUE(driver.Run("close\n").ok);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(screen.runtime.IsQuitting()) << "the guard deals with it";
    keepOpen = false;
    ASSERT_TRUE(driver.Run("close\n").ok);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(screen.runtime.IsQuitting()) << "a guard that lets go";
    screen.runtime.RemoveCloseGuard(guard);
    EXPECT_FALSE(driver.Run("close now\n").ok);
}

TEST(ScriptDriverTest, StopsAtTheFirstBadLineAndSaysWhy) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"tap 1 2\njump 3\ntap 4 5", 2, "script line 2: unknown command 'jump'"},
        {"tap 1", 1, "script line 1: 'tap' takes 2 numbers"},
        {"wait soon", 1, "script line 1: 'soon' is not a number"},
        {"frames 1.5", 1, "script line 1: 'frames' takes a whole number of frames"},
        {"key Hyper", 1, "script line 1: unknown key 'Hyper'"},
        {"\n\nshot ../escape.png", 3,
         "script line 3: '../escape.png' is not a plain file name ending in .png"},
        {"drag 0 0 1 1 -1", 1, "script line 1: a drag cannot take negative time"},
        // More frames than a count holds: refused, not wrapped round into some other count.
        {"frames 3.1e10", 1, "script line 1: 'frames' takes at most 2147483647 frames"},
        {"frames 2147483648", 1, "script line 1: 'frames' takes at most 2147483647 frames"},
    };
    for (const Case& c : cases) {
        HostedScreen screen;
        Base::ScopedLogCapture capture;
        ScriptDriver driver(screen.host, "/nonexistent-output");
        const auto result = driver.Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script;
        EXPECT_EQ(result.message, c.message) << c.script;
        EXPECT_TRUE(capture.Contains(Base::LogLevel::Error, c.message)) << c.script;
    }
}

// A dialog of two buttons whose texts are child labels, and a title.
struct DialogScreen : HostedScreen {
    // Child rectangles are relative to the parent: OK sits at 540, 0 in Buttons, which starts at
    // 0, 1000, so it lands at 540, 1000 on the canvas.
    DialogScreen() {
        auto& dialog = Build(root).Add<ScreenObject>("Dialog", {0, 0, 1080, 1200});
        auto& title = Build(dialog).Add<TextLabel>("Title", {0, 100, 1080, 100});
        title.SetText("Delete the shift?");
        auto& buttons = Build(dialog).Add<ScreenObject>("Buttons", {0, 1000, 1080, 200});
        AddButton(buttons, "Cancel", {0, 0, 540, 200});
        AddButton(buttons, "OK", {540, 0, 540, 200});
        host.Frames(1);
    }

    void AddButton(ScreenObject& parent, const char* name, const TopLeftRect& rect) {
        Probe& button = PlaceProbe(parent, name, rect);
        auto& label = Build(button).Add<TextLabel>("Label", {0, 0, rect.width, rect.height});
        label.SetText(name);
        // The label covers the whole button, so it has to let the press through; otherwise a tap
        // on the text would not reach the probe that keeps the journal.
        label.SetRaycastTarget(false);
    }
};

TEST(ScriptDriverTest, DrivesTheScreenByWhatItShows) {
    DialogScreen screen;
    ::Talvorn::Testing::TemporaryDirectory directory;
    ScriptDriver driver(screen.host, directory.path().string());
    // Blanks at the end of an expected text do not count, and a text has to match whole: "Delete"
    // is not found although the title begins with it. A name may be the tail of a path, such as
    // Buttons/Cancel.
    const auto result = driver.Run("expect-text Delete the shift?  \n"
                                   "expect-no-text Delete\n"
                                   "tap-text OK\n"
                                   "longpress-text Cancel\n"
                                   "tap-name Buttons/Cancel\n"
                                   "tap-name Dialog/Buttons/OK\n"
                                   "wait-idle\n"
                                   "dump nodes.json\n");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(screen.journal,
              (std::vector<std::string>{"OK:down", "OK:up", "OK:click", "Cancel:down", "Cancel:longpress",
                                        "Cancel:up", "Cancel:down", "Cancel:up", "Cancel:click", "OK:down",
                                        "OK:up", "OK:click"}));
    std::ifstream file(directory / "nodes.json");
    std::stringstream json;
    json << file.rdbuf();
    EXPECT_NE(json.str().find(R"("path": "Root/Dialog/Buttons/OK/Label",
      "text": "OK",
      "rect": {"x": 540, "y": 1000, "width": 540, "height": 200},)"),
              std::string::npos)
        << json.str();
}

TEST(ScriptDriverTest, FindingFailuresListWhatIsThere) {
    struct Case {
        // Left empty when the case needs the screen as built.
        std::function<void(DialogScreen&)> change;
        const char* script;
        const char* message;
    };
    // Dialog/OK fails because Buttons stands between the two: a path may not skip a level. Two
    // matches are an error that lists both, so a script does not tap whichever happens to come
    // first.
    const Case cases[] = {
        {{},
         "tap-text Delete",
         "script line 1: no visible node showing \"Delete\"; visible texts: \"Delete the shift?\" \"Cancel\" "
         "\"OK\""},
        {[](DialogScreen& s) { ScreenObject::Destroy(s.root.Find("Dialog/Buttons/Cancel/Label")); },
         "tap-text Cancel",
         "script line 1: no visible node showing \"Cancel\"; visible texts: \"Delete the shift?\" \"OK\""},
        {[](DialogScreen& s) { static_cast<TextLabel*>(s.root.Find("Dialog/Title"))->SetText("OK"); },
         "tap-text OK",
         "script line 1: 2 visible nodes showing \"OK\":\n  Root/Dialog/Title \"OK\"\n  "
         "Root/Dialog/Buttons/OK/Label \"OK\""},
        {{},
         "tap-name Dialog/OK",
         "script line 1: no visible node named 'Dialog/OK'; visible nodes that take taps:\n"
         "  Root/Dialog/Buttons/Cancel\n  Root/Dialog/Buttons/OK"},
        {{},
         "tap-name Label",
         "script line 1: 2 visible nodes named 'Label':\n  Root/Dialog/Buttons/Cancel/Label \"Cancel\"\n"
         "  Root/Dialog/Buttons/OK/Label \"OK\""},
        {{},
         "expect-text OK!",
         "script line 1: \"OK!\" is not visible; visible texts: \"Delete the shift?\" \"Cancel\" \"OK\""},
        {{},
         "expect-no-text OK",
         "script line 1: \"OK\" is visible; visible texts: \"Delete the shift?\" \"Cancel\" \"OK\""},
        {{}, "tap-text   ", "script line 1: 'tap-text' takes a text"},
        {{}, "wait-idle soon", "script line 1: 'soon' is not a number"},
        {{}, "wait-idle 1 2", "script line 1: 'wait-idle' takes at most one number"},
        {{}, "dump ../nodes.json", "script line 1: '../nodes.json' is not a plain file name ending in .json"},
        {[](DialogScreen& s) { TweenRunner::Start(s.root, Tween(0, 1, 10.0)); }, "wait-idle 0.5",
         "script line 1: still not idle after 0.5 s (a tween runs)"},
    };
    for (const Case& c : cases) {
        DialogScreen screen;
        if (c.change) {
            c.change(screen);
            // A frame passes so that the change has taken hold before the script searches.
            screen.host.Frames(1);
        }
        Base::ScopedLogCapture capture;
        ScriptDriver driver(screen.host, "/nonexistent-output");
        const auto result = driver.Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.message, c.message) << c.script;
        // A failed search must not press anything, not even when it found two candidates.
        EXPECT_TRUE(screen.journal.empty()) << c.script;
    }
}

TEST(ScriptDriverTest, WaitIdleWaitsForTweensGlidesAndSceneLoads) {
    HostedScreen screen;
    auto& view = Build(screen.root).Add<ScrollView>("Scroll", {0, 0, 1000, 800});
    auto& content = Build(view).Add<Image>("Content", {0, 0, 1000, 3000});
    view.SetContent(&content);
    screen.host.Frames(1);
    ScriptDriver driver(screen.host, ".");
    Base::ScopedLogCapture capture;

    // A pulse that loops forever is no reason to wait; a tween that ends is.
    TweenRunner::Start(screen.root, Tween(0, 1, 0.5).SetLoops(Tween::kLoopForever));
    bool done = false;
    TweenRunner::Start(screen.root, Tween(0, 1, 1.0).OnComplete([&] { done = true; }));
    // The limit of 2 s leaves room for the 1 s tween. The pulse is still counted as running
    // afterwards, which shows that the wait passed it over.
    ASSERT_TRUE(driver.Run("wait-idle 2").ok);
    EXPECT_TRUE(done);
    EXPECT_EQ(screen.runtime.Subsystem<TweenRunner>().RunningCount(), 1u);

    view.ScrollTo({0, 1000}, 1.0);
    // The limit is half the scroll time, so this wait fails. It leaves the scroll running, and the
    // next wait sees it arrive at 1000, within the 3000 - 800 = 2200 units there are to scroll.
    auto result = driver.Run("wait-idle 0.5");
    EXPECT_EQ(result.message, "script line 1: still not idle after 0.5 s (a scroll view or wheel runs)");
    ASSERT_TRUE(driver.Run("wait-idle").ok);
    EXPECT_FALSE(view.IsMoving());
    EXPECT_FLOAT_EQ(view.Offset().y, 1000.0f);

    // Anything else that glides on its own (a wheel turning into its band) is waited for too.
    struct Glider : ScreenObject, IMotionSource {
        int framesLeft = 0;
        void Update() override { framesLeft = std::max(0, framesLeft - 1); }
        bool IsInMotion() const override { return framesLeft > 0; }
    };
    auto& glider = Build(screen.root).Add<Glider>("Glider", {0, 0, 10, 10});
    // Each update takes one off the count, so the wait below times out only if 0.2 s holds fewer
    // than 30 frames, that is below 150 frames a second.
    glider.framesLeft = 30;
    result = driver.Run("wait-idle 0.2");
    EXPECT_EQ(result.message, "script line 1: still not idle after 0.2 s (a scroll view or wheel runs)");
    ASSERT_TRUE(driver.Run("wait-idle").ok);
    EXPECT_EQ(glider.framesLeft, 0);

    // A load held back by its operation is still running.
    bool built = false;
    screen.runtime.RegisterScene("Next", [&](Scene&) { built = true; });
    auto operation = screen.runtime.LoadSceneAsync("Next", LoadSceneMode::Additive);
    // Set before any frame runs, or the load could finish before the wait looks at it.
    operation->allowSceneActivation = false;
    result = driver.Run("wait-idle 0.2");
    EXPECT_EQ(result.message, "script line 1: still not idle after 0.2 s (a scene load runs)");
    operation->allowSceneActivation = true;
    ASSERT_TRUE(driver.Run("wait-idle").ok);
    EXPECT_TRUE(built);
}

TEST(ScriptDriverTest, MissingScriptFileIsAnError) {
    HostedScreen screen;
    ScriptDriver driver(screen.host, ".");
    const auto result = driver.RunFile("/nonexistent/script.txt");
    EXPECT_FALSE(result.ok);
    // The message names no script line, as none was read.
    EXPECT_EQ(result.message, "cannot read the script /nonexistent/script.txt");
}

} // namespace
} // namespace Talvorn::Engine::Testing
