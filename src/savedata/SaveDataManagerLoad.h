#pragma once

// The load operation of the save scheduler: SaveDataManager exposes it as its static `Load<T>(file)`
// (`template <SaveRecord T> static auto Load(eSaveFile f) { return SaveDataManagerLoad::Load<T>(f); }`, or
// by moving this function into the class). Kept apart so that the store can load before the scheduler
// exists and so that loading stays independent of scheduling.

#include "savedata/ISaveData.h"
#include "savedata/SafeJsonFileLoader.h"
#include "savedata/SaveDataLoadResult.h"
#include "savedata/eSaveFile.h"

#include <fmt/format.h>

namespace Marrowgate::SaveData {

class SaveDataManagerLoad {
public:
    // Success with the newest valid record; NotFound "<name> is not found." when there is no current copy
    // and no other valid copy; otherwise Failed "<name> load failed. path=<path>" with ", exception=<error>"
    // when an error was met. Never throws.
    template <SaveRecord T> static SaveDataLoadResult<T> Load(eSaveFile file) {
        SaveFileInspectionResult<T> chosen = SafeJsonFileLoader::LoadSaveFile<T>(file);
        const std::string_view name = ToString(file);
        if (chosen.isValid()) {
            return SaveDataLoadResult<T>::Success(std::move(*chosen.data));
        }
        if (chosen.isNotFound()) {
            return SaveDataLoadResult<T>::NotFound(fmt::format("{0} is not found.", name));
        }
        if (chosen.exception) {
            return SaveDataLoadResult<T>::Failed(fmt::format("{0} load failed. path={1}, exception={2}", name,
                                                             chosen.path, *chosen.exception));
        }
        return SaveDataLoadResult<T>::Failed(fmt::format("{0} load failed. path={1}", name, chosen.path));
    }
};

} // namespace Marrowgate::SaveData
