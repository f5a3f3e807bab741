/*
 * Names the outcomes of a load, keeping absence apart from failure.
 */
#pragma once

namespace Marrowgate::SaveData {

enum class SaveDataLoadStatus {
    Success = 0,
    NotFound = 1,
    Failed = 2,
};

} // namespace Marrowgate::SaveData
