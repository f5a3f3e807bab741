// The booted app in a headless host: the page it shows tells how the boot ended, and the drawn text
// takes the language of the loaded tables.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/TextContext.h"
#include "engine/render/TextLabel.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvorn;

// Boots the whole app over a temporary data folder and compares what the page that comes up shows.
// A test builds AppDataDirectory and TextLanguageGuard first and then calls BootAndShow, which
// makes its own runtime, runs frames until a known scene appears, copies the label texts into a
// ShownPage and shuts the runtime down. The files in the folder carry over from one call to the
// next, and this is how a test gets a first and a later boot. The environment is built from the
// file system and the folder, so it has to stay declared after both.
struct AppDataDirectory {
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
};

// Restores the drawn text's language that a boot sets.
struct TextLanguageGuard {
    // Read when the guard is built, so the guard has to come before the first SetLanguage or boot
    // of a test; built later it would restore the changed language.
    std::string saved = Engine::TextContext::Instance().Language();
    ~TextLanguageGuard() { Engine::TextContext::Instance().SetLanguage(saved); }
};

// Plain copies that stay valid after the runtime is gone. An empty scene means no known page came
// up in time; a label that was not found reads "(none)", which keeps it apart from a label with
// empty text.
struct ShownPage {
    std::string scene;
    std::string outcome;
    std::string beforeBoot;
    std::string log;
    std::string warning;
    std::string services;
    std::string textLanguage;
    std::string title;
    std::string capturedLog;
};

// Boots the app scenes under a headless host until a page shows.
ShownPage BootAndShow() {
    auto sink = std::make_shared<Base::CapturingLogSink>();
    // The log callback below keeps this plain pointer; the shared sink held by this function keeps
    // it valid through the last call of source.log.
    Base::CapturingLogSink* log = sink.get();
    Base::Log::AddSink(sink);
    App::StatusSource source;
    source.beforeBoot = [] { return std::string("before the boot"); };
    // Joins the records at the moment of the call, one per line: "a" and "b" give "a\nb\n".
    source.log = [log] {
        std::string text;
        for (const auto& record : log->Records()) {
            text += record.message + "\n";
        }
        return text;
    };

    Engine::Runtime runtime(Engine::ClockMode::Virtual);
    Engine::HeadlessHost host(runtime, 1080, 2340);
    App::RegisterAppScenes(runtime, App::DrawnAppHooks(source, true));
    runtime.LoadScene(App::kBootScene);
    ShownPage page;
    // The limit of 600 frames lets a boot that hangs end as a failed comparison with an empty
    // scene instead of a test that never finishes.
    for (int frame = 0; frame < 600 && page.scene.empty(); ++frame) {
        host.Frames(1);
        for (const char* name : {"Main", "FirstSetup", "BootError"}) {
            if (runtime.FindScene(name) != nullptr) {
                page.scene = name;
            }
        }
    }
    // The scene can be found before its labels are filled in, so two more frames run before the
    // texts are read.
    host.Frames(2);
    auto text = [&](const char* name) {
        // The cast gives null for a missing object and also for one of that name that is not a
        // text label; both read "(none)".
        auto* label = dynamic_cast<Engine::TextLabel*>(runtime.FindObjectByName(name));
        return label == nullptr ? std::string("(none)") : label->Text();
    };
    page.outcome = text("Outcome");
    page.beforeBoot = text("BeforeBoot");
    page.log = text("Log");
    page.warning = text("Warning");
    page.services = text("Services");
    page.textLanguage = Engine::TextContext::Instance().Language();
    page.title = text("Title");
    page.capturedLog = source.log();
    // The page and the log were copied above because the objects go away from here on. The sink is
    // removed only after the last tick, so it still receives what the shutdown logs.
    runtime.Quit();
    runtime.Tick();
    // The log is shared by the whole process: without this each boot would leave one more sink
    // behind for the tests after it.
    Base::Log::RemoveSink(sink);
    return page;
}

TEST(AppStatusPage, FirstAndLaterBootsShowTheirOutcomeWithTextInTheTablesLanguage) {
    struct Case {
        const char* locale;
        const char* textLanguage;
    };
    // The region is dropped for Japanese, Korean and German (ja-JP gives ja) but kept for zh-TW,
    // where it tells which Chinese is meant.
    for (const Case c :
         {Case{"ja-JP", "ja"}, Case{"zh-TW", "zh-TW"}, Case{"ko-KR", "ko"}, Case{"de-DE", "de"}}) {
        SCOPED_TRACE(c.locale);
        AppDataDirectory data;
        TextLanguageGuard guard;
        Platform::ScopedDeviceLocaleOverride locale(c.locale);
        // No case expects "en", so a match below can only come from the boot having set the
        // language.
        Engine::TextContext::Instance().SetLanguage("en");

        const ShownPage first = BootAndShow();
        EXPECT_EQ(first.scene, "FirstSetup");
        EXPECT_EQ(first.outcome, App::OutcomeHeadline(App::StartOutcome::FirstBoot));
        EXPECT_EQ(first.beforeBoot, "before the boot");
        EXPECT_EQ(first.textLanguage, c.textLanguage);

        // The same folder again: the files of the first boot make this one a later boot, which
        // goes to Main instead of FirstSetup.
        const ShownPage later = BootAndShow();
        EXPECT_EQ(later.scene, "Main");
        EXPECT_EQ(later.outcome, App::OutcomeHeadline(App::StartOutcome::Booted));
    }
}

TEST(AppStatusPage, AFailedBootShowsTheBootErrorPageAndLogsWhy) {
    AppDataDirectory data;
    TextLanguageGuard guard;
    Platform::ScopedDeviceLocaleOverride locale("en-US");
    // One save file without the others is a half data set: the store refuses to boot over it.
    ASSERT_TRUE(Marrowgate::SaveData::SafeJsonFileSaver(Marrowgate::SaveData::eSaveFile::LocalData,
                                                        R"({"m_Revision":2})")
                    .isSuccess());
    const ShownPage page = BootAndShow();
    EXPECT_EQ(page.scene, "BootError");
    // The error page of its own, not the status page.
    EXPECT_EQ(page.title, "Failed to load data");
    EXPECT_EQ(page.outcome, "(none)");
    EXPECT_NE(page.capturedLog.find("Boot initialize failed"), std::string::npos) << page.capturedLog;
}

TEST(AppStatusPage, DamagedSaveFilesReplacedByDefaultsAreShownAsAWarning) {
    AppDataDirectory data;
    TextLanguageGuard guard;
    // A complete first boot comes first, so that the file damaged next is the only thing wrong
    // with the data set.
    ASSERT_EQ(BootAndShow().scene, "FirstSetup");
    // The JSON breaks off after the colon and cannot be parsed. Unlike the lone LocalData file of
    // the test above, this does not stop the boot.
    ASSERT_TRUE(data.files.WriteFile((data.scratch / "TemporaryData.json").string(), "{\"m_Revision\":"));

    const ShownPage page = BootAndShow();
    EXPECT_EQ(page.scene, "Main");
    EXPECT_NE(page.warning.find("Some save files were damaged"), std::string::npos) << page.warning;
    // The expected text ends at "damaged-", so the rest of the kept file's name is left open.
    EXPECT_NE(page.services.find("warning: TemporaryData.json was damaged; kept as " +
                                 (data.scratch / "TemporaryData.json.damaged-").string()),
              std::string::npos)
        << page.services;
    // The next start finds the defaults that were written back and has nothing to warn of.
    EXPECT_EQ(BootAndShow().warning, "(none)");
}

} // namespace
