/*
 * Reads one copy into a chain of flags and later turns such flags into at most one log warning.
 * ReadText stops at the first obstacle, so later flags keep their false defaults, and ReportFlags
 * tests them in the same order, so the earliest failure is the one reported.
 */
#include "savedata/SaveFileInspector.h"

#include "base/Log.h"
#include "platform/Environment.h"

#include <fmt/format.h>

namespace Marrowgate::SaveData {

namespace Log = Talvorn::Base::Log;

SaveFileInspector::TextRead SaveFileInspector::ReadText(const std::string& path) {
    TextRead read;
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    if (!files.Exists(path)) {
        return read;
    }
    read.exists = true;
    std::string text;
    // On failure text stays unset and only the message is kept; exists without canRead tells an
    // unreadable file from a missing one.
    if (Talvorn::Platform::FsStatus status = files.ReadFile(path, text); !status) {
        read.error = status.Message();
        return read;
    }
    read.canRead = true;
    // Must come before the move, which leaves text unspecified.
    read.hasText = !text.empty();
    read.text = std::move(text);
    return read;
}

void SaveFileInspector::ReportFlags(eSaveFileExtension kind, const std::string& path, bool exists,
                                    bool canRead, bool hasText, const std::optional<std::string>& error,
                                    bool hasData) {
    if (!exists) {
        return;
    }
    if (!canRead) {
        Log::Warning(fmt::format(
            "[SaveFileInspector.Inspect] ファイルの読み込みに失敗しました。\nkind: {0}\npath: {1}\n{2}",
            ToString(kind), path, error.value_or("")));
        return;
    }
    if (!hasText) {
        Log::Warning(fmt::format("[SaveFileInspector.Inspect] ファイルが空です。\nkind: {0}\npath: {1}",
                                 ToString(kind), path));
        return;
    }
    // Read errors have returned above, so this one comes from parsing.
    if (error) {
        Log::Warning(fmt::format(
            "[SaveFileInspector.Inspect] JSONのデシリアライズに失敗しました。\nkind: {0}\npath: {1}\n{2}",
            ToString(kind), path, *error));
        return;
    }
    if (!hasData) {
        Log::Warning(fmt::format(
            "[SaveFileInspector.Inspect] JSONのデシリアライズ結果がnullでした。\nkind: {0}\npath: {1}",
            ToString(kind), path));
    }
}

} // namespace Marrowgate::SaveData
