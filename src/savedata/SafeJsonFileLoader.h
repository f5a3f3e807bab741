#pragma once

// Reads a save file from its three copies and picks the newest valid one: the current copy, the temporary
// copy (a write that stopped before its rename) and the backup copy (the previous version).

#include "savedata/ISaveData.h"
#include "savedata/SaveFileInspectionResult.h"
#include "savedata/SaveFileInspector.h"
#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"

namespace Marrowgate::SaveData {

class SafeJsonFileLoader {
public:
    // The inspection of the chosen copy: among the valid ones, the highest revision, ties going to the
    // earlier of current, temporary, backup. When none is valid, the current copy's inspection (so a
    // missing current copy reads as not found even when a damaged temporary or backup copy exists).
    template <SaveRecord T> static SaveFileInspectionResult<T> LoadSaveFile(eSaveFile file) {
        const SaveFilePath paths(file);
        SaveFileInspectionResult<T> copies[] = {
            SaveFileInspector::Inspect<T>(eSaveFileExtension::Json, paths.JsonPath()),
            SaveFileInspector::Inspect<T>(eSaveFileExtension::Temp, paths.TempPath()),
            SaveFileInspector::Inspect<T>(eSaveFileExtension::Backup, paths.BackupPath()),
        };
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
