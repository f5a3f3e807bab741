/*
 * Carries the outcome of a load as one value. The constructor is private, so results start from
 * the three factories, which keep the fields in step: Success fills the record and leaves the
 * message empty, the other two do the reverse.
 */
#pragma once

// What the store receives for one save file: the record, or why there is none.

#include "savedata/SaveDataLoadStatus.h"

#include <optional>
#include <string>

namespace Marrowgate::SaveData {

template <class T> class SaveDataLoadResult {
public:
    static SaveDataLoadResult Success(T data) {
        return SaveDataLoadResult(SaveDataLoadStatus::Success, std::move(data), {});
    }
    static SaveDataLoadResult NotFound(std::string message) {
        return SaveDataLoadResult(SaveDataLoadStatus::NotFound, std::nullopt, std::move(message));
    }
    static SaveDataLoadResult Failed(std::string message) {
        return SaveDataLoadResult(SaveDataLoadStatus::Failed, std::nullopt, std::move(message));
    }

    SaveDataLoadStatus status;
    // Check isSuccess() before dereferencing. Moving the record out leaves the optional engaged,
    // so status still reads Success.
    std::optional<T> data;
    std::string errorMessage;

    bool isSuccess() const { return status == SaveDataLoadStatus::Success; }
    bool isNotFound() const { return status == SaveDataLoadStatus::NotFound; }
    bool isFailed() const { return status == SaveDataLoadStatus::Failed; }

private:
    SaveDataLoadResult(SaveDataLoadStatus s, std::optional<T> d, std::string message)
        : status(s), data(std::move(d)), errorMessage(std::move(message)) {}
};

} // namespace Marrowgate::SaveData
