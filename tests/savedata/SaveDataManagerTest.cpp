/*
 * Drives the save scheduler frame by frame on a virtual clock and a simulated disk, and checks
 * when it writes and what. Save fixes the text at the call, while SaveDeferred keeps hold of the
 * record and reads it at the write; both wait five seconds from the latest request for that file.
 * A flush, a pause, a quit or the manager's destruction writes earlier and cancels the wait. A
 * failed write stays pending and is tried again later. Written content is read from the disk, and
 * writes are counted from its trace.
 */
#include "savedata/SaveDataManager.h"

#include "SaveTestSupport.h"
#include "base/Log.h"
#include "engine/Runtime.h"
#include "support/RuntimeDriver.h"

#include "json/Json.h"
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Marrowgate::SaveData;
using SaveDataTest::Record;
using Talvorn::Engine::Runtime;
using Talvorn::Platform::SimulatedFileSystem;
using Talvorn::Testing::RuntimeDriver;

// Builds a fault for one kind of operation on matching paths, by default for a single hit. Tests
// that pass -1 need it to last through repeated attempts and lift it themselves with ClearFaults.
SimulatedFileSystem::Fault FaultOn(SimulatedFileSystem::Op op, const std::string& pathContains, int error,
                                   int times = 1) {
    SimulatedFileSystem::Fault fault;
    fault.op = op;
    fault.pathContains = pathContains;
    fault.error = error;
    fault.times = times;
    return fault;
}

// A runtime on the virtual clock (10 frames a second) holding the scheduler, on a simulated disk.
class SaveDataManagerTest : public ::testing::Test {
protected:
    SaveDataManagerTest() : driver(runtime) {
        // At 0.1 seconds a frame, TickFor(3.0) is about 30 frames. The tests therefore check a
        // little before and after a deadline, not exactly on it.
        runtime.SetVirtualDeltaTime(0.1);
        manager = &runtime.AddRoot<SaveDataManager>("SaveDataManager");
    }

    // Reads the .json copy directly instead of going through the load, which could fall back to
    // the temporary or backup copy and hide that the final rename did not happen.
    std::optional<Record> OnDisk(eSaveFile file) {
        auto text = disk.fs.Contents(SaveFilePath(file).JsonPath());
        if (!text) {
            return std::nullopt;
        }
        return Marrowgate::Json::Deserialize<Record>(*text);
    }

    // How many times the temporary copy of `file` was written.
    int Writes(eSaveFile file) const {
        const std::string tmp = SaveFilePath(file).TempPath();
        return static_cast<int>(
            std::count_if(disk.fs.Trace().begin(), disk.fs.Trace().end(), [&](const auto& e) {
                // A WriteFile call may leave several entries in the trace, so the operation is
                // checked too; counting by call name alone could give more than one per save.
                return e.callName == "WriteFile" && e.op == SimulatedFileSystem::Op::Write && e.path == tmp;
            }));
    }

    // Declared before the runtime, so it is destroyed after it. The manager writes pending saves
    // when it is destroyed, and the disk has to be there for that.
    SaveDataTest::SimulatedDataDirectory disk;
    Runtime runtime;
    RuntimeDriver driver;
    // Points at an object the runtime holds. The tests that destroy the manager set this to null,
    // and their later checks test for it.
    SaveDataManager* manager = nullptr;
};

// The saves come at 0 and 3.0 seconds. At 7.8 the first deadline of 5.0 has long passed without a
// write; the second falls at 8.0, so the file is there at 8.2.
TEST_F(SaveDataManagerTest, ABurstOfSavesGivesOneWriteFiveSecondsAfterTheLastWithItsState) {
    Record record;
    record.note = "first";
    manager->Save(eSaveFile::LocalData, record);
    driver.TickFor(3.0);
    record.note = "second";
    manager->Save(eSaveFile::LocalData, record);

    driver.TickFor(4.8);
    EXPECT_EQ(Writes(eSaveFile::LocalData), 0) << "the first save's delay must have been cancelled";
    driver.TickFor(0.4);
    ASSERT_EQ(Writes(eSaveFile::LocalData), 1);
    auto saved = OnDisk(eSaveFile::LocalData);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->note, "second");
    // Each Save raises the record's revision by one, including the one whose text was replaced
    // before it reached the disk.
    EXPECT_EQ(saved->revision(), 2);
    EXPECT_FALSE(manager->HasPendingSave(eSaveFile::LocalData));
    EXPECT_FALSE(manager->HasDelayedWrite(eSaveFile::LocalData));

    driver.TickFor(10.0);
    EXPECT_EQ(Writes(eSaveFile::LocalData), 1);
}

