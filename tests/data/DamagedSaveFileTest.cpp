// A save file of which every copy is damaged: the damaged bytes are kept beside it under a dated name
// before defaults (or the next saves) could replace them, and the boot says so.

#include "DataTestSupport.h"
#include "StoreHarness.h"
#include "base/Log.h"
#include "data/AppVersion.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace Marrowgate::Data {
namespace {

using SaveData::eSaveFile;
using Talvorn::Platform::DateTime;

const std::string kStamp = "20240305T083015Z";
const std::string kDamagedCurrent = "{\"m_Revision\":7,";
const std::string kDamagedBackup = "[1, 2";

std::optional<std::string> Read(DataTest::SimulatedDataDirectory& disk, const std::string& name) {
    std::string text;
    if (!disk.fs.ReadFile("/data/" + name, text)) {
        return std::nullopt;
    }
    return text;
}

struct BootRun {
    bool booted = false;
    std::vector<std::string> warnings;
    std::vector<Database::DamagedSaveFile> damaged;
};

// One start of the app that, when it boots, changes a setting and saves everything before it quits.
BootRun Start() {
    auto log = std::make_shared<Talvorn::Base::CapturingLogSink>();
    Talvorn::Base::Log::AddSink(log);
    BootRun run;
    {
        DataTest::StoreHarness app;
        run.booted = app.Boot();
        run.damaged = Database::damagedSaveFiles();
        if (run.booted) {
            Database::SaveAll();
        }
    }
    Talvorn::Base::Log::RemoveSink(log);
    run.warnings = log->Messages(Talvorn::Base::LogLevel::Warning);
    std::erase_if(run.warnings, [](const std::string& m) { return !m.starts_with("[Database."); });
    return run;
}

TEST(DamagedSaveFile, EveryCopyDamagedIsKeptBeforeAnythingReplacesIt) {
    struct Case {
        eSaveFile file;
        bool bootStops;
    };
    const Case cases[] = {
        {eSaveFile::ApplicationSetting, false},
        {eSaveFile::TemporaryData, false},
        {eSaveFile::LocalData, true},
        {eSaveFile::LocalCalendarData, true},
    };
    for (const Case& c : cases) {
        const std::string name(ToString(c.file));
        SCOPED_TRACE(name);
        DataTest::SimulatedDataDirectory disk;
        Talvorn::Platform::ScopedClockOverride clock(
            std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 3, 5, 17, 30, 15), 9 * 60));
        ScopedAppVersionOverride version("DefaultVersion");
        for (eSaveFile file : SaveData::kAllSaveFiles) {
            disk.fs.PutDurableFile("/data/" + std::string(ToString(file)) + ".json",
                                   R"({"m_Revision":4,"appVersion":"DefaultVersion"})");
        }
        disk.fs.PutDurableFile("/data/" + name + ".json", kDamagedCurrent);
        disk.fs.PutDurableFile("/data/" + name + ".bak", kDamagedBackup);

        const BootRun first = Start();
        EXPECT_EQ(first.booted, !c.bootStops);
        const std::string keptCurrent = name + ".json.damaged-" + kStamp;
        const std::string keptBackup = name + ".bak.damaged-" + kStamp;
        const std::vector<std::string> expected = {
            "[Database.Load] " + name + ".json and " + name + ".bak were damaged; kept as /data/" +
            keptCurrent + ", /data/" + keptBackup + (c.bootStops ? "; the boot stops" : "; using defaults")};
        EXPECT_EQ(first.warnings, expected);
        ASSERT_EQ(first.damaged.size(), 1u);
        EXPECT_EQ(first.damaged[0].file, c.file);
        EXPECT_EQ(first.damaged[0].usesDefaults, !c.bootStops);
        // The saves of that run (defaults written, the damaged current copy renamed to the backup) have
        // not touched the kept bytes.
        EXPECT_EQ(Read(disk, keptCurrent), kDamagedCurrent);
        EXPECT_EQ(Read(disk, keptBackup), kDamagedBackup);

        // The next start: the replaced file loads and nothing more is kept; a file that still stops the
        // boot is kept again under a new name, never over the first copy.
        const BootRun second = Start();
        EXPECT_EQ(second.booted, !c.bootStops);
        EXPECT_EQ(Read(disk, keptCurrent), kDamagedCurrent);
        EXPECT_EQ(Read(disk, keptBackup), kDamagedBackup);
        if (c.bootStops) {
            EXPECT_EQ(second.damaged.size(), 1u);
            EXPECT_EQ(Read(disk, keptCurrent + "-2"), kDamagedCurrent);
            EXPECT_EQ(Read(disk, name + ".json"), kDamagedCurrent) << "a stopped boot writes nothing";
        } else {
            EXPECT_TRUE(second.damaged.empty());
            EXPECT_TRUE(second.warnings.empty());
            EXPECT_FALSE(Read(disk, keptCurrent + "-2"));
        }
    }
}

TEST(DamagedSaveFile, OnlyDamagedCopiesThatExistAreKeptAndMissingFilesAreNoDamage) {
    DataTest::SimulatedDataDirectory disk;
    Talvorn::Platform::ScopedClockOverride clock(
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 3, 5, 8, 30, 15)));
    ScopedAppVersionOverride version("DefaultVersion");
    const std::string valid = R"({"m_Revision":4,"appVersion":"DefaultVersion"})";
    disk.fs.PutDurableFile("/data/LocalData.json", valid);
    disk.fs.PutDurableFile("/data/LocalCalendarData.json", valid);
    // Settings: only a damaged backup is left (no current copy). Temporary data: missing altogether.
    disk.fs.PutDurableFile("/data/ApplicationSetting.bak", kDamagedBackup);

    const BootRun run = Start();
    ASSERT_TRUE(run.booted);
    const std::vector<std::string> expected = {"[Database.Load] ApplicationSetting.bak was damaged; kept as "
                                               "/data/ApplicationSetting.bak.damaged-" +
                                               kStamp + "; using defaults"};
    EXPECT_EQ(run.warnings, expected);
    EXPECT_EQ(Read(disk, "ApplicationSetting.bak.damaged-" + kStamp), kDamagedBackup);
    EXPECT_FALSE(Read(disk, "TemporaryData.json.damaged-" + kStamp));
}

TEST(DamagedSaveFile, AFirstBootKeepsDamagedSettingsBeforeWritingItsDefaults) {
    DataTest::SimulatedDataDirectory disk;
    Talvorn::Platform::ScopedClockOverride clock(
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 3, 5, 8, 30, 15)));
    disk.fs.PutDurableFile("/data/ApplicationSetting.json", kDamagedCurrent);

    const BootRun run = Start();
    ASSERT_TRUE(run.booted);
    ASSERT_EQ(run.warnings.size(), 1u);
    EXPECT_EQ(Read(disk, "ApplicationSetting.json.damaged-" + kStamp), kDamagedCurrent);
    EXPECT_NE(Read(disk, "ApplicationSetting.json"), kDamagedCurrent);
}

} // namespace
} // namespace Marrowgate::Data
