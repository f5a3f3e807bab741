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
        Copies<T> copies = ParseCopies<T>(file, ReadCopies(file));
        return ReportAndChoose(copies);
    }

    // LoadSaveFile in its three stages, for a caller that has several files parsed at the same time:
    // ReadCopies reads the copies (on the calling thread, through the current file system), ParseCopies
    // parses them (on any thread: it touches nothing but its arguments, and it may run on a worker of
    // the shared pool), and ReportAndChoose logs each copy's warnings in copy order and picks the copy (on
    // the calling thread again). The three in a row are LoadSaveFile, log included.
    using CopyTexts = std::array<SaveFileInspector::TextRead, 3>;
    template <class T> using Copies = std::array<SaveFileInspectionResult<T>, 3>;
    static CopyTexts ReadCopies(eSaveFile file) {
        const SaveFilePath paths(file);
        CopyTexts reads;
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            reads[i] = SaveFileInspector::ReadText(paths.Path(kKinds[i]));
        }
        return reads;
    }
    template <SaveRecord T> static Copies<T> ParseCopies(eSaveFile file, CopyTexts reads) {
        return ParseAll<T>(SaveFilePath(file), reads);
    }
    template <class T> static SaveFileInspectionResult<T> ReportAndChoose(Copies<T>& copies) {
        for (const auto& copy : copies) {
            SaveFileInspector::Report(copy);
        }
        return Choose(copies);
    }
    // The copy ReportAndChoose will pick, or nullptr when none is valid (then it answers the current
    // copy's inspection).
    template <class T> static SaveFileInspectionResult<T>* Chosen(Copies<T>& copies) {
        SaveFileInspectionResult<T>* chosen = nullptr;
        for (auto& copy : copies) {
            if (copy.isValid() && (chosen == nullptr || copy.revision > chosen->revision)) {
                chosen = &copy;
            }
        }
        return chosen;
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
        std::array<std::size_t, 3> large{};
        std::size_t largeCount = 0;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            if (reads[i].hasText && reads[i].text && reads[i].text->size() >= kParallelParseBytes) {
                large[largeCount++] = i;
            }
        }
        std::array<bool, 3> parsed{};
        auto parse = [&](std::size_t i) {
            copies[i] =
                SaveFileInspector::ParseText<T>(kKinds[i], paths.Path(kKinds[i]), std::move(reads[i]));
            parsed[i] = true;
        };
        // The large copies side by side. The calling thread takes part, so this is safe on a worker of the
        // shared pool too: it never waits for a task that has not started.
        Talvorn::Base::WorkerPool* pool = nullptr;
        if (largeCount >= 2) {
            try {
                pool = &Talvorn::Base::WorkerPool::Shared();
            } catch (const std::system_error&) {
                // No thread to be had: every copy is parsed below on the calling thread.
            }
        }
        if (pool != nullptr) {
            pool->ParallelFor(
                largeCount, [&](std::size_t n) { parse(large[n]); }, static_cast<unsigned>(largeCount));
        }
        for (std::size_t i = 0; i < reads.size(); ++i) {
            if (!parsed[i]) {
                parse(i);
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
        SaveFileInspectionResult<T>* chosen = Chosen(copies);
        return std::move(chosen != nullptr ? *chosen : copies[0]);
    }
};

} // namespace Marrowgate::SaveData
