// The question cards on the booted app: AddDue stacks the cards still due; Yes asks for calendar access
// unless it is granted and switches the setting on only with it, No switches nothing; either way the card
// is done, saved, and folds away, the rest moving up; an answered card is never added again.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/tutorial/TutorialCardBase.h"
#include "app/ui/tutorial/TutorialCardDisplayHolidays.h"
#include "app/ui/tutorial/TutorialCardUseDeviceCalendar.h"
#include "app/ui/tutorial/TutorialCards.h"
#include "app/ui/tutorial/TutorialHint.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "device/DeviceCalendarManager.h"
#include "device/NativeCallbackReceiver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "frame/MainCanvas.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/plugin/PluginFactory.h"
#include "savedata/SaveDataManager.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"
#include "ui/Builder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::TutorialCard;
using Marrowgate::Tutorial::TutorialCardBase;
using Marrowgate::Tutorial::TutorialCardDisplayHolidays;
using Marrowgate::Tutorial::TutorialCards;
using Marrowgate::Tutorial::TutorialCardUseDeviceCalendar;
using Platform::DateTime;

// Boots the app on a scratch data folder with a fixed clock and locale. The members are declared
// in the order they are needed: the folder, environment and overrides come before the runtime and
// host, so they exist before anything boots and outlast both on destruction. The container is only
// pointed to; it is created in the tree under the main canvas.
struct CardApp {
    // With `access`, a usable calendar folder: the device grants calendar access without asking.
    explicit CardApp(bool access = false) {
        if (access) {
            // The plugin override is set before the scenes load, so the whole boot already runs
            // against the folder-backed calendar. Without access the optional stays empty and no
            // override is installed.
            const std::filesystem::path calendars = scratch.path() / "calendars";
            std::filesystem::create_directories(calendars / "work");
            store = std::make_shared<Platform::Desktop::VdirCalendarStore>(
                calendars, &Marrowgate::Platform::NativeCallbackReceiver::SendNativeMessage);
            plugins = std::make_shared<Platform::PluginFactory>();
            Platform::Desktop::RegisterDesktopPlugins(*plugins, store);
            pluginScope.emplace(plugins);
        }
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // Runs frame by frame until the main canvas exists, with a limit of 600 frames so that a
        // stuck boot cannot loop forever. The landing page helper is called after each frame, so
        // the loop need not know when that page turns up.
        for (int frame = 0; frame < 600 && runtime.FindObjectOfType<Frame::MainCanvas>() == nullptr;
             ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime, TestSupport::Tutorial::Due);
        }
        host.Wait(1.0);
        // The month's own hint is not what these tests look at.
        if (auto* hint = runtime.FindObjectOfType<Marrowgate::Tutorial::TutorialHint>()) {
            hint->Hide();
        }
        auto* canvas = runtime.FindObjectOfType<Frame::MainCanvas>();
        container = &Ui::Build(*canvas).Add<Engine::ScreenObject>("Cards", {60.0f, 300.0f, 960.0f, 1600.0f});
        host.Frames(2);
    }
    // The text language lives in a shared instance that outlasts this object, so it is put back
    // for the tests that follow. Quit and the last Tick run in the body, while the data folder,
    // clock and locale overrides still exist; members are destroyed only afterwards.
    ~CardApp() {
        Engine::TextContext::Instance().SetLanguage(textLanguage);
        runtime.Quit();
        runtime.Tick();
    }
    // Returns the height the cards report. The callback outlives this call and counts how often an
    // answered card asks for a new layout. The two frames let the new cards settle before a test
    // reads their rectangles.
    float AddDue() {
        const float height = TutorialCards::AddDue(*container, [this] { ++relayouts; });
        host.Frames(2);
        return height;
    }
    // Both cards offer the same answers, so the text alone is ambiguous: a target counts only when
    // its receiver's path contains the given object name. After the tap, one second of virtual
    // time passes so the card can fold away. False means no target matched and nothing was tapped.
    bool TapText(std::string_view text, std::string_view within) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        for (const auto& target : query.Targets(query.WithText(text))) {
            if (Engine::NodeQuery::PathOf(*target.receiver).find(within) != std::string::npos) {
                host.Tap(target.point);
                host.Wait(1.0);
                return true;
            }
        }
        return false;
    }
    std::string SavedSetting() {
        // Pending saves are flushed first, or the file could still hold the old state. If it
        // cannot be opened, the result is an empty string and a search in it finds nothing.
        Marrowgate::SaveData::SaveDataManager::Instance()->FlushPendingSaves();
        std::ifstream file(scratch.path() / "ApplicationSetting.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
    bool CardDone(TutorialCard card) { return Database::localData().tutorialInfo.IsDone(card); }

    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Platform::ScopedClockOverride clock{std::make_shared<Platform::FixedClock>(DateTime(2024, 5, 15, 8, 0))};
    std::shared_ptr<Platform::Desktop::VdirCalendarStore> store;
    std::shared_ptr<Platform::PluginFactory> plugins;
    std::optional<Platform::ScopedPluginFactoryOverride> pluginScope;
    // Initialised before the constructor body boots the app, so it holds the language from before
    // this test.
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject* container = nullptr;
    int relayouts = 0;
};

TEST(TutorialCard, YesWithoutCalendarAccessLeavesTheSettingOffAndTheCardDoneAndGone) {
    CardApp app;
    ASSERT_GT(app.AddDue(), 0.0f);
    auto* holidays = app.runtime.FindObjectOfType<TutorialCardDisplayHolidays>();
    auto* device = app.runtime.FindObjectOfType<TutorialCardUseDeviceCalendar>();
    ASSERT_NE(holidays, nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_LT(holidays->Layout().screenRect.y, device->Layout().screenRect.y) << "stacked top-down";
    EXPECT_TRUE(app.Shows("Show your Google Calendar events in Talvorn too?"));

    // Yes asks for access; the device answers "no".
    ASSERT_TRUE(app.TapText("Yes", std::string(TutorialCardUseDeviceCalendar::kObjectName)));
    EXPECT_FALSE(app.CardDone(TutorialCard::USE_DEVICE_CALENDAR_SETTING)) << "waits for the answer";
    // Plays the device's reply by hand; the card has stayed open until now, and this answer is
    // what lets it finish.
    Marrowgate::Data::DeviceCalendarManager::Instance()->OnRequestEntityComplete("denied");
    app.host.Wait(1.0);
    EXPECT_FALSE(Database::applicationSetting().useDeviceCalendar());
    EXPECT_TRUE(app.CardDone(TutorialCard::USE_DEVICE_CALENDAR_SETTING));
    EXPECT_FALSE(app.CardDone(TutorialCard::DISPLAY_HOLIDAYS_SETTING));
    EXPECT_EQ(app.runtime.FindObjectOfType<TutorialCardUseDeviceCalendar>(), nullptr) << "gone";
    // One card answered makes one relayout; adding the cards and asking for access did not count.
    EXPECT_EQ(app.relayouts, 1);
    EXPECT_EQ(app.container->FindDescendant(TutorialCards::kMarginName) != nullptr, true)
        << "the other card keeps its gap";
}

TEST(TutorialCard, YesWithAccessSwitchesTheSettingOnAndSavesAndNoSwitchesNothing) {
    CardApp app(true);
    app.AddDue();
    auto* device = app.runtime.FindObjectOfType<TutorialCardUseDeviceCalendar>();
    ASSERT_NE(device, nullptr);
    // Kept as a plain number, because the card's layout changes once the one above it folds.
    const float deviceY = device->Layout().screenRect.y;

    ASSERT_TRUE(app.TapText("No", std::string(TutorialCardDisplayHolidays::kObjectName)));
    EXPECT_FALSE(Database::applicationSetting().displayHolidays()) << "No switches nothing";
    EXPECT_TRUE(app.CardDone(TutorialCard::DISPLAY_HOLIDAYS_SETTING));
    EXPECT_EQ(app.runtime.FindObjectOfType<TutorialCardDisplayHolidays>(), nullptr);
    ASSERT_NE(app.runtime.FindObjectOfType<TutorialCardUseDeviceCalendar>(), nullptr);
    EXPECT_LT(app.runtime.FindObjectOfType<TutorialCardUseDeviceCalendar>()->Layout().screenRect.y, deviceY)
        << "the card below moved up";

    ASSERT_TRUE(app.TapText("Yes", std::string(TutorialCardUseDeviceCalendar::kObjectName)));
    EXPECT_TRUE(Database::applicationSetting().useDeviceCalendar());
    EXPECT_TRUE(app.CardDone(TutorialCard::USE_DEVICE_CALENDAR_SETTING));
    // Checks the file on disk, not just the setting in memory. The match is on raw text, so a
    // space after the colon would break it.
    EXPECT_NE(app.SavedSetting().find("\"m_UseDeviceCalendar\":true"), std::string::npos);
    EXPECT_EQ(app.relayouts, 2);
}

TEST(TutorialCard, AnAnsweredCardIsNotAddedAgain) {
    CardApp app;
    Database::localData().tutorialInfo.SetDone(TutorialCard::DISPLAY_HOLIDAYS_SETTING);
    const auto* manager = Marrowgate::Tutorial::TutorialManager::Current();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->GetTutorialCardTemplate(TutorialCard::DISPLAY_HOLIDAYS_SETTING));
    EXPECT_TRUE(manager->GetTutorialCardTemplate(TutorialCard::USE_DEVICE_CALENDAR_SETTING));
    // NUM was not marked done above, yet it yields no template either.
    EXPECT_FALSE(manager->GetTutorialCardTemplate(TutorialCard::NUM));
    app.AddDue();
    EXPECT_EQ(app.runtime.FindObjectOfType<TutorialCardDisplayHolidays>(), nullptr);
    EXPECT_NE(app.runtime.FindObjectOfType<TutorialCardUseDeviceCalendar>(), nullptr);

    Database::localData().tutorialInfo.SetDone(TutorialCard::USE_DEVICE_CALENDAR_SETTING);
    auto& other = Ui::Build(*app.container->Parent()).Add<Engine::ScreenObject>("More", {0, 0, 960, 600});
    // With both cards done there is nothing to add: the height is 0 and no child is created, so
    // not even a margin is left behind.
    EXPECT_EQ(TutorialCards::AddDue(other, {}), 0.0f);
    EXPECT_EQ(other.ChildCount(), 0u);
}

} // namespace
