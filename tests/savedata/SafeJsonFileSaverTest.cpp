// The safe write on real files, and each way it can fail on the simulated disk.

#include "savedata/SafeJsonFileSaver.h"

#include "SaveTestSupport.h"
#include "base/Log.h"
#include "savedata/SaveDataManagerLoad.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace Marrowgate::SaveData {
namespace {

using SaveDataTest::Record;
using SaveDataTest::RecordText;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
using Talvorn::Platform::SimulatedFileSystem;

// Returns nullopt both when no regular file stands at the path and when reading it fails, so one
// comparison with a text checks presence and content together. A folder at the path counts as no
// file.
std::optional<std::string> ReadReal(SaveDataTest::RealDataDirectory& dir, const std::string& name) {
    std::string text;
    if (!dir.files.IsFile(dir.At(name)) || !dir.files.ReadFile(dir.At(name), text)) {
        return std::nullopt;
    }
    return text;
}

// Runs three saves in a row to show how the copies move along. A saver is given just the file kind
// and the text, so the data directory object has to exist before the first saver is built.
TEST(SafeJsonFileSaver, KeepsThePreviousVersionAsBackupOnRealFiles) {
    SaveDataTest::RealDataDirectory dir;
    const SafeJsonFileSaver first(eSaveFile::LocalCalendarData, RecordText(1));
    EXPECT_TRUE(first.isSuccess());
    EXPECT_EQ(ReadReal(dir, "LocalCalendarData.json"), RecordText(1));
    EXPECT_FALSE(dir.files.Exists(dir.At("LocalCalendarData.bak"))) << "nothing to back up yet";

    // Revision 2 leaves 2 in the .json and 1 in the .bak; revision 3 leaves 3 and 2, and revision
    // 1 is gone. One older version is kept, not a history.
    for (int revision = 2; revision <= 3; ++revision) {
        const SafeJsonFileSaver next(eSaveFile::LocalCalendarData, RecordText(revision));
        EXPECT_EQ(next.saveResult(), eSaveResult::Success);
        EXPECT_EQ(ReadReal(dir, "LocalCalendarData.json"), RecordText(revision));
        EXPECT_EQ(ReadReal(dir, "LocalCalendarData.bak"), RecordText(revision - 1));
        // The temporary copy becomes the .json by a rename, so a finished save leaves nothing at
        // this path. A leftover would be one more candidate for the next load.
        EXPECT_FALSE(dir.files.Exists(dir.At("LocalCalendarData.tmp")));
    }
    const auto loaded = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalCalendarData);
    ASSERT_TRUE(loaded.isSuccess());
    EXPECT_EQ(loaded.data->revision(), 3);
}

// The test makes only the scratch directory, so two levels, xdg and talvorn, are absent when the
// save starts. Locals are destroyed in reverse order, which keeps the file system object alive
// until the environment that was given it has gone.
TEST(SafeJsonFileSaver, CreatesAMissingDataDirectory) {
    Talvorn::Testing::TemporaryDirectory scratch;
    Talvorn::Platform::PosixFileSystem files;
    Talvorn::Platform::ScopedEnvironment env(files, (scratch / "xdg/talvorn").string());
    EXPECT_TRUE(SafeJsonFileSaver(eSaveFile::ApplicationSetting, RecordText(1)).isSuccess());
    EXPECT_TRUE(files.IsFile((scratch / "xdg/talvorn/ApplicationSetting.json").string()));
}

// Two saves come first so that the .json and the .bak hold different revisions. A refused save
// that had already moved a copy would show up as revision 2 in the backup.
TEST(SafeJsonFileSaver, NullOrEmptyTextIsRefusedWithoutTouchingAnyFile) {
    SaveDataTest::RealDataDirectory dir;
    ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(1)).isSuccess());
    ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(2)).isSuccess());
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        // A new capture for each text keeps the expected list at exactly one message; a shared one
        // would hold two on the second pass.
        ScopedLogCapture capture;
        const SafeJsonFileSaver saver(eSaveFile::LocalData, text);
        EXPECT_EQ(saver.saveResult(), eSaveResult::InvalidJson);
        EXPECT_FALSE(saver.isSuccess());
        EXPECT_EQ(capture.Messages(LogLevel::Error),
                  std::vector<std::string>{"[SafeJsonFileSaver.SaveCore] JSONデータが異常です。"});
        EXPECT_EQ(ReadReal(dir, "LocalData.json"), RecordText(2));
        EXPECT_EQ(ReadReal(dir, "LocalData.bak"), RecordText(1));
        EXPECT_FALSE(dir.files.Exists(dir.At("LocalData.tmp")));
    }
    // The literal nullptr has to be accepted by the constructor as well, and it ends in the same
    // result as an absent or empty text.
    EXPECT_EQ(SafeJsonFileSaver(eSaveFile::LocalData, nullptr).saveResult(), eSaveResult::InvalidJson);
}

