/*
 * Saves and loads a small table through JsonFileUtil, on a real folder for the ordinary paths and
 * on a simulated disk for storage errors and power loss. Util is given no folder or file system,
 * so each test creates its data directory object before the first call and keeps it until the end.
 * Loading has two forms: LoadData hands back a usable table and reports through its flag whether
 * that is the default, while TryLoadData tells a missing file from an unusable one.
 */
#include "savedata/JsonFileUtil.h"

#include "SaveTestSupport.h"
#include "base/Log.h"
#include "savedata/DiskFullHook.h"

#include <gtest/gtest.h>

namespace Marrowgate::SaveData {
namespace {

using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
using Talvorn::Platform::FsStatus;
using Mode = Talvorn::Platform::SimulatedFileSystem::CrashMode;

struct ReminderEntry {
    std::string eventId;
    std::vector<int> notificationIds;
    MG_JSON_FIELDS(ReminderEntry, eventId, notificationIds)
};

struct NotificationDataTable {
    // The file name is built from this text, giving NotificationDataTable.json in the data folder.
    static constexpr const char* TypeName = "NotificationDataTable";
    std::vector<ReminderEntry> entries;
    int nextId = 1;
    MG_JSON_FIELDS(NotificationDataTable, entries, nextId)
};

using Util = JsonFileUtil<NotificationDataTable>;

// Tables with different arguments differ in both members: Table(5) holds notification id 4 and
// nextId 5. Arguments other than 1 also keep a loaded table distinct from the default one.
NotificationDataTable Table(int nextId) {
    NotificationDataTable table;
    table.entries.push_back({"0123456789ab", {nextId - 1}});
    table.nextId = nextId;
    return table;
}

// Records what the dialog side would be told.
struct DiskFullSpy {
    DiskFullSpy() {
        DiskFullHook::SetHandler([this](const std::string& path, const FsStatus& error) {
            calls.push_back(path + " | " + error.Message());
        });
    }
    // The handler holds a pointer to this object, so it must be removed before the object goes
    // away; a later storage failure would otherwise call into a destroyed spy.
    ~DiskFullSpy() { DiskFullHook::ClearHandler(); }
    std::vector<std::string> calls;
};

TEST(JsonFileUtil, MissingFileGivesDefaultsAndSavedFileReadsBackIndented) {
    SaveDataTest::RealDataDirectory dir;
    EXPECT_EQ(Util::FilePath(), dir.At("NotificationDataTable.json"));
    EXPECT_EQ(Util::LoadJsonFile(), std::nullopt);
    bool loadDefault = false;
    EXPECT_EQ(Util::LoadData(loadDefault).nextId, 1);
    EXPECT_TRUE(loadDefault);
    EXPECT_TRUE(Util::TryLoadData().isNotFound());

    ASSERT_TRUE(Util::SaveData(Table(5)));
    const auto text = Util::LoadJsonFile();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, Json::Serialize(Table(5), Json::Style::Indented));
    EXPECT_NE(text->find("\n    \"nextId\": 5"), std::string::npos) << *text;
    // loadDefault is still true from the load of the missing file, so the next check shows that a
    // successful load resets it.
    EXPECT_EQ(Util::LoadData(loadDefault).nextId, 5);
    EXPECT_FALSE(loadDefault);
    EXPECT_FALSE(dir.files.Exists(Util::FilePath() + ".tmp"));
}

TEST(JsonFileUtil, UnusableFileIsLoggedAndReadAsDefaults) {
    SaveDataTest::RealDataDirectory dir;
    // The text is well-formed JSON, but nextId is a string where a number is needed. That is
    // enough to give up the file and use the defaults, with an error in the log.
    ASSERT_TRUE(dir.files.WriteFile(Util::FilePath(), "{\"nextId\":\"x\"}"));
    ScopedLogCapture capture;
    bool loadDefault = false;
    EXPECT_EQ(Util::LoadData(loadDefault).nextId, 1);
    EXPECT_TRUE(loadDefault);
    EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error, "[JsonFileUtil.LoadData] "));
    const auto result = Util::TryLoadData();
    EXPECT_TRUE(result.isFailed());
    // rfind with position 0 tests for a prefix, which leaves the wording of the parse error after
    // "exception=" open.
    EXPECT_EQ(result.errorMessage.rfind(
                  "NotificationDataTable load failed. path=" + Util::FilePath() + ", exception=", 0),
              0u)
        << result.errorMessage;
}

TEST(JsonFileUtil, StorageFailuresKeepTheOldFileAndReachTheDiskFullHook) {
    struct Case {
        const char* what;
        int error;
        bool quota; // a real full disk instead of an injected error
        bool hook;
    };
    // All three errors make the save fail, but only the full disk and the input/output error are
    // passed to the hook; a permission error is just logged and returned.
    const Case cases[] = {
        {"full disk", ENOSPC, true, true},
        {"input/output error", EIO, false, true},
        {"permission denied", EACCES, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDataTest::SimulatedDataDirectory disk;
        ASSERT_TRUE(Util::SaveData(Table(2)));
        const auto before = disk.fs.Contents("/data/NotificationDataTable.json");
        if (c.quota) {
            // Ten free bytes cannot hold the new table, whose event id alone has twelve
            // characters, so the save runs out of space while the old file still takes up its own.
            disk.fs.SetQuota(disk.fs.UsedBytes() + 10);
        } else {
            Talvorn::Platform::SimulatedFileSystem::Fault fault;
            fault.error = c.error;
            fault.op = Talvorn::Platform::SimulatedFileSystem::Op::Open;
            disk.fs.InjectFault(fault);
        }
        DiskFullSpy spy;
        ScopedLogCapture capture;
        const FsStatus status = Util::SaveData(Table(300));
        EXPECT_EQ(status.Code(), c.error);
        EXPECT_EQ(disk.fs.Contents("/data/NotificationDataTable.json"), before) << "the old file stays whole";
        EXPECT_FALSE(disk.fs.Exists("/data/NotificationDataTable.json.tmp"));
        // Must be an ASSERT, since front() below needs a non-empty list.
        ASSERT_EQ(spy.calls.size(), c.hook ? 1u : 0u);
        if (c.hook) {
            EXPECT_EQ(spy.calls.front(), "/data/NotificationDataTable.json | " + status.Message());
        }
        EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error, "[JsonFileUtil.SaveData] "));
    }
}

TEST(JsonFileUtil, APowerLossDuringASaveLeavesTheOldOrTheNewTable) {
    for (const Mode mode : {Mode::RollBackToLastSync, Mode::KeepMetadataLoseData}) {
        for (int64_t n = 0; n <= 6; ++n) {
            SaveDataTest::SimulatedDataDirectory disk;
            ASSERT_TRUE(Util::SaveData(Table(2)));
            // Steps are counted from the end of the first save, so table 2 is complete on the disk
            // whatever n is.
            disk.fs.PowerLossAfterStep(disk.fs.StepCount() + n, mode);
            // The result is ignored because a save cut off by the power loss may fail; what counts
            // is the table found after the reboot.
            Util::SaveData(Table(3));
            disk.fs.Reboot();
            const auto result = Util::TryLoadData();
            ASSERT_TRUE(result.isSuccess()) << "after step " << n << ": " << result.errorMessage;
            EXPECT_TRUE(result.data->nextId == 2 || result.data->nextId == 3);
        }
    }
}

} // namespace
} // namespace Marrowgate::SaveData
