// The boot error page in the booted app: its texts in the device's language, the reset question and
// its cancel, retry and reset running the whole boot again, a reset that cannot delete, and presses
// that come twice.

#include "app/ui/boot/BootErrorPage.h"

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "base/Log.h"
#include "boot/BootErrorText.h"
#include "data/Database.h"
#include "desktop/DesktopLocalNotificationService.h"
#include "desktop/ScheduledNotificationFile.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "engine/render/TextLabel.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SaveDataManager.h"
#include "support/TemporaryDirectory.h"
#include "testing/SimulatedFileSystem.h"
#include "ui/Button.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using namespace Talvorn;
using Marrowgate::Boot::BootErrorPage;
using Marrowgate::Boot::BootErrorText;
using Marrowgate::Boot::SystemLanguage;

// What damaged local data looks like: neither copy parses, so the store stops the boot.
void DamageLocalData(Platform::FileSystem& files, const std::string& folder) {
    // A failed ASSERT returns from this helper only, which is why it is a void function; the
    // calling test goes on.
    ASSERT_TRUE(files.CreateDirectories(folder));
    ASSERT_TRUE(files.WriteFile(folder + "/LocalData.json", "{\"m_Revision\":"));
    ASSERT_TRUE(files.WriteFile(folder + "/LocalData.bak", "[1"));
}

// Every file of a folder with its contents.
std::map<std::string, std::string> Snapshot(Platform::FileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing.
    EXPECT_TRUE(files.ListDirectory(folder, names));
    std::map<std::string, std::string> contents;
    for (const std::string& name : names) {
        // Indexing the map creates the entry before the read, so a file that cannot be read still
        // appears by its name in a comparison.
        files.ReadFile(folder + "/" + name, contents[name]);
    }
    return contents;
}

// Goes by the name alone: the boot keeps a damaged file under its old name with ".damaged-" and a
// suffix added.
bool HasKeptCopy(const std::map<std::string, std::string>& files) {
    return std::any_of(files.begin(), files.end(),
                       [](const auto& file) { return file.first.find(".damaged-") != std::string::npos; });
}

// The app's scenes in a headless host, booted against the current file environment.
struct BootedApp {
    // Member order matters here: the language is saved before the constructor body loads the boot
    // scene, and the log capture is built before the runtime and destroyed after it, so it covers
    // the runtime's whole life.
    std::string savedLanguage = Engine::TextContext::Instance().Language();
    Base::ScopedLogCapture log;
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};

    // Only asks for the boot scene; the boot moves on when a test runs frames. The data folder,
    // the locale and any service override must therefore be in place before this object is built.
    BootedApp() {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
    }
    ~BootedApp() {
        // Runs before the members are destroyed, so the last tick still has its host and log. The
        // language goes back after it, when the app has had its last chance to set it.
        runtime.Quit();
        runtime.Tick();
        Engine::TextContext::Instance().SetLanguage(savedLanguage);
    }

    // Tests the condition before each frame and once more after the last one, so a condition that
    // already holds costs no frame, and one that comes true in frame 600 still counts.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            host.Frames(1);
        }
        return done();
    }
    bool RunUntilScene(const char* name) {
        // Returns at once when a scene of that name is already there. To wait for a page that
        // replaces one of the same name, wait for the old one to go first.
        const bool shown = RunUntil([&] { return runtime.FindScene(name) != nullptr; });
        host.Frames(2); // the page has started
        return shown;
    }
    // Looked up anew on each call because a retry or reset replaces the page; a pointer kept
    // across frames could outlive it. Null while no error page is shown.
    BootErrorPage* Page() { return runtime.FindObjectOfType<BootErrorPage>(); }

    // Taps what shows the text, as a script's tap-text does; false when it is not one tappable thing.
    bool TapText(std::string_view text) {
        // Built for each tap, so it sees the nodes as they are now and not as an earlier frame had
        // them.
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(query.WithText(text));
        // No target and several targets both fail, so a test cannot tap the wrong one of two by
        // accident. A disabled button is no target, which the tests of double presses rely on.
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets.front().point);
        return true;
    }

    std::string Text(const char* name) {
        auto* label = dynamic_cast<Engine::TextLabel*>(runtime.FindObjectByName(name));
        return label == nullptr ? std::string("(none)") : label->Text();
    }
    // The defaulted comparison lets one EXPECT_EQ check all four texts, so a screen that changed
    // only some of them fails.
    struct Shown {
        std::string title, message, retry, reset;
        bool operator==(const Shown&) const = default;
    };
    Shown Texts() {
        BootErrorPage* page = Page();
        // Four empty texts when the page is gone: the comparison then fails instead of reading
        // through a null pointer.
        if (page == nullptr) {
            return {};
        }
        return {page->m_TitleText->Text(), page->m_MessageText->Text(), page->m_RetryButtonText->Text(),
                page->m_ResetButtonText->Text()};
    }
    // True only when both buttons take presses; one dead button or a missing page gives false.
    bool ButtonsEnabled() {
        BootErrorPage* page = Page();
        return page != nullptr && page->m_RetryButton->IsEnabled() && page->m_ResetButton->IsEnabled();
    }
    // Compares the start of each message only, so details after the prefix, such as a path, do not
    // matter.
    std::size_t Count(Base::LogLevel level, std::string_view prefix) {
        const auto messages = log.Messages(level);
        return static_cast<std::size_t>(std::count_if(
            messages.begin(), messages.end(), [&](const std::string& m) { return m.starts_with(prefix); }));
    }
};

