// The first start's text size page, in the booted app on an empty data folder.

#include "app/ui/firstsetup/LandingPage.h"

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::FontSize;
using Marrowgate::FirstSetup::LandingPage;

// Boots the app on an empty folder until the text size page shows, then chooses a size by tap or
// key and checks what is stored and that the month opens. FirstStart holds the runtime and its
// overrides, and its Tap and Shows look only at what is drawn. The choice lives in the page until
// Start or Enter, so the stored setting and the page's selection are compared separately.
struct FirstStart {
    FirstStart() {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // Stops after 600 frames at the latest; the tests then find no page and fail on their
        // first assertion.
        for (int frame = 0; frame < 600 && landing() == nullptr; ++frame) {
            host.Frames(1);
        }
        host.Frames(3);
    }
    ~FirstStart() {
        runtime.Quit();
        // Lets the quit run through while the members are still alive, before the shared text
        // language is restored.
        runtime.Tick();
        Engine::TextContext::Instance().SetLanguage(textLanguage);
    }
    LandingPage* landing() { return runtime.FindObjectOfType<LandingPage>(); }
    bool Tap(std::string_view name) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(query.WithName(name));
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets[0].point);
        host.Frames(3);
        return true;
    }
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }

    // Declared ahead of the runtime so that they are in place when it starts and go only after it.
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(LandingPage, TheChosenSizeIsStoredAndStartOpensTheMonth) {
    FirstStart app;
    ASSERT_NE(app.landing(), nullptr);
    EXPECT_TRUE(app.Shows("Text size"));
    EXPECT_EQ(app.runtime.FindObjectOfType<Marrowgate::MonthCalendar::Calendar>(), nullptr)
        << "the month waits for the choice";
    EXPECT_EQ(app.landing()->SelectedSize(), 2) << "the stored size, M on a first start";

    ASSERT_TRUE(app.Tap(LandingPage::SampleName(0)));
    EXPECT_EQ(app.landing()->SelectedSize(), 0);
    // The key still counts as handled at the end of the row, though the selection stays at 0.
    ASSERT_TRUE(app.host.Key("left")) << "the keys stop at the ends";
    EXPECT_EQ(app.landing()->SelectedSize(), 0);
    // Five presses for four steps: 0 goes to 1, 2, 3, 4, and the last press changes nothing.
    for (const char* key : {"right", "right", "right", "right", "right"}) {
        ASSERT_TRUE(app.host.Key(key));
    }
    EXPECT_EQ(app.landing()->SelectedSize(), 4);
    // Sample 3 is L, one above the stored M at 2, so the check below can tell a selection from a
    // stored size.
    ASSERT_TRUE(app.Tap(LandingPage::SampleName(3)));
    EXPECT_EQ(Database::applicationSetting().fontSize(), FontSize::M) << "stored only on Start";

    ASSERT_TRUE(app.Tap(LandingPage::kStartName));
    app.host.Frames(5);
    EXPECT_EQ(Database::applicationSetting().fontSize(), FontSize::L);
    EXPECT_EQ(app.landing(), nullptr);
    EXPECT_NE(app.runtime.FindObjectOfType<Marrowgate::MonthCalendar::Calendar>(), nullptr);
    EXPECT_NE(app.runtime.FindScene("Main"), nullptr);
}

TEST(LandingPage, EnterStartsWithTheStoredSize) {
    FirstStart app;
    ASSERT_NE(app.landing(), nullptr);
    // Nothing is chosen first, so Enter has to keep M and open the month just as Start does.
    ASSERT_TRUE(app.host.Key("return"));
    app.host.Frames(5);
    EXPECT_EQ(Database::applicationSetting().fontSize(), FontSize::M);
    EXPECT_NE(app.runtime.FindObjectOfType<Marrowgate::MonthCalendar::Calendar>(), nullptr);
}

} // namespace
