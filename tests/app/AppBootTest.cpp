/*
 * Checks app start-up and the save file report against a real scratch directory. The first test
 * ticks a runtime from the boot scene to the launch scene and then boots again to see that the
 * services survive; the second puts save files on disk and compares the whole report text.
 */
#include "app/AppScenes.h"
#include "app/SaveFileReport.h"
#include "base/Log.h"
#include "boot/MainThreadDispatcher.h"
#include "engine/Runtime.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TextSource.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveDataManager.h"
#include "support/RuntimeDriver.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvorn;
using Base::LogLevel;
using Marrowgate::SaveData::eSaveFile;
using Marrowgate::SaveData::SafeJsonFileSaver;
using Marrowgate::SaveData::SaveDataManager;

// The order of the members matters: env is built from files and scratch, so both must be declared
// before it, and they outlive it on destruction.
struct AppDataDirectory {
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
};

TEST(AppBoot, TheBootSceneRunsItsStepsKeepsItsServicesAndLaunches) {
    AppDataDirectory data;
    // The German locale is what makes the CANCEL text below come out as Abbrechen.
    Platform::ScopedDeviceLocaleOverride locale("de-DE");
    Base::ScopedLogCapture capture;
    Engine::Runtime runtime;
    App::RegisterAppScenes(runtime);
    runtime.LoadScene(App::kBootScene);

    ASSERT_TRUE(Testing::TickUntil(runtime, [&] { return runtime.FindScene(App::kLaunchScene) != nullptr; }));
    Testing::TickFrames(runtime, 2);
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Initialize End"));
    EXPECT_TRUE(capture.Messages(LogLevel::Error).size() <= 1)
        << "only the not-yet-built main scene is missing";

    SaveDataManager* saves = SaveDataManager::Instance();
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(saves->GetScene(), &runtime.PersistentScene());
    EXPECT_TRUE(Marrowgate::Boot::MainThreadDispatcher::Exists());
    EXPECT_EQ(Platform::TextSource::GetLocalizedString("CANCEL"), "Abbrechen") << "the texts are booted";

    // A second boot scene keeps the first services.
    runtime.LoadScene(App::kBootScene);
    Testing::TickFrames(runtime, 1);
    // The old launch scene has to be gone first; otherwise the wait below would succeed at once
    // without the second boot having run.
    ASSERT_EQ(runtime.FindScene(App::kLaunchScene), nullptr);
    ASSERT_TRUE(Testing::TickUntil(runtime, [&] { return runtime.FindScene(App::kLaunchScene) != nullptr; }));
    EXPECT_EQ(SaveDataManager::Instance(), saves);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "すでにこのキーで永続オブジェクトが生成済みです:Services"));
}

TEST(AppBoot, TheSaveFileReportSaysWhichCopyALoadTakes) {
    AppDataDirectory data;
    // Two saves in a row give the report both copies: revision 5 as the main file and 4 as its
    // backup.
    ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, R"({"m_Revision":4})").isSuccess());
    ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, R"({"m_Revision":5})").isSuccess());
    // Written past the saver, so that text which is not valid JSON lands on disk.
    ASSERT_TRUE(data.files.WriteFile(data.scratch.path().string() + "/TemporaryData.json", "{broken"));

    Base::ScopedLogCapture quiet;
    const std::string report = App::FormatSaveFileReport(App::InspectSaveFiles());
    EXPECT_EQ(report, "  ApplicationSetting: not present\n"
                      "  LocalData: Json revision 5, Backup revision 4 (loads Json)\n"
                      "  LocalCalendarData: not present\n"
                      "  TemporaryData: Json unreadable (no usable copy)\n");
}

} // namespace