// Fills the fields in the order of Shown. The reset button's label comes from the reset texts
// although it stands on the error screen.
BootedApp::Shown ErrorTexts(SystemLanguage language) {
    const auto error = BootErrorText::Get(language);
    return {error.title, error.message, error.retryButton, BootErrorText::GetReset(language).resetButton};
}

// The question reuses the same four labels: the retry button turns into cancel and the reset
// button into confirm. Cancel therefore sits in the retry field and confirm in the reset field.
BootedApp::Shown QuestionTexts(SystemLanguage language) {
    const auto reset = BootErrorText::GetReset(language);
    return {reset.title, reset.message, reset.cancelButton, reset.confirmButton};
}

struct RealDataDirectory {
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string(), (scratch / "cache").string()};
    std::string Folder() const { return scratch.path().string(); }
};

TEST(BootErrorPage, ShowsTheSystemLanguageOnBothScreensAndEnglishForAnUnlistedOne) {
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* textLanguage; // which glyph forms the labels ask for
    };
    // Greek has no texts of its own here and falls back to English. Traditional Chinese asks for
    // "zh-Hant", not for the "zh-TW" of the locale.
    for (const Case c :
         {Case{"el-GR", SystemLanguage::English, "en"}, Case{"ja-JP", SystemLanguage::Japanese, "ja"},
          Case{"zh-TW", SystemLanguage::ChineseTraditional, "zh-Hant"},
          Case{"th-TH", SystemLanguage::Thai, "th"}}) {
        SCOPED_TRACE(c.locale);
        RealDataDirectory data;
        DamageLocalData(data.files, data.Folder());
        Platform::ScopedDeviceLocaleOverride locale(c.locale);
        BootedApp app;
        ASSERT_TRUE(app.RunUntilScene("BootError"));
        ASSERT_NE(app.Page(), nullptr);
        EXPECT_EQ(app.Texts(), ErrorTexts(c.language));
        // Checked apart from the text, because Chinese and Japanese share code points whose glyphs
        // differ by language; the right string could still be drawn in the wrong forms.
        EXPECT_EQ(app.Page()->m_TitleText->Language(), c.textLanguage);
        EXPECT_EQ(app.Page()->m_ResetButtonText->Language(), c.textLanguage);

        ASSERT_TRUE(app.TapText(ErrorTexts(c.language).reset));
        app.host.Frames(1);
        EXPECT_TRUE(app.Page()->IsConfirmingReset());
        EXPECT_EQ(app.Texts(), QuestionTexts(c.language));
    }
}

