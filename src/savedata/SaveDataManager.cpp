/*
 * Delays, merges and forces writes, with all state keyed by file. A change replaces the file's
 * entry in m_Pending and restarts its timer in m_DelayedWrites; when the timer ends, or a flush or
 * retry comes first, SaveImmediately passes the text to SafeJsonFileSaver. Success removes the
 * entry, while failure keeps it and lists the file in m_FailedSaveFiles for another attempt.
 */
#include "savedata/SaveDataManager.h"

#include "engine/Awaitables.h"
#include "platform/Environment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveFilePath.h"

#include <cerrno>
#include <vector>

namespace Marrowgate::SaveData {

using Talvorn::Engine::Step;

Step SaveDataManager::Initialize(Boot::BootInitializeContext&) {
    co_return;
}

void SaveDataManager::SchedulePendingJson(eSaveFile file, std::string json) {
    m_Pending[file] = Pending{std::move(json), nullptr};
    ScheduleWrite(file);
}

void SaveDataManager::ScheduleDeferred(eSaveFile file, std::function<std::string()> serialize) {
    m_Pending[file] = Pending{std::string(), std::move(serialize)};
    ScheduleWrite(file);
}

void SaveDataManager::ScheduleWrite(eSaveFile file) {
    // Restarts the full wait: changes at 0 s and 3 s give one write at about 8 s.
    CancelDelayedWrite(file);
    m_DelayedWrites[file] = StartStep(DelayedWrite(file));
}

void SaveDataManager::ReleaseRecord(eSaveFile file) {
    auto pending = m_Pending.find(file);
    if (pending == m_Pending.end() || !pending->second.serialize) {
        return;
    }
    pending->second.json = pending->second.serialize();
    // A null serialize marks the entry as a snapshot, so the reference to the departing record is
    // not used again.
    pending->second.serialize = nullptr;
}

Step SaveDataManager::DelayedWrite(eSaveFile file) {
    co_await Talvorn::Engine::Seconds(SaveDelaySeconds);
    SaveImmediately(file);
}

void SaveDataManager::CancelDelayedWrite(eSaveFile file) {
    auto it = m_DelayedWrites.find(file);
    if (it == m_DelayedWrites.end()) {
        return;
    }
    // The handle is copied out first, because erasing invalidates the iterator.
    const Talvorn::Engine::StepHandle handle = it->second;
    m_DelayedWrites.erase(it);
    handle.Stop();
}

void SaveDataManager::SaveImmediately(eSaveFile file) {
    auto pending = m_Pending.find(file);
    if (pending == m_Pending.end()) {
        return;
    }
    // A deferred save keeps its serialiser when the write fails, so that the retry writes the newest state.
    const std::string deferredJson = pending->second.serialize ? pending->second.serialize() : std::string();
    const SafeJsonFileSaver saver(file, pending->second.serialize ? deferredJson : pending->second.json);
    // The delayed write that called us (if any) ends right after; it is not stopped from inside itself.
    m_DelayedWrites.erase(file);
    if (!saver.isSuccess()) {
        // The pending entry stays but no timer is started; the next attempt comes from a new
        // change, a flush or a retry.
        m_FailedSaveFiles.insert(file);
        return;
    }
    m_Pending.erase(file);
    m_FailedSaveFiles.erase(file);
}

void SaveDataManager::FlushPendingSaves() {
    // The keys are copied because SaveImmediately erases from m_Pending, which would break a loop
    // running over it.
    std::vector<eSaveFile> files;
    for (const auto& [file, pending] : m_Pending) {
        files.push_back(file);
    }
    auto delayed = std::move(m_DelayedWrites);
    m_DelayedWrites.clear();
    for (const auto& [file, handle] : delayed) {
        handle.Stop();
    }
    for (eSaveFile file : files) {
        SaveImmediately(file);
    }
}

bool SaveDataManager::FlushPendingSavesAndHasFailure() {
    FlushPendingSaves();
    return HasFailedSaveData();
}

void SaveDataManager::RetryFailedSaves() {
    // A copy, since SaveImmediately changes the set during the loop.
    const std::set<eSaveFile> failed = m_FailedSaveFiles;
    for (eSaveFile file : failed) {
        // SaveImmediately drops the handle without stopping its step, so the timer is stopped here
        // first.
        CancelDelayedWrite(file);
        SaveImmediately(file);
    }
}

void SaveDataManager::OnApplicationPause(bool paused) {
    if (paused) {
        FlushPendingSaves();
    } else if (!m_FailedSaveFiles.empty()) {
        RetryFailedSaves();
    }
}

void SaveDataManager::OnApplicationQuit() {
    FlushPendingSaves();
}

void SaveDataManager::FinalizeOnDestroy() {
    FlushPendingSaves();
}

bool SaveDataManager::TryDeleteAllSaveFiles(std::string& error) {
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    for (eSaveFile file : kAllSaveFiles) {
        const SaveFilePath path(file);
        for (const std::string& copy : {path.JsonPath(), path.TempPath(), path.BackupPath()}) {
            const Talvorn::Platform::FsStatus status = files.RemoveFile(copy);
            // A copy that is already absent counts as deleted. After any other error, the copies
            // removed so far stay removed.
            if (!status && status.Code() != ENOENT) {
                error = status.Message();
                return false;
            }
        }
    }
    error.clear();
    return true;
}

} // namespace Marrowgate::SaveData
