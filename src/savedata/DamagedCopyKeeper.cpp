/*
 * Copies damaged save files aside under time-stamped names and later finds those copies again by
 * name prefix to delete them. Keep handles the current and backup copies independently, so a
 * failure on one is recorded and the other is still tried. The ".damaged-" part of the name is the
 * link between the two operations: change it in Keep and TryDeleteAllKeptCopies no longer finds
 * the copies.
 */
#include "savedata/DamagedCopyKeeper.h"

#include "base/Log.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "savedata/SaveFilePath.h"

#include <algorithm>
#include <cerrno>
#include <fmt/format.h>

namespace Marrowgate::SaveData {

namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::PathKind;

namespace {

// Enough for any number of damaged starts within one second.
constexpr int kMaxSuffix = 1000;

} // namespace

std::string DamagedCopyKeeper::TimeStamp() {
    const Talvorn::Platform::DateTime now = Talvorn::Platform::Clock::Current()->NowUtc();
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second());
}

DamagedCopyKeeper::Outcome DamagedCopyKeeper::Keep(eSaveFile file) {
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    const SaveFilePath paths(file);
    // Taken once, so both copies of one save file carry the same stamp.
    const std::string stamp = TimeStamp();
    Outcome outcome;
    for (const std::string& copy : {paths.JsonPath(), paths.BackupPath()}) {
        // A folder in the copy's place holds no bytes of the user's to keep.
        if (files.GetPathKind(copy) != PathKind::File) {
            continue;
        }
        // Recorded before the copy is attempted, so damaged can be longer than kept when a copy
        // fails.
        outcome.damaged.push_back(copy);
        std::string target;
        for (int n = 1; n <= kMaxSuffix; ++n) {
            std::string name = n == 1 ? fmt::format("{}.damaged-{}", copy, stamp)
                                      : fmt::format("{}.damaged-{}-{}", copy, stamp, n);
            // Anything already at that path, a folder included, makes the name taken. The first
            // try has no number and the second ends in "-2".
            if (files.GetPathKind(name) == PathKind::None) {
                target = std::move(name);
                break;
            }
        }
        if (target.empty()) {
            outcome.errors.push_back(fmt::format("no free name for a copy of {}", copy));
            continue;
        }
        if (Talvorn::Platform::FsStatus status = files.CopyFile(copy, target); !status) {
            outcome.errors.push_back(fmt::format("cannot copy {} to {}: {}", copy, target, status.Message()));
            // A partial copy is worthless and would only take the name.
            files.RemoveFile(target);
            continue;
        }
        outcome.kept.push_back(std::move(target));
    }
    for (const std::string& error : outcome.errors) {
        Log::Error(fmt::format("[DamagedCopyKeeper.Keep] {}", error));
    }
    return outcome;
}

bool DamagedCopyKeeper::TryDeleteAllKeptCopies(std::string& error) {
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    const std::string folder = Talvorn::Platform::DataDirectory();
    std::vector<std::string> names;
    if (Talvorn::Platform::FsStatus status = files.ListDirectory(folder, names); !status) {
        // Without a data folder there are no kept copies, so this counts as success.
        if (status.Code() == ENOENT) {
            error.clear();
            return true;
        }
        error = status.Message();
        return false;
    }
    // The prefixes of the kept copies: "<copy file name>.damaged-".
    std::vector<std::string> prefixes;
    for (eSaveFile file : kAllSaveFiles) {
        const SaveFilePath paths(file);
        for (const std::string& copy : {paths.JsonPath(), paths.BackupPath()}) {
            // The directory listing is matched by bare file name, so the folder part is cut off.
            // For a path without a slash, npos + 1 wraps to 0 and the whole text is used.
            prefixes.push_back(copy.substr(copy.find_last_of('/') + 1) + ".damaged-");
        }
    }
    for (const std::string& name : names) {
        const bool kept = std::any_of(prefixes.begin(), prefixes.end(), [&name](const std::string& prefix) {
            return name.starts_with(prefix);
        });
        if (!kept) {
            continue;
        }
        const Talvorn::Platform::FsStatus status = files.RemoveFile(folder + "/" + name);
        // A file that vanished after the listing is already in the wanted state, so ENOENT does
        // not stop the loop.
        if (!status && status.Code() != ENOENT) {
            error = status.Message();
            return false;
        }
    }
    error.clear();
    return true;
}

} // namespace Marrowgate::SaveData