TEST(BootErrorPage, CancellingTheQuestionByButtonOrEscapeDeletesNothing) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel");
        RealDataDirectory data;
        DamageLocalData(data.files, data.Folder());
        Platform::ScopedDeviceLocaleOverride locale("en-US");
        BootedApp app;
        ASSERT_TRUE(app.RunUntilScene("BootError"));
        // Taken after the failed boot, since that boot itself adds the kept copies; a snapshot
        // from before it would never match the one after the cancel.
        const auto before = Snapshot(data.files, data.Folder());
        ASSERT_TRUE(HasKeptCopy(before));

        ASSERT_TRUE(app.TapText("Reset data and restart"));
        app.host.Frames(1);
        if (byKey) {
            ASSERT_TRUE(app.host.Key("escape"));
        } else {
            ASSERT_TRUE(app.TapText("Cancel"));
        }
        // Long enough for a deletion or a restart set off by mistake to show in the checks below.
        app.host.Frames(30);
        EXPECT_FALSE(app.Page()->IsConfirmingReset());
        EXPECT_FALSE(app.Page()->IsRetrying());
        EXPECT_EQ(app.Texts(), ErrorTexts(SystemLanguage::English));
        EXPECT_TRUE(app.ButtonsEnabled());
        // Compares names and contents, so a file that was deleted, added or rewritten fails alike.
        EXPECT_EQ(Snapshot(data.files, data.Folder()), before);
        // The question can be asked again.
        ASSERT_TRUE(app.TapText("Reset data and restart"));
        app.host.Frames(1);
        EXPECT_EQ(app.Texts(), QuestionTexts(SystemLanguage::English));
    }
}

