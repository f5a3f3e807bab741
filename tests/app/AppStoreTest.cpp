// The app's boot with the store: first boot creates the data set, the next boot reports what it holds.

#include "app/AppScenes.h"
#include "app/SaveFileReport.h"
#include "data/AppVersion.h"
#include "data/Database.h"
#include "engine/Runtime.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "support/RuntimeDriver.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;

// Runs the app's boot without a drawn page and looks at the store it leaves. BootApp ticks a fresh
// runtime until the launch scene exists, describes the loaded database and shuts down; an empty
// result stands for a boot that did not get that far. State passes between two calls through the
// files of the temporary folder, so one AppDataDirectory has to span the boots that belong
// together.
struct AppDataDirectory {
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
};

// Boots the app scenes; the summary of the store when the boot reached the launch scene.
std::optional<App::StoreSummary> BootApp() {
    Engine::Runtime runtime;
    App::RegisterAppScenes(runtime);
    runtime.LoadScene(App::kBootScene);
    const bool launched =
        Testing::TickUntil(runtime, [&] { return runtime.FindScene(App::kLaunchScene) != nullptr; });
    std::optional<App::StoreSummary> summary;
    // Both conditions count: a launch scene without a loaded database also gives the empty result.
    if (launched && Database::IsLoaded()) {
        // Taken while the runtime still runs, before Quit ends what the summary describes.
        summary = App::DescribeStore();
    }
    runtime.Quit();
    runtime.Tick();
    return summary;
}

TEST(AppStore, FirstBootThenAReportOfTheStoredData) {
    AppDataDirectory data;
    // Spans both boots, so the version stored by the first and the one running in the second are
    // both 4.2, as the report below prints them.
    Marrowgate::Data::ScopedAppVersionOverride version("4.2");
    const auto first = BootApp();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->firstBoot);
    for (const char* name :
         {"ApplicationSetting.json", "LocalData.json", "LocalCalendarData.json", "TemporaryData.json"}) {
        EXPECT_TRUE(std::filesystem::exists(data.scratch / name)) << name;
    }

    const auto second = BootApp();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->firstBoot);
    EXPECT_EQ(second->storedVersion, "4.2");
    EXPECT_EQ(
        App::FormatStoreReport(*second),
        "Data:\n  first boot: no\n  version: 4.2 (stored 4.2)\n  events: 0\n  shifts: 0\n  offices: 0\n");
}

TEST(AppStore, AHalfDataSetFailsTheBoot) {
    AppDataDirectory data;
    // Only LocalData is written, and its JSON is valid: the boot fails because the other files are
    // absent, not because this one cannot be read.
    ASSERT_TRUE(Marrowgate::SaveData::SafeJsonFileSaver(Marrowgate::SaveData::eSaveFile::LocalData,
                                                        R"({"m_Revision":2})")
                    .isSuccess());
    EXPECT_FALSE(BootApp());
}

} // namespace
