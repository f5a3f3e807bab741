/*
 * Gives the gallery's controls their texts when no text source answers yet. Install tests the
 * current source with one key, then reads and parses the English table, copies it into a map and
 * sets a source over that map as the override. If the table can't be read, it logs a warning and
 * leaves the current source in place.
 */
#include "app/ui/gallery/GalleryTexts.h"

#include "base/Log.h"
#include "localization/LocalizeManager.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace Talvorn::App::Gallery {

namespace {

using Marrowgate::Localization::LocalizeManager;

class TableTextSource final : public Platform::ITextSource {
public:
    explicit TableTextSource(std::unordered_map<std::string, std::string> strings)
        : m_Strings(std::move(strings)) {}

    std::string GetLocalizedString(std::string_view key) const override {
        const auto found = m_Strings.find(std::string(key));
        // An unknown key gives NullText, the same value Install takes as the sign that no texts
        // are loaded.
        return found != m_Strings.end() ? found->second : std::string(LocalizeManager::NullText);
    }
    // The gallery shows no localised dates; the controls it shows format their own.
    std::string GetDateString(int, int, int, std::string_view) const override {
        return std::string(LocalizeManager::NullText);
    }
    std::string GetLocalizedDayOfWeekString(int, bool) const override {
        return std::string(LocalizeManager::NullText);
    }
    std::string GetLocalizedMonthSymbol(int) const override { return std::string(LocalizeManager::NullText); }

private:
    std::unordered_map<std::string, std::string> m_Strings;
};

} // namespace

void GalleryTexts::Install(const std::string& assetsDirectory) {
    // One key stands for the whole table: a source that has a text for "OK" is kept.
    if (Platform::TextSource::GetLocalizedString("OK") != LocalizeManager::NullText) {
        return; // the app's own texts are there
    }
    const std::string path = fmt::format("{}/{}/en.json", assetsDirectory, LocalizeManager::TableFolder);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream json;
    json << file.rdbuf();
    // Reading through rdbuf leaves the state of `file` alone, so this still tells whether the file
    // could be opened. An empty file gets past it and is left to ParseTable.
    const auto table = file ? LocalizeManager::ParseTable(json.str()) : std::nullopt;
    if (!table) {
        Base::Log::Warning(fmt::format("Gallery: cannot read the texts of {}", path));
        return;
    }
    std::unordered_map<std::string, std::string> strings;
    for (const auto& pair : table->m_Datas) {
        // emplace keeps the first value when a key occurs twice.
        strings.emplace(pair.key, pair.value);
    }
    // The override sits in a member, not a local, so that it outlasts this call.
    m_Override.emplace(std::make_shared<TableTextSource>(std::move(strings)));
}

} // namespace Talvorn::App::Gallery
