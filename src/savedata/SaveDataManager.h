#pragma once

// The save scheduler: turns the many small changes the screens make into few file writes. A change takes a
// JSON snapshot at once and is written through the safe writer after a quiet period; waiting writes are
// forced out when the app pauses or quits, and writes that failed are tried again when it comes back.

#include "boot/IBootInitializable.h"
#include "boot/Singleton.h"
#include "engine/StepHandle.h"
#include "savedata/ISaveData.h"
#include "savedata/SaveDataManagerLoad.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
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
    bool HasPendingSave(eSaveFile file) const { return m_PendingJsons.count(file) != 0; }
    bool HasDelayedWrite(eSaveFile file) const { return m_DelayedWrites.count(file) != 0; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void FinalizeOnDestroy() override;

private:
    void SchedulePendingJson(eSaveFile file, std::string json);
    void CancelDelayedWrite(eSaveFile file);
    Talvorn::Engine::Step DelayedWrite(eSaveFile file);

    std::map<eSaveFile, Talvorn::Engine::StepHandle> m_DelayedWrites;
    std::map<eSaveFile, std::string> m_PendingJsons;
    std::set<eSaveFile> m_FailedSaveFiles;
};

} // namespace Marrowgate::SaveData