TEST(BootErrorPage, AConfirmedResetDeletesAllSavedDataAndTheNextBootIsAFirstBoot) {
    RealDataDirectory data;
    Platform::ScopedDeviceLocaleOverride locale("en-US");
    {
        // A full data set first, then its local data damaged.
        BootedApp first;
        // The scope ends right after this, so the first app has shut down before its files are
        // damaged and a second one boots over them.
        ASSERT_TRUE(first.RunUntilScene("FirstSetup"));
    }
    DamageLocalData(data.files, data.Folder());
    // Planted so that the checks at the end can tell whether the reset also removes a leftover
    // temporary file.
    ASSERT_TRUE(data.files.WriteFile(data.Folder() + "/LocalCalendarData.tmp", "{}"));
    // The reminders of the events: the reset withdraws them and deletes their table with the events.
    ASSERT_TRUE(data.files.WriteFile(data.Folder() + "/NotificationDataTable.json",
                                     R"({"m_Datas": [{"m_EventID": "a", "m_NotificationIDs": ["1"]}]})"));
    // Stays in force for the rest of the test, so the boot and the reset meet the same service
    // that the reminder below is scheduled with.
    Platform::ScopedLocalNotificationServiceOverride notifications(
        std::make_shared<Platform::Desktop::DesktopLocalNotificationService>(nullptr));
    // The year 9999 keeps the reminder from falling due during the test, so an empty list at the
    // end means that the reset withdrew it.
    ASSERT_EQ(Platform::LocalNotificationService::Current()->Schedule(
                  {"Dentist", "", Platform::DateTime(9999, 1, 1, 9, 0), "icon_0"}, "MarrowgateChannel"),
              1);
    BootedApp app;
    ASSERT_TRUE(app.RunUntilScene("BootError"));
    // This reference does not keep the store alive and reads null once the store is destroyed.
    // Comparing plain pointers would not do, because a new store could get the old address.
    const auto failedStore =
        Engine::Ref<Marrowgate::Data::Database>::From(Marrowgate::Data::Database::Instance());
    ASSERT_NE(failedStore.Get(), nullptr);
    // Without a kept copy here, its absence after the reset would prove nothing.
    ASSERT_TRUE(HasKeptCopy(Snapshot(data.files, data.Folder())));

    ASSERT_TRUE(app.TapText("Reset data and restart"));
    app.host.Frames(1);
    ASSERT_TRUE(app.TapText("Delete and restart"));
    ASSERT_NE(app.Page(), nullptr);
    // No frame has run since the tap: the page marks itself busy and turns both buttons off within
    // the press itself, which leaves no gap for a second one.
    EXPECT_TRUE(app.Page()->IsRetrying());
    EXPECT_FALSE(app.ButtonsEnabled());
    ASSERT_TRUE(app.RunUntilScene("FirstSetup"));

    // The reset does not reuse the store that failed: the old one is gone and a new one has taken
    // its place.
    EXPECT_EQ(failedStore.Get(), nullptr);
    ASSERT_NE(Marrowgate::Data::Database::Instance(), nullptr);
    EXPECT_TRUE(Marrowgate::Data::Database::isFirstBoot());
    // The first boot's defaults reach the disk after the save delay.
    app.host.Wait(Marrowgate::SaveData::SaveDataManager::SaveDelaySeconds + 1.0);
    const auto after = Snapshot(data.files, data.Folder());
    // Three kinds of file must be gone: kept copies, the backup and the temporary file. The four
    // save files must be there again, written by the new boot.
    EXPECT_FALSE(HasKeptCopy(after));
    for (const char* name :
         {"ApplicationSetting.json", "LocalData.json", "LocalCalendarData.json", "TemporaryData.json"}) {
        EXPECT_EQ(after.count(name), 1u) << name;
    }
    EXPECT_EQ(after.count("LocalData.bak"), 0u);
    EXPECT_EQ(after.count("LocalCalendarData.tmp"), 0u);
    // A file of this name existed before as well, so its presence alone says nothing; its contents
    // must no longer be the damaged text.
    EXPECT_NE(after.at("LocalData.json"), "{\"m_Revision\":");
    // The first boot after it starts an empty table of its own.
    EXPECT_EQ(after.at("NotificationDataTable.json"), "{\n    \"m_Datas\": []\n}");
    // The scheduled reminder lives in a store of its own, apart from the event table checked
    // above, so it is checked separately.
    EXPECT_TRUE(
        Platform::Desktop::ScheduledNotificationStore::TryLoadData().data.value().notifications.empty());
    EXPECT_EQ(app.Count(Base::LogLevel::Error, BootErrorPage::kLogPrefix), 0u);
}

// A disk on which the save files cannot be deleted (a locked or read-only file).
struct LockedDisk {
    // The environment refers to this file system, so it is declared after it. The damage is
    // written at construction, before an app can boot from it.
    Platform::SimulatedFileSystem files;
    Platform::ScopedEnvironment env{files, "/data", "/cache"};
    LockedDisk() { DamageLocalData(files, "/data"); }
    // Makes only the deletion of LocalData.json fail. Reading and writing still work, so the boot
    // fails for the damaged data as usual and the fault shows up first in the reset.
    void Lock() {
        Platform::SimulatedFileSystem::Fault fault;
        fault.op = Platform::SimulatedFileSystem::Op::Unlink;
        fault.pathContains = "/data/LocalData.json";
        fault.error = EACCES;
        fault.times = -1;
        files.InjectFault(fault);
    }
    // How often the data folder was read: only a reset lists it, to find the kept copies.
    std::size_t FolderReads() const {
        // Counts reads of exactly "/data"; listing "/cache" or a folder below it does not add to
        // the number.
        return static_cast<std::size_t>(
            std::count_if(files.Trace().begin(), files.Trace().end(), [](const auto& entry) {
                return entry.op == Platform::SimulatedFileSystem::Op::ReadDir && entry.path == "/data";
            }));
    }
};