// Settings are saved at 0 and the calendar at 2.0 seconds. At 5.2 only the settings are due; the
// calendar follows at 7.0 and is checked at 7.2. A shared delay would have held the settings back
// as well.
TEST_F(SaveDataManagerTest, TheSnapshotIsTakenAtTheChangeAndFilesWaitIndependently) {
    Record settings;
    Record calendar;
    settings.note = "settings";
    manager->Save(eSaveFile::ApplicationSetting, settings);
    // Made after the Save without another request, so it must not appear in the file.
    settings.note = "changed in memory only";
    driver.TickFor(2.0);
    calendar.note = "calendar";
    manager->Save(eSaveFile::LocalCalendarData, calendar);

    driver.TickFor(3.2);
    ASSERT_TRUE(OnDisk(eSaveFile::ApplicationSetting));
    EXPECT_EQ(OnDisk(eSaveFile::ApplicationSetting)->note, "settings");
    EXPECT_FALSE(OnDisk(eSaveFile::LocalCalendarData)) << "the second file has its own delay";
    driver.TickFor(2.0);
    ASSERT_TRUE(OnDisk(eSaveFile::LocalCalendarData));
    EXPECT_EQ(OnDisk(eSaveFile::LocalCalendarData)->note, "calendar");
}

TEST_F(SaveDataManagerTest, PauseQuitAndDestructionWriteAtOnceAndCancelTheDelay) {
    const auto expectFlushedBy = [&](const char* what, auto&& event) {
        SCOPED_TRACE(what);
        Record record;
        record.note = what;
        manager->Save(eSaveFile::TemporaryData, record);
        // The events share one file and one trace, so earlier writes are still counted; only the
        // difference from this value matters.
        const int before = Writes(eSaveFile::TemporaryData);
        event();
        EXPECT_EQ(Writes(eSaveFile::TemporaryData), before + 1);
        ASSERT_TRUE(OnDisk(eSaveFile::TemporaryData));
        EXPECT_EQ(OnDisk(eSaveFile::TemporaryData)->note, what);
        EXPECT_FALSE(manager == nullptr ? false : manager->HasDelayedWrite(eSaveFile::TemporaryData));
        // Longer than the five-second delay, so a timer left running by the event would show up as
        // a second write.
        driver.TickFor(6.0);
        EXPECT_EQ(Writes(eSaveFile::TemporaryData), before + 1) << "no second write after the delay";
    };
    expectFlushedBy("pause", [&] { runtime.SetPaused(true); });
    runtime.SetPaused(false);
    // The next event saves through the same manager again, so this also requires that it still
    // accepts saves after a quit.
    expectFlushedBy("quit", [&] { runtime.Quit(); });
    expectFlushedBy("destroy", [&] {
        Talvorn::Engine::ScreenObject::Destroy(manager);
        driver.Tick();
        // The manager is gone after the tick, so the pointer is cleared before the shared checks
        // run; they ask it about a delay only if it is not null.
        manager = nullptr;
    });
}