// Puts a folder at each of the three paths in turn, so that the step using that path is the one
// that fails. A folder at the .json path is met only after the temporary write, when the current
// copy should move to the backup, hence the backup result there.
TEST(SafeJsonFileSaver, AFolderInTheWayFailsTheStepThatNeedsThePath) {
    struct Case {
        const char* folderAt;
        eSaveResult result;
        const char* logStart;
    };
    const Case cases[] = {
        {"LocalData.tmp", eSaveResult::FailedWriteTemp,
         "[SafeJsonFileSaver.SaveCore] tmpファイルへの書き込みに失敗しました。"},
        {"LocalData.bak", eSaveResult::FailedCopyBackup,
         "[SafeJsonFileSaver.SaveCore] backupファイルへのコピーに失敗しました。"},
        {"LocalData.json", eSaveResult::FailedCopyBackup,
         "[SafeJsonFileSaver.SaveCore] backupファイルへのコピーに失敗しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderAt);
        SaveDataTest::RealDataDirectory dir;
        // No first save for the .json case: it would put a regular file at the very path where the
        // folder has to go.
        if (std::string(c.folderAt) != "LocalData.json") {
            ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(1)).isSuccess());
        }
        ASSERT_TRUE(dir.files.CreateDirectories(dir.At(c.folderAt)));
        ScopedLogCapture capture;
        EXPECT_EQ(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(2)).saveResult(), c.result);
        ASSERT_EQ(capture.Messages(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(capture.ContainsPrefix(LogLevel::Error, c.logStart));
        EXPECT_TRUE(dir.files.IsDirectory(dir.At(c.folderAt))) << "a folder is never removed by a save";
        // Whatever step failed, a valid record must remain. With the folder at the .json path
        // nothing was saved before, so the temporary copy of revision 2 is the sole candidate;
        // with the folder at the .tmp path it is revision 1 in the .json. That is why the check
        // accepts 1 and above.
        const auto loaded = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalData);
        ASSERT_TRUE(loaded.isSuccess()) << loaded.errorMessage;
        EXPECT_GE(loaded.data->revision(), 1);
    }
}

// --- On the simulated disk: a failing step of each call in turn. ---

// LocalData.json holds revision 2 and LocalData.bak revision 1, as two earlier saves left them.
void PrepareTwoSaves() {
    // The caller must have built its data directory object already. A failing ASSERT leaves only
    // this helper, not the calling test, which then runs on with fewer copies than it expects.
    ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(1)).isSuccess());
    ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(2)).isSuccess());
}

// The trace of a clean third save, for the step and call numbers of each part of it.
std::vector<SimulatedFileSystem::TraceEntry> TraceOfThirdSave(int64_t& firstStep) {
    SaveDataTest::SimulatedDataDirectory disk;
    PrepareTwoSaves();
    // Steps are numbered from the creation of the disk, so the two preparing saves use up the
    // first numbers. If they took 14 steps, the third save would start at step 15.
    firstStep = disk.fs.StepCount() + 1;
    // EXPECT rather than ASSERT, because the fatal macros return without a value and so do not
    // compile in a function that returns the trace.
    EXPECT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(3)).isSuccess());
    std::vector<SimulatedFileSystem::TraceEntry> trace;
    for (const auto& entry : disk.fs.Trace()) {
        if (entry.step >= firstStep) {
            trace.push_back(entry);
        }
    }
    return trace;
}

