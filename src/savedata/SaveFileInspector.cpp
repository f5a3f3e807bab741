#include "savedata/SaveFileInspector.h"

#include "engine/Log.h"
#include "platform/Environment.h"

#include <fmt/format.h>

namespace Marrowgate::SaveData {

namespace Log = Talvorn::Engine::Log;

SaveFileInspector::TextRead SaveFileInspector::ReadText(eSaveFileExtension kind, const std::string& path) {
    TextRead read;
    Talvorn::platform::FileSystem& files = Talvorn::platform::Files();
    if (!files.Exists(path)) {
        return read;
    }
    read.exists = true;
    std::string text;
    if (Talvorn::platform::FsStatus status = files.ReadFile(path, text); !status) {
        read.error = status.Message();
        Log::Warning(fmt::format(
            "[SaveFileInspector.Inspect] ファイルの読み込みに失敗しました。\nkind: {0}\npath: {1}\n{2}",
            ToString(kind), path, status.Message()));
        return read;
    }
    read.canRead = true;
    if (text.empty()) {
        read.text = std::move(text);
        Log::Warning(fmt::format("[SaveFileInspector.Inspect] ファイルが空です。\nkind: {0}\npath: {1}",
                                 ToString(kind), path));
        return read;
    }
    read.hasText = true;
    read.text = std::move(text);
    return read;
}

void SaveFileInspector::WarnDeserializeFailed(eSaveFileExtension kind, const std::string& path,
                                              const std::string& error) {
    Log::Warning(fmt::format(
        "[SaveFileInspector.Inspect] JSONのデシリアライズに失敗しました。\nkind: {0}\npath: {1}\n{2}",
        ToString(kind), path, error));
}

void SaveFileInspector::WarnDeserializedNull(eSaveFileExtension kind, const std::string& path) {
    Log::Warning(fmt::format(
        "[SaveFileInspector.Inspect] JSONのデシリアライズ結果がnullでした。\nkind: {0}\npath: {1}",
        ToString(kind), path));
}

} // namespace Marrowgate::SaveData