// A deferred save only marks the file: the record is read when the write happens, so the write holds
// every change made up to then, and a burst of requests gives one write of the newest state.
TEST_F(SaveDataManagerTest, DeferredSavesWriteTheRecordAsItIsWhenTheWriteHappens) {
    // Has to outlive the delayed write, because the manager reads this very object when the delay
    // ends.
    Record record;
    for (int i = 0; i < 20; ++i) {
        record.note = "change " + std::to_string(i);
        manager->SaveDeferred(eSaveFile::LocalCalendarData, record);
        // The 20 requests are 0.2 seconds apart, so the last comes at 3.8 and the loop ends at
        // 4.0. The checks at 8.6 and 9.2 lie on either side of the deadline at 8.8.
        driver.TickFor(0.2);
    }
    EXPECT_TRUE(manager->HasDeferredSave(eSaveFile::LocalCalendarData));
    EXPECT_EQ(record.revision(), 20) << "each request raises the revision";
    // Reaches the file without a request of its own, but does not raise the revision, which stays
    // at 20 in the saved copy.
    record.numbers = {1, 2, 3}; // after the last request, before the write

    driver.TickFor(4.6);
    EXPECT_EQ(Writes(eSaveFile::LocalCalendarData), 0) << "the delay runs from the last request";
    driver.TickFor(0.6);
    ASSERT_EQ(Writes(eSaveFile::LocalCalendarData), 1);
    auto saved = OnDisk(eSaveFile::LocalCalendarData);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->note, "change 19");
    EXPECT_EQ(saved->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(saved->revision(), 20);
    EXPECT_FALSE(manager->HasPendingSave(eSaveFile::LocalCalendarData));
    driver.TickFor(10.0);
    EXPECT_EQ(Writes(eSaveFile::LocalCalendarData), 1);
}

TEST_F(SaveDataManagerTest, DeferredSavesAreWrittenOnceByFlushPauseQuitAndDestruction) {
    const auto expectWrittenBy = [&](const char* what, auto&& event) {
        SCOPED_TRACE(what);
        // Lives only as long as this lambda call. That is enough because the event writes it
        // before the call ends, and nothing deferred is left to refer to it.
        Record record;
        for (int i = 0; i < 50; ++i) {
            record.note = std::string(what) + " " + std::to_string(i);
            manager->SaveDeferred(eSaveFile::LocalData, record);
        }
        // Set after the last of the 50 requests, so finding 7 on disk proves that the record was
        // read during the event.
        record.nested.x = 7;
        const int before = Writes(eSaveFile::LocalData);
        event();
        EXPECT_EQ(Writes(eSaveFile::LocalData), before + 1);
        auto saved = OnDisk(eSaveFile::LocalData);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->note, std::string(what) + " 49");
        EXPECT_EQ(saved->nested.x, 7);
        EXPECT_EQ(saved->revision(), 50);
        if (manager != nullptr) {
            EXPECT_FALSE(manager->HasPendingSave(eSaveFile::LocalData));
            EXPECT_FALSE(manager->HasDelayedWrite(eSaveFile::LocalData));
        }
        driver.TickFor(6.0);
        EXPECT_EQ(Writes(eSaveFile::LocalData), before + 1) << "no second write after the delay";
    };
    expectWrittenBy("flush", [&] { manager->FlushPendingSaves(); });
    expectWrittenBy("pause", [&] { runtime.SetPaused(true); });
    runtime.SetPaused(false);
    // The process quitting right after the request: nothing waits for the delay.
    expectWrittenBy("quit", [&] { runtime.Quit(); });
    expectWrittenBy("destroy", [&] {
        Talvorn::Engine::ScreenObject::Destroy(manager);
        driver.Tick();
        manager = nullptr;
    });
}

TEST_F(SaveDataManagerTest, AReleasedRecordIsWrittenAsItWasWhenItsOwnerWent) {
    {
        auto record = std::make_unique<Record>();
        record->note = "kept";
        manager->SaveDeferred(eSaveFile::TemporaryData, *record);
        // Turns the deferred request into a stored text: the save is still pending but no longer
        // deferred. An owner has to call this before its record goes away, or the delayed write
        // would read a destroyed object.
        manager->ReleaseRecord(eSaveFile::TemporaryData);
        EXPECT_TRUE(manager->HasPendingSave(eSaveFile::TemporaryData));
        EXPECT_FALSE(manager->HasDeferredSave(eSaveFile::TemporaryData));
        record->note = "changed after the release";
    }
    EXPECT_TRUE(manager->HasDelayedWrite(eSaveFile::TemporaryData)) << "the write stays scheduled";
    // The record was destroyed at the end of the block above, so this write can only come from the
    // text taken at the release.
    driver.TickFor(5.2);
    ASSERT_TRUE(OnDisk(eSaveFile::TemporaryData));
    EXPECT_EQ(OnDisk(eSaveFile::TemporaryData)->note, "kept");
    manager->ReleaseRecord(eSaveFile::TemporaryData); // nothing waits: nothing happens
    EXPECT_FALSE(manager->HasPendingSave(eSaveFile::TemporaryData));
}

