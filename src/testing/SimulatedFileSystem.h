#pragma once

// An in-memory disk that behaves like a real one at its worst, for proving that saves survive crashes and
// failures. Used by the tests of every layer that writes files.
//
// Model. Each file (inode) has its current data and its durable data (as of its last fsync). Each folder
// has its current entries and its durable entries (as of its last SyncDirectory); creating, renaming and
// deleting change current entries only. Every public call is made of primitive steps (Op): WriteFile =
// Open (create or truncate) + Write + Fsync; CopyFile = Read + Open + Write + Fsync; RemoveFile = Unlink;
// Rename = Rename; SyncDirectory = SyncDir; GetPathKind = Stat; ReadFile = Read; CreateDirectories =
// MkDir + SyncDir of the parent per missing folder; ListDirectory = ReadDir; RemoveDirectory = RmDir. Steps
// and calls are numbered from 1.
//
// Power loss. PowerLossAfterStep(n, mode) turns the machine off right after step n; every later step
// fails with EIO. Reboot() then builds what the disk holds after the crash:
//   - RollBackToLastSync: entries come back as of each folder's last SyncDirectory, data as of each
//     file's last fsync;
//   - KeepMetadataLoseData: every create, rename and delete survives (a journal may commit them early),
//     but data not yet fsynced is lost: a file created or truncated since its last fsync comes back empty
//     (the zero-length-file-after-rename failure).
//
// Faults. InjectFault() fails a chosen step, the first step of a chosen call, or steps of a kind and/or
// path, with a chosen errno. FillDiskAtCall()/SetQuota() model a full disk: a write beyond the quota
// stores what fits and fails with ENOSPC, as write(2) does. SetReadOnly() makes opening a file for writing
// fail with EACCES. A folder at a file's path (CreateDirectories) gives EISDIR on read, write and unlink.
//
// Paths are absolute; "//" and a trailing "/" are tolerated.

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform {

class SimulatedFileSystem final : public FileSystem {
public:
    enum class Op { Stat, Read, Open, Write, Fsync, Unlink, Rename, SyncDir, MkDir, ReadDir, RmDir };
    enum class CrashMode { RollBackToLastSync, KeepMetadataLoseData };

    struct Fault {
        std::optional<Op> op;        // only steps of this kind
        std::string pathContains;    // only steps whose path contains this (empty: any)
        std::optional<int64_t> step; // only this step number
        std::optional<int64_t> call; // only the first step of this call number
        int error = EIO;
        int times = 1; // how many matching steps fail; negative: all of them
    };

    struct TraceEntry {
        int64_t step;
        int64_t call;
        std::string callName; // "WriteFile", "CopyFile", ...
        Op op;
        std::string path; // for Rename: "from -> to"
    };

    SimulatedFileSystem() = default;

    FsStatus ReadFile(const std::string& path, std::string& text) override;
    FsStatus WriteFile(const std::string& path, std::string_view text) override;
    FsStatus CopyFile(const std::string& from, const std::string& to) override;
    FsStatus RemoveFile(const std::string& path) override;
    FsStatus Rename(const std::string& from, const std::string& to) override;
    FsStatus SyncDirectory(const std::string& path) override;
    FsStatus CreateDirectories(const std::string& path) override;
    PathKind GetPathKind(const std::string& path) override;
    FsStatus ListDirectory(const std::string& path, std::vector<std::string>& names) override;
    FsStatus RemoveDirectory(const std::string& path) override;

    int64_t StepCount() const { return m_Steps; }
    int64_t CallCount() const { return m_Calls; }
    const std::vector<TraceEntry>& Trace() const { return m_Trace; }

    // Power off right after step `step` (now, if that step is already done).
    void PowerLossAfterStep(int64_t step, CrashMode mode);
    void SimulatePowerLoss(CrashMode mode);
    bool IsPoweredOff() const { return m_PoweredOff; }
    // After a power loss: the post-crash disk of the chosen mode. Without one: a clean restart (all kept).
    void Reboot();

    void InjectFault(Fault fault);
    void FailStep(int64_t step, int error = EIO);
    void FailCall(int64_t call, int error = EIO);
    void ClearFaults();
    // Total bytes that the files may hold; nullopt = unlimited.
    void SetQuota(std::optional<size_t> bytes) { m_Quota = bytes; }
    // From the start of call `call` on, the disk has no byte free beyond what is used at that moment.
    void FillDiskAtCall(int64_t call) { m_FillDiskAtCall = call; }
    size_t UsedBytes() const;
    // Models code (or a disk cache) that never flushes: fsync and SyncDirectory do nothing.
    void SetFsyncIgnored(bool ignored) { m_FsyncIgnored = ignored; }

    // Test setup and inspection: no steps, no faults, no power checks.
    void SetReadOnly(const std::string& path, bool readOnly);
    // A file whose data and entry (and parent folders) are already durable.
    void PutDurableFile(const std::string& path, std::string_view text);
    // The current data of a file; nullopt when no file is at the path.
    std::optional<std::string> Contents(const std::string& path) const;
    // Names in a folder, sorted.
    std::vector<std::string> List(const std::string& directory) const;

private:
    struct Inode {
        std::string data;
        std::string durable;
        bool lostOnCrash = false; // created or truncated since its last fsync
        bool readOnly = false;
    };
    struct Entry {
        bool directory = false;
        int64_t inode = -1;
    };

    static std::string Normalize(std::string_view path);
    static const char* OpName(Op op);

    void BeginCall(const char* name);
    // Runs one primitive step: fails it when the machine is off or a fault matches, else applies `effect`.
    template <class Effect> FsStatus Step(Op op, const std::string& path, Effect&& effect);
    int MatchFault(Op op, const std::string& path);

    const Entry* Find(const std::string& path) const;
    bool IsFolder(const std::string& path) const;
    // 0, ENOENT (no parent) or ENOTDIR (parent is a file).
    int ParentError(const std::string& path) const;
    FsStatus OpenForWrite(const std::string& path, int64_t& inode);
    FsStatus Append(int64_t inode, std::string_view text, const std::string& path);
    void Sync(int64_t inode);
    FsStatus ReadData(const std::string& path, std::string& text) const;

    std::map<int64_t, Inode> m_Inodes;
    int64_t m_NextInode = 1;
    std::map<std::string, Entry> m_Entries; // current entries; "/" exists implicitly
    std::map<std::string, Entry> m_Durable; // entries as of the last SyncDirectory of their folder

    int64_t m_Steps = 0;
    int64_t m_Calls = 0;
    bool m_FirstStepOfCall = false;
    std::string m_CallName;
    std::vector<TraceEntry> m_Trace;

    bool m_PoweredOff = false;
    std::optional<int64_t> m_PowerLossStep;
    std::optional<CrashMode> m_CrashMode;

    std::vector<Fault> m_Faults;
    std::optional<size_t> m_Quota;
    std::optional<int64_t> m_FillDiskAtCall;
    bool m_FsyncIgnored = false;
};

} // namespace Talvorn::Platform
