// A power loss after every single step of a save, on both adversarial disks: the next start must always
// find the old or the new record. The same run with flushing switched off shows that the test catches the
// classic failure (an empty current copy after a crash soon after the rename, the reported save lost).

#include "SaveTestSupport.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveDataManagerLoad.h"

#include <gtest/gtest.h>

namespace Marrowgate::SaveData {
namespace {

using SaveDataTest::Record;
using SaveDataTest::RecordText;
using Mode = Talvorn::Platform::SimulatedFileSystem::CrashMode;

struct Outcome {
    int64_t afterStep; // power lost after this many steps of the save (0: before it began)
    SaveDataLoadStatus status;
    int64_t revision; // of the loaded record; -1 when none
    std::string message;
};

// Saves `earlierSaves` versions (revisions 1..n), then saves revision n+1 with the power lost after each
// step in turn (and once after the last, when the save has returned), reboots and loads.
std::vector<Outcome> CrashAfterEachStep(int earlierSaves, Mode mode, bool flush) {
    const auto prepare = [&](SaveDataTest::SimulatedDataDirectory& disk) {
        for (int revision = 1; revision <= earlierSaves; ++revision) {
            EXPECT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(revision)).isSuccess());
        }
        disk.fs.SetFsyncIgnored(!flush);
    };
    int64_t steps = 0;
    {
        SaveDataTest::SimulatedDataDirectory disk;
        prepare(disk);
        const int64_t before = disk.fs.StepCount();
        EXPECT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(earlierSaves + 1)).isSuccess());
        steps = disk.fs.StepCount() - before;
    }
    std::vector<Outcome> outcomes;
    for (int64_t n = 0; n <= steps; ++n) {
        SaveDataTest::SimulatedDataDirectory disk;
        prepare(disk);
        disk.fs.PowerLossAfterStep(disk.fs.StepCount() + n, mode);
        SafeJsonFileSaver(eSaveFile::LocalData, RecordText(earlierSaves + 1));
        disk.fs.Reboot();
        disk.fs.SetFsyncIgnored(false);
        const auto loaded = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalData);
        outcomes.push_back(
            {n, loaded.status, loaded.data ? loaded.data->revision() : -1, loaded.errorMessage});
    }
    return outcomes;
}

std::string Describe(const Outcome& o) {
    return "power lost after step " + std::to_string(o.afterStep) + ": status " +
           std::to_string(static_cast<int>(o.status)) + ", revision " + std::to_string(o.revision) + " " +
           o.message;
}

TEST(CrashConsistency, EveryInterruptedSaveLeavesTheOldOrTheNewRecord) {
    for (const Mode mode : {Mode::RollBackToLastSync, Mode::KeepMetadataLoseData}) {
        SCOPED_TRACE(mode == Mode::RollBackToLastSync ? "roll back to last sync"
                                                      : "keep metadata, lose data");
        const auto outcomes = CrashAfterEachStep(2, mode, true);
        ASSERT_GT(outcomes.size(), 1u);
        for (const Outcome& o : outcomes) {
            EXPECT_EQ(o.status, SaveDataLoadStatus::Success) << Describe(o);
            EXPECT_TRUE(o.revision == 2 || o.revision == 3) << Describe(o);
        }
        EXPECT_EQ(outcomes.front().revision, 2);
        EXPECT_EQ(outcomes.back().revision, 3) << "a save that returned success survives the power loss";
    }
}

TEST(CrashConsistency, AnInterruptedFirstSaveLeavesNothingOrTheRecordButNeverADamagedFile) {
    for (const Mode mode : {Mode::RollBackToLastSync, Mode::KeepMetadataLoseData}) {
        for (const Outcome& o : CrashAfterEachStep(0, mode, true)) {
            const bool nothingYet = o.status == SaveDataLoadStatus::NotFound;
            const bool saved = o.status == SaveDataLoadStatus::Success && o.revision == 1;
            EXPECT_TRUE(nothingYet || saved) << Describe(o);
        }
        EXPECT_EQ(CrashAfterEachStep(0, mode, true).back().revision, 1);
    }
}

TEST(CrashConsistency, WithoutFlushingTheSameCrashesLoseData) {
    // A journal that commits the renames before the data: the new current copy comes back empty, and the
    // save that reported success is gone.
    const auto lost = CrashAfterEachStep(2, Mode::KeepMetadataLoseData, false);
    EXPECT_NE(lost.back().revision, 3)
        << "the crash test must be able to see a lost save: " << Describe(lost.back());

    // A disk that rolls back to its last flush: the save reported success, yet the old record comes back.
    const auto rolledBack = CrashAfterEachStep(2, Mode::RollBackToLastSync, false);
    EXPECT_EQ(rolledBack.back().revision, 2) << Describe(rolledBack.back());
}

} // namespace
} // namespace Marrowgate::SaveData