// A deferred save that failed still refers to the record. The change to "newest" is made without a
// new request and gets written all the same, because the retry reads the record again.
TEST_F(SaveDataManagerTest, AFailedDeferredWriteIsRetriedWithTheNewestState) {
    disk.fs.InjectFault(FaultOn(SimulatedFileSystem::Op::Write, "", ENOSPC, -1));
    Record record;
    record.note = "lost?";
    manager->SaveDeferred(eSaveFile::LocalData, record);
    {
        // Takes in the error that the failing write is expected to log.
        Talvorn::Base::ScopedLogCapture quiet;
        EXPECT_TRUE(manager->FlushPendingSavesAndHasFailure());
    }
    EXPECT_TRUE(manager->HasPendingSave(eSaveFile::LocalData));
    record.note = "newest";
    disk.fs.ClearFaults();
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    ASSERT_TRUE(OnDisk(eSaveFile::LocalData));
    EXPECT_EQ(OnDisk(eSaveFile::LocalData)->note, "newest");
    EXPECT_FALSE(manager->HasFailedSaveData());
}

// Here the pending item is a text, not a reference to the record. The second Save replaces the
// failed "lost?" of revision 1, so what finally gets written is "newest" with revision 2.
TEST_F(SaveDataManagerTest, AFailedWriteIsKeptAndRetriedOnResumeWithTheNewestText) {
    disk.fs.InjectFault(FaultOn(SimulatedFileSystem::Op::Write, "", ENOSPC, -1));
    Record record;
    record.note = "lost?";
    manager->Save(eSaveFile::LocalData, record);
    {
        Talvorn::Base::ScopedLogCapture quiet;
        EXPECT_TRUE(manager->FlushPendingSavesAndHasFailure());
    }
    EXPECT_TRUE(manager->HasFailedSaveData());
    EXPECT_TRUE(manager->HasFailedSaveData(eSaveFile::LocalData));
    EXPECT_FALSE(manager->HasFailedSaveData(eSaveFile::ApplicationSetting));
    EXPECT_TRUE(manager->HasPendingSave(eSaveFile::LocalData));

    // A later change while the disk is still full, then space comes back before its delay ends.
    record.note = "newest";
    manager->Save(eSaveFile::LocalData, record);
    disk.fs.ClearFaults();
    // Pausing and resuming go together here; the checks look at the state after both and do not
    // tell which of the two wrote the file.
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    ASSERT_TRUE(OnDisk(eSaveFile::LocalData));
    EXPECT_EQ(OnDisk(eSaveFile::LocalData)->note, "newest");
    EXPECT_EQ(OnDisk(eSaveFile::LocalData)->revision(), 2);
    EXPECT_FALSE(manager->HasFailedSaveData());
    // The second Save had started a delay of its own, which must be gone once its text has been
    // written.
    EXPECT_FALSE(manager->HasDelayedWrite(eSaveFile::LocalData));
}

// The fault hits once, so the write after it succeeds. The settings are pending but have not
// failed, and the retry must pass over them and leave their timer alone.
TEST_F(SaveDataManagerTest, ResumeRetriesOnlyWhatFailed) {
    disk.fs.InjectFault(FaultOn(SimulatedFileSystem::Op::Write, "LocalData.tmp", EIO));
    Record local;
    Record settings;
    manager->Save(eSaveFile::LocalData, local);
    {
        Talvorn::Base::ScopedLogCapture quiet;
        // Writes this one file without waiting, which makes the failure happen now and not after
        // the delay.
        manager->SaveImmediately(eSaveFile::LocalData);
    }
    ASSERT_TRUE(manager->HasFailedSaveData(eSaveFile::LocalData));
    manager->Save(eSaveFile::ApplicationSetting, settings);

    manager->RetryFailedSaves();
    EXPECT_TRUE(OnDisk(eSaveFile::LocalData));
    EXPECT_FALSE(manager->HasFailedSaveData());
    EXPECT_FALSE(OnDisk(eSaveFile::ApplicationSetting)) << "a healthy file keeps its delay";
    EXPECT_TRUE(manager->HasDelayedWrite(eSaveFile::ApplicationSetting));
}

