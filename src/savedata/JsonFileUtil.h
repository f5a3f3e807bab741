#pragma once

// A plain JSON file in the data directory for one record type, named after the type:
// <data directory>/<T::TypeName>.json, written indented. For files outside the four save files (the
// reminder table "NotificationDataTable.json"), which have no temporary or backup copy to fall back on.
//
//     struct NotificationDataTable { static constexpr const char* TypeName = "NotificationDataTable"; ... };
//     bool loadDefault = false;
//     NotificationDataTable table = JsonFileUtil<NotificationDataTable>::LoadData(loadDefault);
//
// Nothing here throws. A file that exists but cannot be read or parsed is logged as an error; LoadData
// then hands out a default record (with the flag set, as for a missing file), while TryLoadData tells the
// two cases apart. A storage failure while saving is reported to DiskFullHook, which shows "DISK_FULL".

#include "base/Log.h"
#include "platform/Environment.h"
#include "savedata/PlainJsonFile.h"
#include "savedata/SaveDataLoadResult.h"

#include "json/Json.h"
#include <concepts>
#include <exception>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <string_view>

namespace Marrowgate::SaveData {

template <class T>
concept NamedJsonRecord = std::default_initializable<T> && requires {
    { T::TypeName } -> std::convertible_to<std::string_view>;
};

template <NamedJsonRecord T> class JsonFileUtil {
public:
    static std::string FilePath() {
        return Talvorn::Platform::DataDirectory() + "/" + std::string(std::string_view(T::TypeName)) +
               ".json";
    }

    // The file's text; std::nullopt when it does not exist (or cannot be read: logged).
    static std::optional<std::string> LoadJsonFile() {
        std::optional<std::string> text;
        if (Talvorn::Platform::FsStatus status = PlainJsonFile::Read(FilePath(), text); !status) {
            Talvorn::Base::Log::Error(
                fmt::format("[JsonFileUtil.LoadJsonFile] ファイルの読み込みに失敗しました。\npath: {0}\n{1}",
                            FilePath(), status.Message()));
        }
        return text;
    }

    // Success with the record; NotFound when there is no file; Failed when it cannot be read or parsed (or
    // the text is the literal null).
    static SaveDataLoadResult<T> TryLoadData() {
        const std::string path = FilePath();
        std::optional<std::string> text;
        if (Talvorn::Platform::FsStatus status = PlainJsonFile::Read(path, text); !status) {
            return SaveDataLoadResult<T>::Failed(
                fmt::format("{0} load failed. path={1}, exception={2}", T::TypeName, path, status.Message()));
        }
        if (!text) {
            return SaveDataLoadResult<T>::NotFound(fmt::format("{0} is not found.", T::TypeName));
        }
        try {
            if (std::optional<T> data = Json::Deserialize<T>(*text)) {
                return SaveDataLoadResult<T>::Success(std::move(*data));
            }
            return SaveDataLoadResult<T>::Failed(fmt::format("{0} load failed. path={1}", T::TypeName, path));
        } catch (const std::exception& error) {
            return SaveDataLoadResult<T>::Failed(
                fmt::format("{0} load failed. path={1}, exception={2}", T::TypeName, path, error.what()));
        }
    }

    // The record from the file; a default record with `load_default` set when there is none (or it is
    // unusable, which is logged as an error).
    static T LoadData(bool& load_default) {
        SaveDataLoadResult<T> result = TryLoadData();
        load_default = !result.isSuccess();
        if (result.isFailed()) {
            Talvorn::Base::Log::Error(
                fmt::format("[JsonFileUtil.LoadData] ファイルを読み込めないため既定値を使います。\n{0}",
                            result.errorMessage));
        }
        return result.isSuccess() ? std::move(*result.data) : T{};
    }

    // Writes the record, indented, over the file.
    static Talvorn::Platform::FsStatus SaveData(const T& record) {
        return PlainJsonFile::Write(FilePath(), Json::Serialize(record, Json::Style::Indented));
    }
};

} // namespace Marrowgate::SaveData
