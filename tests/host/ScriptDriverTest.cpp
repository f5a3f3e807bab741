#include "engine/host/ScriptDriver.h"

#include "HostTestSupport.h"
#include "base/Log.h"
#include "engine/render/InputField.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Talvorn::Engine::Testing {
namespace {

TEST(ScriptDriverTest, RunsGesturesTextKeysAndShots) {
    HostedScreen screen;
    screen.PlaceProbe(screen.root, "Button", {0, 0, 400, 400});
    auto& field = Build(screen.root).Add<InputField>("Field", {0, 500, 1000, 140});
    screen.host.Frames(1);
    ::Talvorn::Testing::TemporaryDirectory directory;
    ScriptDriver driver(screen.host, directory.path().string());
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
    EXPECT_EQ(screen.journal,
              (std::vector<std::string>{"Button:down", "Button:up", "Button:click", "Button:down",
                                        "Button:longpress", "Button:up", "Button:down", "Button:begindrag",
                                        "Button:drag", "Button:up", "Button:enddrag"}));
    EXPECT_FALSE(screen.runtime.IsPaused());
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

TEST(ScriptDriverTest, MissingScriptFileIsAnError) {
    HostedScreen screen;
    ScriptDriver driver(screen.host, ".");
    const auto result = driver.RunFile("/nonexistent/script.txt");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "cannot read the script /nonexistent/script.txt");
}

} // namespace
} // namespace Talvorn::Engine::Testing