TEST_F(SaveDataManagerTest, TryDeleteAllSaveFilesRemovesEveryCopyAndReportsTheFirstError) {
    std::string error = "untouched";
    EXPECT_TRUE(SaveDataManager::TryDeleteAllSaveFiles(error)) << "nothing to delete is no error";
    // Success clears the text passed in, so a message from an earlier call does not remain.
    EXPECT_EQ(error, "");

    for (eSaveFile file : kAllSaveFiles) {
        const SaveFilePath path(file);
        for (const std::string& copy : {path.JsonPath(), path.TempPath(), path.BackupPath()}) {
            disk.fs.PutDurableFile(copy, "{}");
        }
    }
    // Not one of the kAllSaveFiles, so it has to survive: deletion goes by the known copies and
    // does not empty the directory.
    disk.fs.PutDurableFile("/data/NotificationDataTable.json", "{}");
    EXPECT_TRUE(SaveDataManager::TryDeleteAllSaveFiles(error));
    EXPECT_EQ(disk.fs.List("/data"), std::vector<std::string>{"NotificationDataTable.json"});

    disk.fs.PutDurableFile("/data/LocalData.bak", "{}");
    disk.fs.PutDurableFile("/data/TemporaryData.json", "{}");
    // Of the LocalData copies only the backup exists here, so the failure falls on that file's
    // sole deletion. TemporaryData comes later in the order and is therefore still on disk
    // afterwards.
    disk.fs.InjectFault(FaultOn(SimulatedFileSystem::Op::Unlink, "LocalData.bak", EACCES));
    EXPECT_FALSE(SaveDataManager::TryDeleteAllSaveFiles(error));
    EXPECT_NE(error.find("LocalData.bak"), std::string::npos) << error;
    EXPECT_TRUE(disk.fs.Contents("/data/TemporaryData.json")) << "it stops at the first error";
}

TEST_F(SaveDataManagerTest, LoadReadsWhatTheSchedulerWrote) {
    Record record;
    record.note = "round trip";
    manager->Save(eSaveFile::ApplicationSetting, record);
    // Writes at once, so the load needs no clock; the delay is covered by the tests above.
    manager->FlushPendingSaves();
    auto loaded = SaveDataManager::Load<Record>(eSaveFile::ApplicationSetting);
    ASSERT_TRUE(loaded.isSuccess()) << loaded.errorMessage;
    EXPECT_EQ(loaded.data->note, "round trip");
    EXPECT_EQ(loaded.data->revision(), 1);
}

// A file edited up to the largest revision must not make the next run lose what this one saved: each run
// loads, changes the record and saves it; the following load must see that change.
TEST_F(SaveDataManagerTest, SavesAtTheLargestRevisionStillLoadTheLatestContent) {
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    // Written straight to the disk, because reaching this revision through Save would take far too
    // many calls.
    ASSERT_TRUE(
        disk.fs.WriteFile("/data/ApplicationSetting.json", SaveDataTest::RecordText(kHighest, "edited")));
    for (const char* run : {"first run", "second run", "third run"}) {
        SCOPED_TRACE(run);
        auto loaded = SaveDataManager::Load<Record>(eSaveFile::ApplicationSetting);
        ASSERT_TRUE(loaded.isSuccess()) << loaded.errorMessage;
        Record record = std::move(*loaded.data);
        record.note = run;
        manager->Save(eSaveFile::ApplicationSetting, record);
        // The revision stays at its largest value, since adding one would overflow a signed
        // integer. The current copy and the backup then carry equal numbers: after the first run
        // the .json holds "first run" and the .bak "edited", both at the maximum. The load finds
        // the new content only because a tie goes to the current copy.
        EXPECT_EQ(record.revision(), kHighest);
        manager->SaveImmediately(eSaveFile::ApplicationSetting);
        ASSERT_FALSE(manager->HasFailedSaveData());

        auto reloaded = SaveDataManager::Load<Record>(eSaveFile::ApplicationSetting);
        ASSERT_TRUE(reloaded.isSuccess()) << reloaded.errorMessage;
        EXPECT_EQ(reloaded.data->note, run);
        EXPECT_EQ(reloaded.data->revision(), kHighest);
    }
}

} // namespace