TEST(SafeJsonFileSaver, AFailingStepOfEachCallGivesItsResultAndLeavesTheOtherCopies) {
    // What each call's failure means, and what the three copies then hold (nullopt: absent, "*": anything).
    struct Expected {
        eSaveResult result;
        // A null logStart means that the save must log no error at all.
        const char* logStart;
        std::optional<std::string> json, tmp, bak;
    };
    // Marks a copy whose content is not checked. It is needed for the temporary copy after a
    // failed WriteFile, which may be absent, partial or complete depending on the step that
    // failed.
    const std::string any = "*";
    const std::string tmpFailed =
        "[SafeJsonFileSaver.SaveCore] tmpファイルへの書き込みに失敗しました。\npath: /data/LocalData.tmp\n";
    const std::string copyFailed =
        "[SafeJsonFileSaver.SaveCore] backupファイルへのコピーに失敗しました。\nfrom: "
        "/data/LocalData.json\nto: /data/LocalData.bak\n";
    const std::string replaceFailed =
        "[SafeJsonFileSaver.SaveCore] tmpファイルからjsonファイルへの置換に失敗しました。\nfrom: "
        "/data/LocalData.tmp\nto: /data/LocalData.json\n";
    // The entries keep bare pointers into the three message strings above, so those strings must
    // stay declared before the map and unchanged while it is in use.
    const std::map<std::string, Expected> byCall = {
        {"WriteFile", {eSaveResult::FailedWriteTemp, tmpFailed.c_str(), RecordText(2), any, RecordText(1)}},
        // An unanswered existence check counts as "exists"; the copy then succeeds.
        {"GetPathKind", {eSaveResult::Success, nullptr, RecordText(3), std::nullopt, RecordText(2)}},
        // The current copy moving to the backup copy.
        {"Rename .json",
         {eSaveResult::FailedCopyBackup, copyFailed.c_str(), RecordText(2), RecordText(3), RecordText(1)}},
        {"Rename .tmp",
         {eSaveResult::FailedReplaceJson, replaceFailed.c_str(), std::nullopt, RecordText(3), RecordText(2)}},
        // The rename happened but is not known to be durable: reported, with the new text in place.
        {"SyncDirectory",
         {eSaveResult::FailedReplaceJson, replaceFailed.c_str(), RecordText(3), std::nullopt, RecordText(2)}},
    };

    int64_t firstStep = 0;
    const auto trace = TraceOfThirdSave(firstStep);
    // The save makes five calls, as the full disk test below lists, so seven or more entries mean
    // that some call consists of several steps. The loop fails those inner steps one by one too.
    ASSERT_GE(trace.size(), 7u);
    for (const auto& step : trace) {
        SCOPED_TRACE("step " + std::to_string(step.step) + " " + step.callName + " " + step.path);
        std::string call = step.callName;
        // Both renames carry the same call name, and the traced path tells them apart by its
        // source. With ".json ->" in it the current copy is moving to the backup; in the other
        // rename .json is the target, so no arrow follows it and the key ends in .tmp.
        if (call == "Rename") {
            call += step.path.find(".json ->") != std::string::npos ? " .json" : " .tmp";
        }
        // A call missing from the table stops the test here with a clear failure; without this
        // check, at() would throw.
        ASSERT_EQ(byCall.count(call), 1u);
        const Expected& expected = byCall.at(call);

        SaveDataTest::SimulatedDataDirectory disk;
        PrepareTwoSaves();
        // The step number was taken from another disk. It points at the same operation only if the
        // two preparing saves use equally many steps each time, which this line verifies before
        // the fault is set.
        ASSERT_EQ(disk.fs.StepCount() + 1, firstStep);
        // EIO is the error whose system text, "Input/output error", is looked for in the log line
        // further down.
        disk.fs.FailStep(step.step, EIO);
        ScopedLogCapture capture;
        EXPECT_EQ(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(3)).saveResult(), expected.result);

        const auto errors = capture.Messages(LogLevel::Error);
        if (expected.logStart == nullptr) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            const std::string& line = errors.front();
            EXPECT_EQ(line.substr(0, std::string(expected.logStart).size()), expected.logStart);
            EXPECT_NE(line.find("Input/output error"), std::string::npos) << line;
        }
        const auto check = [&](const char* name, const std::optional<std::string>& want) {
            // An expected nullopt differs from the marker, so it is compared as well and demands
            // that the copy is absent.
            if (want != any) {
                EXPECT_EQ(disk.fs.Contents(std::string("/data/") + name), want) << name;
            }
        };
        check("LocalData.json", expected.json);
        check("LocalData.tmp", expected.tmp);
        check("LocalData.bak", expected.bak);

        // The load must find a complete record after each single failure. If the second rename
        // fails, the .json is absent, but the temporary copy holds revision 3 and the backup
        // revision 2, so 3 is loaded.
        const auto loaded = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalData);
        ASSERT_TRUE(loaded.isSuccess()) << loaded.errorMessage;
        EXPECT_TRUE(loaded.data->revision() == 2 || loaded.data->revision() == 3);
    }
}

