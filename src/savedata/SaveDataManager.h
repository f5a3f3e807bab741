#pragma once

// The save scheduler: turns the many small changes the screens make into few file writes. A change either
// takes a JSON snapshot at once (Save) or only marks the file changed (SaveDeferred), in which case the
// record is serialised once, when its write happens; either way it is written through the safe writer after
// a quiet period. Waiting writes are forced out when the app pauses or quits and when the scheduler goes,
// and writes that failed are tried again when it comes back.

#include "boot/IBootInitializable.h"
#include "boot/Singleton.h"
#include "engine/StepHandle.h"
#include "savedata/ISaveData.h"
#include "savedata/SaveDataManagerLoad.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
#include <functional>
#include <map>
#include <set>
#include <string>

namespace Marrowgate::SaveData {

class SaveDataManager : public Boot::Singleton<SaveDataManager>, public Boot::IBootInitializable {
public:
    static constexpr float SaveDelaySeconds = 5;

    static constexpr const char* TypeName() { return "SaveDataManager"; }

    // Raises the record's revision, snapshots it as compact JSON and writes it SaveDelaySeconds after the
    // last change of that file.
    template <class T>
    requires std::derived_from<T, ISaveData>
    void Save(eSaveFile file, T& record) {
        record.IncrementRevision();
        SchedulePendingJson(file, Marrowgate::Json::Serialize(record));
    }

    // Raises the record's revision and marks the file changed; the record is serialised as it is when the
    // write happens (SaveDelaySeconds after the last change, or at a flush, pause, quit or the scheduler's
    // end), so a burst of changes to a large record costs one serialisation. The record must stay alive
    // until then or until ReleaseRecord(file) is called for it.
    template <class T>
    requires std::derived_from<T, ISaveData>
    void SaveDeferred(eSaveFile file, T& record) {
        record.IncrementRevision();
        ScheduleDeferred(file, [&record] { return Marrowgate::Json::Serialize(record); });
    }
    // The owner of a record given to SaveDeferred is going: a write still waiting for it takes its snapshot
    // now and stays scheduled.
    void ReleaseRecord(eSaveFile file);

    // Writes the pending text of one file now (nothing when there is none).
    void SaveImmediately(eSaveFile file);
    // Writes every pending text now and cancels the delayed writes.
    void FlushPendingSaves();
    // Flushes, then tells whether any file's last write failed (the caller tells the user the disk is full).
    bool FlushPendingSavesAndHasFailure();
    // Writes again every file whose last write failed, with its newest pending text.
    void RetryFailedSaves();
    bool HasFailedSaveData() const { return !m_FailedSaveFiles.empty(); }
    bool HasFailedSaveData(eSaveFile file) const { return m_FailedSaveFiles.count(file) != 0; }

    // Deletes the current, temporary and backup copies of the four save files. A missing file is not an
    // error. On the first error it stops and returns false with the error's message.
    static bool TryDeleteAllSaveFiles(std::string& error);

    template <SaveRecord T> static SaveDataLoadResult<T> Load(eSaveFile file) {
        return SaveDataManagerLoad::Load<T>(file);
    }

    // Boot step: the scheduler only has to exist before the store loads.
    Talvorn::Engine::Step Initialize(Boot::BootInitializeContext& context) override;

    // For tests and diagnostics.
    bool HasPendingSave(eSaveFile file) const { return m_Pending.count(file) != 0; }
    // Whether the waiting write of the file will serialise its record when it happens.
    bool HasDeferredSave(eSaveFile file) const {
        auto it = m_Pending.find(file);
        return it != m_Pending.end() && it->second.serialize != nullptr;
    }
    bool HasDelayedWrite(eSaveFile file) const { return m_DelayedWrites.count(file) != 0; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void FinalizeOnDestroy() override;

private:
    // What waits to be written: a snapshot, or the way to make one when the write happens.
    struct Pending {
        std::string json;
        std::function<std::string()> serialize;
    };

    void SchedulePendingJson(eSaveFile file, std::string json);
    void ScheduleDeferred(eSaveFile file, std::function<std::string()> serialize);
    void ScheduleWrite(eSaveFile file);
    void CancelDelayedWrite(eSaveFile file);
    Talvorn::Engine::Step DelayedWrite(eSaveFile file);

    std::map<eSaveFile, Talvorn::Engine::StepHandle> m_DelayedWrites;
    std::map<eSaveFile, Pending> m_Pending;
    std::set<eSaveFile> m_FailedSaveFiles;
};

} // namespace Marrowgate::SaveData