TEST(BootErrorPage, AResetThatCannotDeleteSaysSoAndBothButtonsWorkAgain) {
    LockedDisk disk;
    disk.Lock();
    Platform::ScopedDeviceLocaleOverride locale("de-DE");
    BootedApp app;
    ASSERT_TRUE(app.RunUntilScene("BootError"));
    const auto german = BootErrorText::GetReset(SystemLanguage::German);

    ASSERT_TRUE(app.TapText(german.resetButton));
    app.host.Frames(1);
    ASSERT_TRUE(app.TapText(german.confirmButton));
    // A failed reset leaves the page in place and ends its busy state, so this waits for the flag
    // and not for a scene.
    ASSERT_TRUE(app.RunUntil([&] { return !app.Page()->IsRetrying(); }));
    app.host.Frames(1);

    // The expected screen is the ordinary error screen with one text exchanged: the message now
    // tells that the deletion failed, while the title and both labels stay.
    BootedApp::Shown failed = ErrorTexts(SystemLanguage::German);
    failed.message = german.failedMessage;
    EXPECT_EQ(app.Texts(), failed);
    EXPECT_FALSE(app.Page()->IsConfirmingReset());
    EXPECT_TRUE(app.ButtonsEnabled());
    ASSERT_EQ(app.Count(Base::LogLevel::Error, BootErrorPage::kLogPrefix), 1u);
    // The last error must name the file that could not be deleted, so that the log tells the
    // cause.
    EXPECT_NE(app.log.Messages(Base::LogLevel::Error).back().find("/data/LocalData.json"), std::string::npos);
    EXPECT_TRUE(disk.files.Contents("/data/LocalData.bak").has_value()); // it stopped at the first error

    // Both ways out work again: the question and its cancel, then a reset once the file can go.
    ASSERT_TRUE(app.TapText(german.resetButton));
    app.host.Frames(1);
    EXPECT_EQ(app.Texts(), QuestionTexts(SystemLanguage::German));
    ASSERT_TRUE(app.TapText(german.cancelButton));
    app.host.Frames(1);
    EXPECT_EQ(app.Texts().title, BootErrorText::Get(SystemLanguage::German).title);
    // From here the deletion succeeds; nothing else has changed, so the same page has to be able
    // to finish the reset.
    disk.files.ClearFaults();
    ASSERT_TRUE(app.TapText(german.resetButton));
    app.host.Frames(1);
    ASSERT_TRUE(app.TapText(german.confirmButton));
    ASSERT_TRUE(app.RunUntilScene("FirstSetup"));
    // The backup that survived the failed attempt is gone now: the second reset went through the
    // files past the first one.
    EXPECT_FALSE(disk.files.Contents("/data/LocalData.bak").has_value());
}

TEST(BootErrorPage, EveryLanguagesButtonLabelsFitTheirButtonsOnBothScreens) {
    LockedDisk disk; // not locked: a boot that fails the same way each time
    // Nineteen languages, two screens and two buttons make 76 labels measured. A new language has
    // to be added here to be covered.
    for (const char* culture :
         {"en-US", "ja-JP", "zh-CN", "zh-TW", "ko-KR", "es-ES", "pt-BR", "fr-FR", "de-DE", "it-IT", "nl-NL",
          "da-DK", "pl-PL", "ru-RU", "tr-TR", "th-TH", "vi-VN", "id-ID", "hi-IN"}) {
        SCOPED_TRACE(culture);
        Platform::ScopedDeviceLocaleOverride locale(culture);
        BootedApp app;
        ASSERT_TRUE(app.RunUntilScene("BootError"));
        // The error screen has to come first, since the question is opened from it and replaces
        // the texts of the same two labels.
        for (const bool asking : {false, true}) {
            if (asking) {
                // Calls the handler directly; the label's text differs by language and only its
                // size matters here. The frame after it lets the new texts be laid out before they
                // are measured.
                app.Page()->OnClickReset();
                app.host.Frames(1);
            }
            for (Engine::TextLabel* label :
                 {app.Page()->m_RetryButtonText.Get(), app.Page()->m_ResetButtonText.Get()}) {
                SCOPED_TRACE(label->Text());
                const auto extents = label->MeasureExtents();
                // Checks both directions, since a long word can run out at the side while a
                // wrapped label grows too tall.
                EXPECT_LE(extents.logicalHeight, label->Layout().screenRect.height);
                EXPECT_LE(extents.logicalWidth, label->Layout().screenRect.width);
            }
        }
    }
}

