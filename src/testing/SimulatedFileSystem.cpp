/*
 * Keeps a disk in memory as two layers: the current names and contents, and the ones that would
 * survive a power loss. File operations start with BeginCall and do their work in numbered Steps,
 * where faults and power loss strike. Contents become durable through Sync, and names through
 * SyncDirectory or CreateDirectories, so a new file needs both. After a power loss, steps fail
 * until Reboot rebuilds the current layer from what survived. Setup and inspection helpers such as
 * PutDurableFile, Contents and List bypass the steps, so they neither count nor fail.
 */
#include "testing/SimulatedFileSystem.h"

#include <fmt/format.h>
#include <set>

namespace Talvorn::Platform {

// Makes one key per path: rooted, without doubled or trailing slashes. "a//b/" becomes "/a/b" and
// an empty path becomes "/"; "." and ".." are kept as ordinary names.
std::string SimulatedFileSystem::Normalize(std::string_view path) {
    std::string out = "/";
    for (char c : path) {
        if (c == '/' && out.back() == '/') {
            continue;
        }
        out += c;
    }
    if (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

// Names the system call for error messages. Flushing a file and flushing a folder both read
// "fsync", though the trace keeps them apart by Op.
const char* SimulatedFileSystem::OpName(Op op) {
    switch (op) {
    case Op::Stat:
        return "stat";
    case Op::Read:
        return "read";
    case Op::Open:
        return "open";
    case Op::Write:
        return "write";
    case Op::Fsync:
    case Op::SyncDir:
        return "fsync";
    case Op::Unlink:
        return "unlink";
    case Op::Rename:
        return "rename";
    case Op::MkDir:
        return "mkdir";
    case Op::ReadDir:
        return "opendir";
    case Op::RmDir:
        return "rmdir";
    }
    return "?";
}

void SimulatedFileSystem::BeginCall(const char* name) {
    ++m_Calls;
    m_CallName = name;
    m_FirstStepOfCall = true;
    // Freezes the quota at the current use, so nothing more fits. Rewriting a file still gains the
    // bytes that its truncation frees: a 10-byte file can take 10 new bytes, not 12.
    if (m_FillDiskAtCall && *m_FillDiskAtCall == m_Calls) {
        m_Quota = UsedBytes();
    }
}

// Single gate for the operations' work: counts and traces the step, then either fails it or runs
// `effect`. A failed step never runs its effect, so earlier steps of the same call keep theirs; a
// fault on the write of WriteFile leaves the file already truncated.
template <class Effect> FsStatus SimulatedFileSystem::Step(Op op, const std::string& path, Effect&& effect) {
    ++m_Steps;
    m_Trace.push_back(TraceEntry{m_Steps, m_Calls, m_CallName, op, path});
    FsStatus status;
    // Tested before the faults, so steps taken while the power is off do not use up a fault's
    // `times`.
    if (m_PoweredOff) {
        status = FsStatus::Error(EIO, fmt::format("{} '{}': the machine is off", OpName(op), path));
    } else if (const int error = MatchFault(op, path); error != 0) {
        // Same wording as the real disk's messages, which quote both paths of a rename.
        std::string quoted = path;
        // "/a -> /b" becomes "/a' -> '/b"; the message adds the outer quotes.
        if (const auto arrow = quoted.find(" -> "); op == Op::Rename && arrow != std::string::npos) {
            quoted.replace(arrow, 4, "' -> '");
        }
        status = FsStatus::FromErrno(error, OpName(op), quoted);
    } else {
        status = effect();
    }
    m_FirstStepOfCall = false;
    // Tested after the effect, so the chosen step still completes. With power loss after step 12,
    // a write as step 12 succeeds and the fsync as step 13 gets EIO.
    if (m_PowerLossStep && m_Steps >= *m_PowerLossStep) {
        m_PoweredOff = true;
    }
    return status;
}

// The first fault in injection order whose set conditions all hold wins; an unset condition
// matches anything. A fault bound to a call strikes only at that call's first step, such as the
// open of WriteFile.
int SimulatedFileSystem::MatchFault(Op op, const std::string& path) {
    for (auto it = m_Faults.begin(); it != m_Faults.end(); ++it) {
        Fault& fault = *it;
        if ((fault.op && *fault.op != op) ||
            (!fault.pathContains.empty() && path.find(fault.pathContains) == std::string::npos) ||
            (fault.step && *fault.step != m_Steps) ||
            (fault.call && (*fault.call != m_Calls || !m_FirstStepOfCall))) {
            continue;
        }
        // Copied out because the erase below destroys the fault.
        const int error = fault.error;
        // With times 2 the fault strikes twice and is then dropped; with 0 it stays until
        // ClearFaults.
        if (fault.times > 0 && --fault.times == 0) {
            m_Faults.erase(it);
        }
        return error;
    }
    return 0;
}

const SimulatedFileSystem::Entry* SimulatedFileSystem::Find(const std::string& path) const {
    auto it = m_Entries.find(path);
    return it != m_Entries.end() ? &it->second : nullptr;
}

// The root has no entry of its own, so it is answered here.
bool SimulatedFileSystem::IsFolder(const std::string& path) const {
    if (path == "/") {
        return true;
    }
    const Entry* entry = Find(path);
    return entry != nullptr && entry->directory;
}

// Tells a parent that is a file (ENOTDIR) from one that is absent (ENOENT).
int SimulatedFileSystem::ParentError(const std::string& path) const {
    const std::string parent = ParentDirectory(path);
    if (IsFolder(parent)) {
        return 0;
    }
    return Find(parent) != nullptr ? ENOTDIR : ENOENT;
}

// Reads the current contents, including writes that were not synced yet, as a running system would
// see them.
FsStatus SimulatedFileSystem::ReadData(const std::string& path, std::string& text) const {
    const Entry* entry = Find(path);
    if (entry == nullptr) {
        return FsStatus::FromErrno(ENOENT, "open", path);
    }
    if (entry->directory) {
        return FsStatus::FromErrno(EISDIR, "read", path);
    }
    text = m_Inodes.at(entry->inode).data;
    return FsStatus::Ok();
}

// Opens with truncation, creating the file if needed. Only the current layer changes here: the
// durable contents stay until Sync, which is what a rollback brings back.
FsStatus SimulatedFileSystem::OpenForWrite(const std::string& path, int64_t& inode) {
    if (const Entry* entry = Find(path)) {
        if (entry->directory) {
            return FsStatus::FromErrno(EISDIR, "open", path);
        }
        Inode& file = m_Inodes.at(entry->inode);
        if (file.readOnly) {
            return FsStatus::FromErrno(EACCES, "open", path);
        }
        file.data.clear();
        // Until the next Sync, a crash in the other mode may leave this file empty.
        file.lostOnCrash = true;
        inode = entry->inode;
        return FsStatus::Ok();
    }
    if (const int error = ParentError(path); error != 0) {
        return FsStatus::FromErrno(error, "open", path);
    }
    // A new name goes into m_Entries only; without a folder sync, a rollback loses the file even
    // if its contents were synced.
    inode = m_NextInode++;
    m_Inodes[inode] = Inode{{}, {}, true, false};
    m_Entries[path] = Entry{false, inode};
    return FsStatus::Ok();
}

FsStatus SimulatedFileSystem::Append(int64_t inode, std::string_view text, const std::string& path) {
    std::string& data = m_Inodes.at(inode).data;
    if (m_Quota) {
        const size_t used = UsedBytes();
        // With a quota of 100 and 95 bytes used, 5 are free, so an 8-byte text stores 5 bytes and
        // fails with ENOSPC. The test also covers use already above the quota, where the
        // subtraction would wrap.
        const size_t free = *m_Quota > used ? *m_Quota - used : 0;
        if (text.size() > free) {
            data.append(text.substr(0, free)); // write(2) stores what fits, the next write fails
            return FsStatus::FromErrno(ENOSPC, "write", path);
        }
    }
    data.append(text);
    return FsStatus::Ok();
}

void SimulatedFileSystem::Sync(int64_t inode) {
    // Callers still report success, as with a disk that acknowledges a flush without doing it.
    if (m_FsyncIgnored) {
        return;
    }
    Inode& file = m_Inodes.at(inode);
    file.durable = file.data;
    file.lostOnCrash = false;
}

FsStatus SimulatedFileSystem::ReadFile(const std::string& path, std::string& text) {
    BeginCall("ReadFile");
    text.clear();
    const std::string p = Normalize(path);
    return Step(Op::Read, p, [&] { return ReadData(p, text); });
}

// Takes three steps: open, write, fsync. A failure returns at once without undoing anything, so
// the file may be left empty, partly written or not yet durable.
FsStatus SimulatedFileSystem::WriteFile(const std::string& path, std::string_view text) {
    BeginCall("WriteFile");
    const std::string p = Normalize(path);
    int64_t inode = -1;
    if (FsStatus s = Step(Op::Open, p, [&] { return OpenForWrite(p, inode); }); !s) {
        return s;
    }
    if (FsStatus s = Step(Op::Write, p, [&] { return Append(inode, text, p); }); !s) {
        return s;
    }
    return Step(Op::Fsync, p, [&] {
        Sync(inode);
        return FsStatus::Ok();
    });
}

FsStatus SimulatedFileSystem::CopyFile(const std::string& from, const std::string& to) {
    BeginCall("CopyFile");
    const std::string source = Normalize(from);
    const std::string target = Normalize(to);
    std::string text;
    // The source is read before the target is opened, so a missing source leaves the target
    // untouched.
    if (FsStatus s = Step(Op::Read, source, [&] { return ReadData(source, text); }); !s) {
        return s;
    }
    int64_t inode = -1;
    if (FsStatus s = Step(Op::Open, target, [&] { return OpenForWrite(target, inode); }); !s) {
        return s;
    }
    if (FsStatus s = Step(Op::Write, target, [&] { return Append(inode, text, target); }); !s) {
        return s;
    }
    return Step(Op::Fsync, target, [&] {
        Sync(inode);
        return FsStatus::Ok();
    });
}

// Drops only the name. The inode stays, since the durable layer may still name it, and a rollback
// before the folder is synced brings the file back.
FsStatus SimulatedFileSystem::RemoveFile(const std::string& path) {
    BeginCall("RemoveFile");
    const std::string p = Normalize(path);
    return Step(Op::Unlink, p, [&] {
        const Entry* entry = Find(p);
        if (entry == nullptr) {
            return FsStatus::FromErrno(ENOENT, "unlink", p);
        }
        if (entry->directory) {
            return FsStatus::FromErrno(EISDIR, "unlink", p);
        }
        m_Entries.erase(p);
        return FsStatus::Ok();
    });
}

FsStatus SimulatedFileSystem::Rename(const std::string& from, const std::string& to) {
    BeginCall("Rename");
    const std::string source = Normalize(from);
    const std::string target = Normalize(to);
    // The step's path holds both names, so a fault's pathContains can match the source or the
    // target.
    return Step(Op::Rename, source + " -> " + target, [&] {
        const std::string both = fmt::format("{}' -> '{}", source, target);
        const Entry* entry = Find(source);
        if (entry == nullptr) {
            return FsStatus::FromErrno(ENOENT, "rename", both);
        }
        if (entry->directory) {
            return FsStatus::Error(ENOTSUP,
                                   fmt::format("rename '{}': moving folders is not simulated", both));
        }
        if (const int error = ParentError(target); error != 0) {
            return FsStatus::FromErrno(error, "rename", both);
        }
        // An existing file at the target is replaced, even a read-only one, because only names
        // change; a folder is refused.
        if (IsFolder(target)) {
            return FsStatus::FromErrno(EISDIR, "rename", both);
        }
        // Renaming a file to itself must do nothing, as the erase would otherwise remove its only
        // name.
        if (source != target) {
            // `entry` stays valid across this insertion because map nodes do not move. The
            // replaced file's inode is kept for a possible rollback.
            m_Entries[target] = *entry;
            m_Entries.erase(source);
        }
        return FsStatus::Ok();
    });
}

// Makes the names directly inside the folder durable, not the contents of the files and not deeper
// levels.
FsStatus SimulatedFileSystem::SyncDirectory(const std::string& path) {
    BeginCall("SyncDirectory");
    const std::string p = Normalize(path);
    return Step(Op::SyncDir, p, [&] {
        if (!IsFolder(p)) {
            return FsStatus::FromErrno(Find(p) != nullptr ? ENOTDIR : ENOENT, "open", p);
        }
        if (m_FsyncIgnored) {
            return FsStatus::Ok();
        }
        // Old durable names go first, so that removals and renames out of the folder become
        // durable as well as additions.
        std::erase_if(m_Durable, [&](const auto& item) { return ParentDirectory(item.first) == p; });
        for (const auto& [name, entry] : m_Entries) {
            if (ParentDirectory(name) == p) {
                m_Durable[name] = entry;
            }
        }
        return FsStatus::Ok();
    });
}

FsStatus SimulatedFileSystem::CreateDirectories(const std::string& path) {
    BeginCall("CreateDirectories");
    const std::string p = Normalize(path);
    size_t end = 0;
    while (end != std::string::npos) {
        // Walks the prefixes from the top: "/a/b" gives "/a", then "/a/b" once no slash is left.
        // Each missing level costs two steps, and existing folders cost none.
        end = p.find('/', end + 1);
        const std::string prefix = p.substr(0, end);
        if (prefix == "/" || IsFolder(prefix)) {
            continue;
        }
        FsStatus s = Step(Op::MkDir, prefix, [&] {
            if (Find(prefix) != nullptr) {
                return FsStatus::FromErrno(ENOTDIR, "mkdir", prefix);
            }
            if (const int error = ParentError(prefix); error != 0) {
                return FsStatus::FromErrno(error, "mkdir", prefix);
            }
            m_Entries[prefix] = Entry{true, -1};
            return FsStatus::Ok();
        });
        if (!s) {
            return s;
        }
        // Like the real disk: a new folder is flushed into its parent before going deeper.
        const std::string parent = ParentDirectory(prefix);
        s = Step(Op::SyncDir, parent, [&] {
            if (!m_FsyncIgnored) {
                // Only the new folder's name becomes durable; unsynced siblings in the same parent
                // stay at risk, unlike after SyncDirectory.
                m_Durable[prefix] = Entry{true, -1};
            }
            return FsStatus::Ok();
        });
        if (!s) {
            return s;
        }
    }
    return FsStatus::Ok();
}

PathKind SimulatedFileSystem::GetPathKind(const std::string& path) {
    BeginCall("GetPathKind");
    const std::string p = Normalize(path);
    // Stays Unknown when the step fails, so a fault or a power loss is not mistaken for an absent
    // path.
    PathKind kind = PathKind::Unknown;
    Step(Op::Stat, p, [&] {
        if (IsFolder(p)) {
            kind = PathKind::Directory;
        } else {
            kind = Find(p) != nullptr ? PathKind::File : PathKind::None;
        }
        return FsStatus::Ok();
    });
    return kind;
}

FsStatus SimulatedFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    BeginCall("ListDirectory");
    const std::string p = Normalize(path);
    // Cleared before the step, so a failure does not leave old names with the caller.
    names.clear();
    return Step(Op::ReadDir, p, [&] {
        if (!IsFolder(p)) {
            return FsStatus::FromErrno(Find(p) != nullptr ? ENOTDIR : ENOENT, "opendir", p);
        }
        names = List(p);
        return FsStatus::Ok();
    });
}

FsStatus SimulatedFileSystem::RemoveDirectory(const std::string& path) {
    BeginCall("RemoveDirectory");
    const std::string p = Normalize(path);
    return Step(Op::RmDir, p, [&] {
        const Entry* entry = Find(p);
        if (entry == nullptr) {
            // The root has no entry but exists, hence EBUSY and not ENOENT.
            return FsStatus::FromErrno(p == "/" ? EBUSY : ENOENT, "rmdir", p);
        }
        if (!entry->directory) {
            return FsStatus::FromErrno(ENOTDIR, "rmdir", p);
        }
        if (!List(p).empty()) {
            return FsStatus::FromErrno(ENOTEMPTY, "rmdir", p);
        }
        m_Entries.erase(p);
        return FsStatus::Ok();
    });
}

// Arms a power loss by absolute step number; if that step has already passed, the power goes off
// at once. The mode is kept for Reboot.
void SimulatedFileSystem::PowerLossAfterStep(int64_t step, CrashMode mode) {
    m_CrashMode = mode;
    m_PowerLossStep = step;
    if (m_Steps >= step) {
        m_PoweredOff = true;
    }
}

void SimulatedFileSystem::SimulatePowerLoss(CrashMode mode) {
    PowerLossAfterStep(m_Steps, mode);
}

// Settles what survived and turns the power back on. Any armed power loss is dropped, while
// faults, the quota and read-only flags stay.
void SimulatedFileSystem::Reboot() {
    if (!m_PoweredOff) {
        m_CrashMode.reset(); // clean restart: the kernel flushes everything on the way down
    }
    if (!m_CrashMode) {
        m_Durable = m_Entries;
        for (auto& [id, inode] : m_Inodes) {
            inode.durable = inode.data;
        }
    } else if (*m_CrashMode == CrashMode::RollBackToLastSync) {
        // A folder that did not survive takes its entries with it; parents sort before their children.
        std::map<std::string, Entry> kept;
        // For durable "/a/b/f" without a durable "/a/b", the file is dropped even though its own
        // name was synced.
        for (const auto& [name, entry] : m_Durable) {
            const std::string parent = ParentDirectory(name);
            if (parent == "/" || (kept.count(parent) != 0 && kept[parent].directory)) {
                kept[name] = entry;
            }
        }
        m_Entries = kept;
        m_Durable = kept;
        for (auto& [id, inode] : m_Inodes) {
            inode.data = inode.durable;
        }
    } else {
        // Here the latest names survive even if no folder was synced, but the contents do not
        // follow them.
        m_Durable = m_Entries;
        for (auto& [id, inode] : m_Inodes) {
            // Opened for writing and not synced since: with durable "old" and current "new", a
            // rollback gives "old", whereas this mode gives an empty file.
            if (inode.lostOnCrash) {
                inode.durable.clear();
            }
            inode.data = inode.durable;
        }
    }
    // What is left now counts as being on disk, so a later crash must not empty it.
    for (auto& [id, inode] : m_Inodes) {
        inode.lostOnCrash = false;
    }
    // Files that no entry names any more are gone for good.
    std::set<int64_t> referenced;
    // Folders add their inode -1, which matches no file.
    for (const auto& [name, entry] : m_Entries) {
        referenced.insert(entry.inode);
    }
    std::erase_if(m_Inodes, [&](const auto& item) { return referenced.count(item.first) == 0; });
    m_PoweredOff = false;
    m_PowerLossStep.reset();
    m_CrashMode.reset();
}

// Appended last, so faults injected earlier are matched first.
void SimulatedFileSystem::InjectFault(Fault fault) {
    m_Faults.push_back(std::move(fault));
}

// The number is absolute, counted over all steps so far, not from this call on.
void SimulatedFileSystem::FailStep(int64_t step, int error) {
    Fault fault;
    fault.step = step;
    fault.error = error;
    InjectFault(std::move(fault));
}

void SimulatedFileSystem::FailCall(int64_t call, int error) {
    Fault fault;
    fault.call = call;
    fault.error = error;
    InjectFault(std::move(fault));
}

// Lifts the disk-full settings too, but not read-only flags, ignored flushes or an armed power
// loss.
void SimulatedFileSystem::ClearFaults() {
    m_Faults.clear();
    m_Quota.reset();
    m_FillDiskAtCall.reset();
}

// Counts what current names reach, so removed files free their space at once.
size_t SimulatedFileSystem::UsedBytes() const {
    std::set<int64_t> counted;
    size_t used = 0;
    for (const auto& [name, entry] : m_Entries) {
        // Two names can share an inode after a rollback of a move between folders of which only
        // the target was synced; its bytes count once.
        if (!entry.directory && counted.insert(entry.inode).second) {
            used += m_Inodes.at(entry.inode).data.size();
        }
    }
    return used;
}

// The flag sits on the inode and so follows the file through a rename. Missing paths and folders
// are ignored.
void SimulatedFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    const Entry* entry = Find(Normalize(path));
    if (entry != nullptr && !entry->directory) {
        m_Inodes.at(entry->inode).readOnly = readOnly;
    }
}

// Puts a file on both layers, with its parent folders, as if it had long been there. No step is
// counted, and the quota and read-only flag do not hold it back.
void SimulatedFileSystem::PutDurableFile(const std::string& path, std::string_view text) {
    const std::string p = Normalize(path);
    for (std::string parent = ParentDirectory(p); parent != "/"; parent = ParentDirectory(parent)) {
        m_Entries[parent] = Entry{true, -1};
        m_Durable[parent] = Entry{true, -1};
    }
    int64_t inode;
    // Keeps the inode of an existing file, so the file is overwritten rather than replaced by a
    // new one.
    if (const Entry* entry = Find(p); entry != nullptr && !entry->directory) {
        inode = entry->inode;
    } else {
        inode = m_NextInode++;
    }
    // Resets the file's flags too, so an earlier read-only setting is gone.
    m_Inodes[inode] = Inode{std::string(text), std::string(text), false, false};
    m_Entries[p] = Entry{false, inode};
    m_Durable[p] = Entry{false, inode};
}

// Gives the current contents, not the durable ones, and works while the power is off; to see what
// survived, call Reboot first.
std::optional<std::string> SimulatedFileSystem::Contents(const std::string& path) const {
    const Entry* entry = Find(Normalize(path));
    if (entry == nullptr || entry->directory) {
        return std::nullopt;
    }
    return m_Inodes.at(entry->inode).data;
}

// Names direct children only, in the map's path order, so listings are repeatable.
std::vector<std::string> SimulatedFileSystem::List(const std::string& directory) const {
    const std::string p = Normalize(directory);
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_Entries) {
        if (ParentDirectory(name) == p) {
            // Cuts off the folder and its slash: "/a/b" in "/a" starts at 3 and gives "b", while
            // in the root only one character goes.
            names.push_back(name.substr(p == "/" ? 1 : p.size() + 1));
        }
    }
    return names;
}

} // namespace Talvorn::Platform
