// The simulator is the oracle of every crash test, so its model of durability is pinned down here.

#include "testing/SimulatedFileSystem.h"

#include <gtest/gtest.h>

namespace Talvorn::Platform {
namespace {

using Op = SimulatedFileSystem::Op;
using Mode = SimulatedFileSystem::CrashMode;

// Keeps only the steps numbered above afterStep, so a StepCount() read just before a call
// separates that call's steps from everything the simulator did earlier.
std::vector<Op> OpsOf(const SimulatedFileSystem& fs, int64_t afterStep) {
    std::vector<Op> ops;
    for (const auto& entry : fs.Trace()) {
        if (entry.step > afterStep) {
            ops.push_back(entry.op);
        }
    }
    return ops;
}

// The cases share one simulator and depend on their order: "rename" needs the /d/c that "copy"
// made, and "remove" needs the /d/e that "rename" left behind.
TEST(SimulatedFileSystem, CallsAreMadeOfNumberedPrimitiveSteps) {
    SimulatedFileSystem fs;
    fs.PutDurableFile("/d/a", "1");
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<Op> ops;
    };
    // Lives outside the table because the "read" lambda captures it by reference and runs later,
    // in the loop.
    std::string text;
    const Case cases[] = {
        {"write", [&] { fs.WriteFile("/d/b", "2"); }, {Op::Open, Op::Write, Op::Fsync}},
        {"copy", [&] { fs.CopyFile("/d/a", "/d/c"); }, {Op::Read, Op::Open, Op::Write, Op::Fsync}},
        {"read", [&] { fs.ReadFile("/d/a", text); }, {Op::Read}},
        {"rename", [&] { fs.Rename("/d/c", "/d/e"); }, {Op::Rename}},
        {"remove", [&] { fs.RemoveFile("/d/e"); }, {Op::Unlink}},
        {"sync", [&] { fs.SyncDirectory("/d"); }, {Op::SyncDir}},
        {"stat", [&] { fs.GetPathKind("/d/a"); }, {Op::Stat}},
        {"mkdir", [&] { fs.CreateDirectories("/d/x/y"); }, {Op::MkDir, Op::SyncDir, Op::MkDir, Op::SyncDir}},
    };
    for (const Case& c : cases) {
        // Both counters are read before the call, so the checks compare against a baseline and not
        // against absolute numbers that earlier cases would shift.
        const int64_t before = fs.StepCount();
        const int64_t calls = fs.CallCount();
        c.call();
        EXPECT_EQ(OpsOf(fs, before), c.ops) << c.what;
        // One call counts once however many steps it takes: "mkdir" makes two folders in four
        // steps and still raises the count by 1.
        EXPECT_EQ(fs.CallCount(), calls + 1) << c.what;
        EXPECT_EQ(fs.Trace().back().call, calls + 1) << c.what;
    }
}

// Each path differs in what was flushed before the crash: its data, its folder entry, or neither.
// Rolling back returns to the last flushed state of both, while keeping metadata preserves
// renames, removals and truncations and loses only unflushed bytes.
TEST(SimulatedFileSystem, CrashModesDecideWhatSurvives) {
    // One scenario per line of the model: what a reader finds at each path after the crash and reboot.
    const auto setup = [](SimulatedFileSystem& fs) {
        fs.PutDurableFile("/d/old", "old");       // durable file, then rewritten without fsync
        fs.PutDurableFile("/d/moved", "moved");   // durable file, renamed without SyncDirectory
        fs.PutDurableFile("/d/deleted", "gone?"); // durable file, deleted without SyncDirectory
        fs.WriteFile("/d/synced", "synced");      // fsynced data, entry never synced
        // Fsync is ignored for this single write. Left on, the new data would be durable and
        // /d/old would read "rewritten" after either crash.
        fs.SetFsyncIgnored(true);
        fs.WriteFile("/d/old", "rewritten"); // new data, never flushed
        fs.SetFsyncIgnored(false);
        // No SyncDirectory follows the rename or the removal. Adding one would make both
        // permanent, and the roll back column would no longer hold.
        fs.Rename("/d/moved", "/d/target");
        fs.RemoveFile("/d/deleted");
    };
    // An empty optional means that no file is found at the path, which differs from "", a file
    // that exists with no bytes in it.
    struct Expected {
        const char* path;
        std::optional<std::string> rollBack;
        std::optional<std::string> keepMetadata;
    };
    const Expected expected[] = {
        {"/d/old", "old", ""}, // truncated but not flushed: empty when the truncation survives
        {"/d/moved", "moved", std::nullopt},
        {"/d/target", std::nullopt, "moved"},
        {"/d/deleted", "gone?", std::nullopt},
        {"/d/synced", std::nullopt, "synced"},
    };
    for (const Mode mode : {Mode::RollBackToLastSync, Mode::KeepMetadataLoseData}) {
        // A crash changes the whole state, so each mode starts from a fresh simulator.
        SimulatedFileSystem fs;
        setup(fs);
        fs.SimulatePowerLoss(mode);
        fs.Reboot();
        for (const Expected& e : expected) {
            EXPECT_EQ(fs.Contents(e.path), mode == Mode::RollBackToLastSync ? e.rollBack : e.keepMetadata)
                << e.path << (mode == Mode::RollBackToLastSync ? " (roll back)" : " (keep metadata)");
        }
    }
}

TEST(SimulatedFileSystem, SyncedWorkSurvivesEitherCrashAndLostFoldersTakeTheirFiles) {
    for (const Mode mode : {Mode::RollBackToLastSync, Mode::KeepMetadataLoseData}) {
        SimulatedFileSystem fs;
        ASSERT_TRUE(fs.CreateDirectories("/data"));
        // WriteFile flushes the data before the rename, and SyncDirectory then flushes the entry.
        // With both on disk, the two crash modes have nothing left to disagree about.
        ASSERT_TRUE(fs.WriteFile("/data/a.tmp", "new"));
        ASSERT_TRUE(fs.Rename("/data/a.tmp", "/data/a"));
        ASSERT_TRUE(fs.SyncDirectory("/data"));
        fs.SimulatePowerLoss(mode);
        fs.Reboot();
        EXPECT_EQ(fs.Contents("/data/a"), "new");
        EXPECT_EQ(fs.List("/data"), std::vector<std::string>{"a"});
    }
    // A folder whose own entry was never flushed disappears with its contents on a roll back.
    SimulatedFileSystem fs;
    // The control: a durable entry beside /lost, showing that the roll back removes only what was
    // never flushed.
    fs.PutDurableFile("/keep", "");
    // Covers the SyncDir step inside CreateDirectories too, so the entry of /lost in its parent
    // never becomes durable.
    fs.SetFsyncIgnored(true);
    ASSERT_TRUE(fs.CreateDirectories("/lost"));
    fs.SetFsyncIgnored(false);
    ASSERT_TRUE(fs.WriteFile("/lost/f", "x"));
    // This flushes the entry of f inside /lost, not the entry of /lost itself, so f is lost
    // although its own data and entry were synced.
    ASSERT_TRUE(fs.SyncDirectory("/lost"));
    fs.SimulatePowerLoss(Mode::RollBackToLastSync);
    fs.Reboot();
    EXPECT_FALSE(fs.Exists("/lost"));
    EXPECT_FALSE(fs.Exists("/lost/f"));
    EXPECT_TRUE(fs.Exists("/keep"));
}

TEST(SimulatedFileSystem, PowerLossAfterAChosenStepStopsEverythingUntilReboot) {
    SimulatedFileSystem fs;
    fs.PutDurableFile("/d/a", "old");
    // WriteFile takes three steps: Open, Write, Fsync. Two steps from now the power fails, so the
    // Fsync step is the first to find the machine off.
    fs.PowerLossAfterStep(fs.StepCount() + 2, Mode::KeepMetadataLoseData); // after Open and Write
    const FsStatus write = fs.WriteFile("/d/a", "new");
    EXPECT_EQ(write.Code(), EIO) << "the fsync step runs on a dead machine";
    EXPECT_TRUE(fs.IsPoweredOff());
    std::string text;
    EXPECT_EQ(fs.ReadFile("/d/a", text).Code(), EIO);
    // /d/a still exists, but a machine without power cannot say so, and the answer is Unknown.
    EXPECT_EQ(fs.GetPathKind("/d/a"), PathKind::Unknown);
    fs.Reboot();
    EXPECT_FALSE(fs.IsPoweredOff());
    ASSERT_TRUE(fs.ReadFile("/d/a", text));
    EXPECT_EQ(text, "") << "the truncation was journaled, the data never flushed";
}

TEST(SimulatedFileSystem, InjectedFaultsHitTheChosenStepCallKindOrPath) {
    SimulatedFileSystem fs;
    fs.PutDurableFile("/d/a", "a");

    // StepCount() + 1 would be the Open step; + 2 lets the open create the file and fails the
    // write.
    fs.FailStep(fs.StepCount() + 2, ENOSPC); // the Write step of the next WriteFile
    EXPECT_EQ(fs.WriteFile("/d/b", "bb").Code(), ENOSPC);
    EXPECT_EQ(fs.Contents("/d/b"), "") << "the open before the failing write happened";

    // The WriteFile below is call + 1 and passes. CopyFile is call + 2 and fails at its Read step,
    // before the target is opened, so /d/c never appears.
    fs.FailCall(fs.CallCount() + 2, EACCES); // the second call from now, at its first step
    EXPECT_TRUE(fs.WriteFile("/d/b", "bb"));
    EXPECT_EQ(fs.CopyFile("/d/a", "/d/c").Code(), EACCES);
    EXPECT_FALSE(fs.Exists("/d/c"));

    SimulatedFileSystem::Fault renames;
    // The operation and the path must both match for this fault to strike; the rename of /d/a
    // further down meets only the first condition.
    renames.op = Op::Rename;
    renames.pathContains = "/d/b";
    renames.error = EXDEV;
    // -1 sets no limit on how often the fault strikes, so it lasts until ClearFaults().
    renames.times = -1;
    fs.InjectFault(renames);
    EXPECT_EQ(fs.Rename("/d/b", "/d/z").Code(), EXDEV);
    EXPECT_EQ(fs.Rename("/d/b", "/d/z").Code(), EXDEV) << "a persistent fault keeps failing";
    EXPECT_TRUE(fs.Rename("/d/a", "/d/y")) << "other paths are untouched";
    fs.ClearFaults();
    EXPECT_TRUE(fs.Rename("/d/b", "/d/z"));
}

TEST(SimulatedFileSystem, FullDiskKeepsWhatFitsAndReadOnlyRefusesWrites) {
    SimulatedFileSystem fs;
    fs.PutDurableFile("/d/a", "12345");
    // /d/a takes 5 of the 8 bytes, which leaves room for the first 3 of the 6 bytes in "abcdef".
    fs.SetQuota(8);
    const FsStatus full = fs.WriteFile("/d/b", "abcdef");
    EXPECT_EQ(full.Code(), ENOSPC);
    EXPECT_NE(full.Message().find("/d/b"), std::string::npos);
    EXPECT_EQ(fs.Contents("/d/b"), "abc");
    EXPECT_EQ(fs.UsedBytes(), 8u);
    ASSERT_TRUE(fs.RemoveFile("/d/a"));
    EXPECT_TRUE(fs.WriteFile("/d/b", "abcdef")) << "deleting frees space";

    // Lifts the quota first, so the next ENOSPC can only come from the disk filling at the chosen
    // call.
    fs.SetQuota(std::nullopt);
    fs.FillDiskAtCall(fs.CallCount() + 2);
    EXPECT_TRUE(fs.WriteFile("/d/c", "fits"));
    EXPECT_EQ(fs.WriteFile("/d/d", "x").Code(), ENOSPC);

    // Clears the full disk before the read-only checks, so that a lack of space cannot decide
    // their outcome.
    fs.ClearFaults();
    fs.SetReadOnly("/d/c", true);
    EXPECT_EQ(fs.WriteFile("/d/c", "new").Code(), EACCES);
    EXPECT_EQ(fs.CopyFile("/d/b", "/d/c").Code(), EACCES);
    EXPECT_EQ(fs.Contents("/d/c"), "fits");
    EXPECT_TRUE(fs.Rename("/d/b", "/d/c")) << "replacing a read-only file needs only the folder";
}

} // namespace
} // namespace Talvorn::Platform