TEST(BootErrorPage, APressThatComesTwiceRunsOneRetryOrOneReset) {
    {
        LockedDisk disk; // not locked: only for a boot that fails the same way each time
        Platform::ScopedDeviceLocaleOverride locale("en-US");
        BootedApp app;
        ASSERT_TRUE(app.RunUntilScene("BootError"));
        // The failure of the first boot. The count of 2 further down is this one plus the one from
        // the single retry.
        ASSERT_EQ(app.Count(Base::LogLevel::Error, "Boot initialize failed"), 1u);
        const auto failedStore =
            Engine::Ref<Marrowgate::Data::Database>::From(Marrowgate::Data::Database::Instance());
        // The baseline for counting what the presses start: two presses may add one running step,
        // not two.
        const std::size_t stepsBefore = app.runtime.RunningStepCount();
        ASSERT_TRUE(app.TapText("Retry"));
        // The second press comes before the page could go: by the handler itself, by the button (dead
        // now) and by the key.
        ASSERT_NE(app.Page(), nullptr);
        app.Page()->OnClickRetry();
        EXPECT_EQ(app.runtime.RunningStepCount(), stepsBefore + 1);
        EXPECT_FALSE(app.ButtonsEnabled());
        // Fails to tap because the disabled button is no longer a target.
        EXPECT_FALSE(app.TapText("Retry"));
        app.host.Key("Return");
        // The failed retry ends on a scene of the same name, so the old one has to be seen to go
        // first; otherwise the next wait would return at once with the old page.
        ASSERT_TRUE(app.RunUntil([&] { return app.runtime.FindScene("BootError") == nullptr; }));
        ASSERT_TRUE(app.RunUntilScene("BootError"));
        // Gives a second retry, had one been queued, the time to fail and log a third error.
        app.host.Frames(60);
        EXPECT_EQ(app.Count(Base::LogLevel::Error, "Boot initialize failed"), 2u);
        EXPECT_EQ(failedStore.Get(), nullptr); // the boot ran with new services
        EXPECT_FALSE(app.Page()->IsRetrying());
        EXPECT_EQ(app.Texts(), ErrorTexts(SystemLanguage::English));
    }
    {
        // A new disk and app, because the retry above has used up the first. It stays unlocked, so
        // here the reset can delete the files.
        LockedDisk disk;
        Platform::ScopedDeviceLocaleOverride locale("en-US");
        BootedApp app;
        ASSERT_TRUE(app.RunUntilScene("BootError"));
        ASSERT_TRUE(app.TapText("Reset data and restart"));
        app.host.Frames(1);
        const std::size_t stepsBefore = app.runtime.RunningStepCount();
        ASSERT_TRUE(app.TapText("Delete and restart"));
        ASSERT_NE(app.Page(), nullptr);
        // Pressed while the question is up, where this handler confirms; a second confirmation
        // must neither start another deletion nor change the screen.
        app.Page()->OnClickReset();
        EXPECT_EQ(app.runtime.RunningStepCount(), stepsBefore + 1);
        EXPECT_FALSE(app.TapText("Delete and restart"));
        ASSERT_TRUE(app.RunUntilScene("FirstSetup"));
        app.host.Frames(60);
        // Each reset lists the data folder once, so one read means one reset ran, even after 60
        // more frames.
        EXPECT_EQ(disk.FolderReads(), 1u);
        // The boot before the reset failed and did not log this, so the single entry belongs to
        // the one boot that followed the reset.
        EXPECT_EQ(app.Count(Base::LogLevel::Info, "Initialize End"), 1u);
    }
}

} // namespace