// Works with whole calls instead of steps: one recorded save gives the number of its first call,
// then the save is repeated with the disk filling up at the first call, the second and so on.
TEST(SafeJsonFileSaver, AFullDiskFromEachCallOnIsReportedAndTheOldDataStaysLoadable) {
    // Each version is longer than the one before, so the backup copy needs more room than it frees.
    const auto text = [](int revision) { return RecordText(revision, "", revision * 20); };
    const auto prepare = [&] {
        ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, text(1)).isSuccess());
        ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, text(2)).isSuccess());
    };
    int64_t firstCall = 0;
    std::vector<std::string> calls;
    {
        SaveDataTest::SimulatedDataDirectory disk;
        prepare();
        firstCall = disk.fs.CallCount() + 1;
        ASSERT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, text(3)).isSuccess());
        // Keyed by call number, so the several steps of one call collapse into a single entry, and
        // the map's order gives the calls in the sequence they were made.
        std::map<int64_t, std::string> names;
        for (const auto& entry : disk.fs.Trace()) {
            if (entry.call >= firstCall) {
                names[entry.call] = entry.callName;
            }
        }
        for (const auto& [call, name] : names) {
            calls.push_back(name);
        }
    }
    const std::vector<std::string> expectedCalls = {"WriteFile", "GetPathKind", "Rename", "Rename",
                                                    "SyncDirectory"};
    ASSERT_EQ(calls, expectedCalls);
    // Full from the temporary write: nothing new fits. The later calls only rename and flush, which need
    // no room, so the save completes.
    const eSaveResult expected[] = {eSaveResult::FailedWriteTemp, eSaveResult::Success, eSaveResult::Success,
                                    eSaveResult::Success, eSaveResult::Success};
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("disk full from " + calls[i]);
        SaveDataTest::SimulatedDataDirectory disk;
        prepare();
        // With i = 0 the disk is full from WriteFile on, with i = 2 from the first rename on. The
        // sum is right only because the preparing saves make the same number of calls on every new
        // disk.
        disk.fs.FillDiskAtCall(firstCall + int64_t(i));
        ScopedLogCapture capture;
        const SafeJsonFileSaver saver(eSaveFile::LocalData, text(3));
        EXPECT_EQ(saver.saveResult(), expected[i]);
        if (!saver.isSuccess()) {
            ASSERT_EQ(capture.Messages(LogLevel::Error).size(), 1u);
            EXPECT_NE(capture.Messages(LogLevel::Error).front().find("No space left on device"),
                      std::string::npos);
            EXPECT_EQ(disk.fs.Contents("/data/LocalData.json"), text(2))
                << "the current copy is never touched";
        }
        // Lifts the fault before loading, so the outcome depends on the copies the save left
        // behind and not on the full disk.
        disk.fs.ClearFaults();
        const auto loaded = SaveDataManagerLoad::Load<Record>(eSaveFile::LocalData);
        ASSERT_TRUE(loaded.isSuccess()) << loaded.errorMessage;
        if (saver.isSuccess()) {
            EXPECT_EQ(loaded.data->revision(), 3);
        } else {
            EXPECT_TRUE(loaded.data->revision() == 2 || loaded.data->revision() == 3);
        }
    }
}

// Shows which copies the save opens for writing: a read-only temporary file stops it, while a
// read-only .json or .bak does not.
TEST(SafeJsonFileSaver, ReadOnlyCopiesFailTheirStepAndARetryAfterwardsSucceeds) {
    struct Case {
        const char* readOnly;
        eSaveResult result;
    };
    const Case cases[] = {
        {"/data/LocalData.tmp", eSaveResult::FailedWriteTemp},
        // Both are replaced by renames, never opened for writing.
        {"/data/LocalData.bak", eSaveResult::Success},
        {"/data/LocalData.json", eSaveResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnly);
        SaveDataTest::SimulatedDataDirectory disk;
        PrepareTwoSaves();
        // Finished saves leave no temporary copy, so one is placed here for the read-only flag to
        // act on. In the other two cases it shows that old content at this path does not hinder a
        // save.
        disk.fs.PutDurableFile("/data/LocalData.tmp", "stale");
        disk.fs.SetReadOnly(c.readOnly, true);
        ScopedLogCapture capture;
        EXPECT_EQ(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(3)).saveResult(), c.result);
        if (c.result != eSaveResult::Success) {
            EXPECT_NE(capture.Messages(LogLevel::Error).at(0).find("Permission denied"), std::string::npos);
        }
        disk.fs.SetReadOnly(c.readOnly, false);
        // After the refused write this is the retry that finally stores revision 3. In the two
        // successful cases it saves the same text a second time, which must work just as well.
        EXPECT_TRUE(SafeJsonFileSaver(eSaveFile::LocalData, RecordText(3)).isSuccess());
        EXPECT_EQ(disk.fs.Contents("/data/LocalData.json"), RecordText(3));
    }
}

} // namespace
} // namespace Marrowgate::SaveData
