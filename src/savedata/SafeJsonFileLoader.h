#pragma once

// Reads a save file from its three copies and picks the newest valid one: the current copy, the temporary
// copy (a write that stopped before its rename) and the backup copy (the previous version).

#include "base/WorkerPool.h"
#include "savedata/ISaveData.h"
#include "savedata/SaveFileInspectionResult.h"
#include "savedata/SaveFileInspector.h"
#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"

#include "json/Json.h"
#include <array>
#include <cstddef>
#include <future>
#include <optional>
#include <system_error>

namespace Marrowgate::SaveData {

class SafeJsonFileLoader {
public:
    // Copies at least this long are parsed side by side with the others, on the shared worker pool.
    static constexpr std::size_t kParallelParseBytes = 256 * 1024;

    // The inspection of the chosen copy: among the valid ones, the highest revision, ties going to the
    // earlier of current, temporary, backup. When none is valid, the current copy's inspection (so a
    // missing current copy reads as not found even when a damaged temporary or backup copy exists).
    //
    // Every copy is judged in full, so that a damaged copy is reported even when it would have lost. For a
    // large file that means mapping two big texts (current and backup) into records; the copies are read
    // first, then parsed at the same time, and their warnings are logged in copy order afterwards, so the
    // outcome and the log are those of inspecting the copies one after the other.
    template <SaveRecord T> static SaveFileInspectionResult<T> LoadSaveFile(eSaveFile file) {
        const SaveFilePath paths(file);
        std::array<SaveFileInspector::TextRead, 3> reads;
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            reads[i] = SaveFileInspector::ReadText(paths.Path(kKinds[i]));
        }
        std::array<SaveFileInspectionResult<T>, 3> copies = ParseAll<T>(paths, reads);
        for (const auto& copy : copies) {
            SaveFileInspector::Report(copy);
        }
        return Choose(copies);
    }

    // The same choice, inspecting one copy after the other on the calling thread.
    template <SaveRecord T> static SaveFileInspectionResult<T> LoadSaveFileSequentially(eSaveFile file) {
        const SaveFilePath paths(file);
        std::array<SaveFileInspectionResult<T>, 3> copies = {
            SaveFileInspector::Inspect<T>(eSaveFileExtension::Json, paths.JsonPath()),
            SaveFileInspector::Inspect<T>(eSaveFileExtension::Temp, paths.TempPath()),
            SaveFileInspector::Inspect<T>(eSaveFileExtension::Backup, paths.BackupPath()),
        };
        return Choose(copies);
    }

private:
    static constexpr std::array<eSaveFileExtension, 3> kKinds = {
        eSaveFileExtension::Json, eSaveFileExtension::Temp, eSaveFileExtension::Backup};

    template <SaveRecord T>
    static std::array<SaveFileInspectionResult<T>, 3>
    ParseAll(const SaveFilePath& paths, std::array<SaveFileInspector::TextRead, 3>& reads) {
        std::array<SaveFileInspectionResult<T>, 3> copies;
        std::array<bool, 3> large{};
        std::size_t largeCount = 0;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            large[i] = reads[i].hasText && reads[i].text && reads[i].text->size() >= kParallelParseBytes;
            largeCount += large[i] ? 1 : 0;
        }
        auto parse = [&](std::size_t i) {
            return SaveFileInspector::ParseText<T>(kKinds[i], paths.Path(kKinds[i]), std::move(reads[i]));
        };
        // The calling thread parses the first large copy itself; the other large ones go to workers.
        std::array<std::optional<std::future<SaveFileInspectionResult<T>>>, 3> workers;
        if (largeCount >= 2) {
            bool first = true;
            for (std::size_t i = 0; i < reads.size(); ++i) {
                if (!large[i]) {
                    continue;
                }
                if (first) {
                    first = false;
                    continue;
                }
                try {
                    workers[i] = Talvorn::Base::WorkerPool::Shared().Submit([&parse, i] { return parse(i); });
                } catch (const std::system_error&) {
                    // No thread to be had: this copy is parsed below on the calling thread.
                }
            }
        }
        // The background work reads `reads` and `paths`: it must have ended before they go, also when
        // parsing here throws.
        struct WaitForWorkers {
            decltype(workers)& pending;
            ~WaitForWorkers() {
                for (auto& worker : pending) {
                    if (worker && worker->valid()) {
                        worker->wait();
                    }
                }
            }
        } waitForWorkers{workers};
        for (std::size_t i = 0; i < reads.size(); ++i) {
            if (!workers[i]) {
                copies[i] = parse(i);
            }
        }
        for (std::size_t i = 0; i < reads.size(); ++i) {
            if (workers[i]) {
                copies[i] = workers[i]->get();
            }
        }
        return copies;
    }

    // Revisions are only compared, never subtracted or offset, so any value a file holds (negative ones
    // too) orders as written. A tie keeps the copy met first, in the order current, temporary, backup. That
    // is what keeps the newest text once revisions stop at the largest value (see NextRevision): a finished
    // save has its text in the current copy, and one that stopped between moving the current copy to the
    // backup and its last rename has it in the temporary copy, which then outranks the backup. Only a save
    // cut off before it moved the current copy loses to it on a tie, which leaves the record as it was
    // before that unfinished save.
    template <class T>
    static SaveFileInspectionResult<T> Choose(std::array<SaveFileInspectionResult<T>, 3>& copies) {
        SaveFileInspectionResult<T>* chosen = nullptr;
        for (auto& copy : copies) {
            if (copy.isValid() && (chosen == nullptr || copy.revision > chosen->revision)) {
                chosen = &copy;
            }
        }
        return std::move(chosen != nullptr ? *chosen : copies[0]);
    }
};

} // namespace Marrowgate::SaveData
