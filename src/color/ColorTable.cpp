/*
 * Reads the colour table from its JSON asset and answers lookups by id or name. Load calls
 * LoadFromFile, which hands the file's text to LoadFromText; a failure is logged where it is found
 * and travels up as nullopt until Load turns it into an empty table. Lookups scan from the front,
 * so the first of duplicate entries wins.
 */
#include "color/ColorTable.h"

#include "base/Log.h"
#include "color/ColorConstant.h"
#include "platform/AssetsDirectory.h"

#include <fmt/format.h>
#include <fstream>
#include <random>
#include <sstream>

namespace Marrowgate::Data {

namespace Log = Talvorn::Base::Log;

ColorTable ColorTable::Load() {
    const std::filesystem::path path = Talvorn::Platform::AssetPath(AssetFileName);
    std::optional<ColorTable> table = LoadFromFile(path);
    return table ? std::move(*table) : ColorTable();
}

std::optional<ColorTable> ColorTable::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(fmt::format("[ColorTable.Load] cannot open {}", path.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        Log::Error(fmt::format("[ColorTable.Load] cannot read {}", path.string()));
        return std::nullopt;
    }
    return LoadFromText(text.str());
}

std::optional<ColorTable> ColorTable::LoadFromText(std::string_view text) {
    try {
        std::optional<ColorTable> table = Marrowgate::Json::Deserialize<ColorTable>(text);
        // JSON that parses but holds no colours also counts as a failure, so a table returned from
        // here has at least one entry.
        if (!table || table->m_ColorDatas.empty()) {
            Log::Error("[ColorTable.Load] the colour table is empty");
            return std::nullopt;
        }
        return table;
    } catch (const Marrowgate::Json::JsonError& error) {
        Log::Error(fmt::format("[ColorTable.Load] {}", error.what()));
        return std::nullopt;
    }
}

// The result points into m_ColorDatas, so it must not be kept beyond the life of this table or a
// change to its list.
const ColorData* ColorTable::GetColorData(int id) const {
    for (const ColorData& data : m_ColorDatas) {
        if (data.id == id) {
            return &data;
        }
    }
    return nullptr;
}

Color ColorTable::GetColor(int id) const {
    const ColorData* data = GetColorData(id);
    return data != nullptr ? data->color : Color::PureGreen();
}

int ColorTable::GetColorIDFromName(std::string_view name) const {
    for (const ColorData& data : m_ColorDatas) {
        if (data.name == name) {
            return data.id;
        }
    }
    return ColorConstant::COLOR_ID_NULL;
}

Color ColorTable::GetRandomColor() const {
    if (m_ColorDatas.empty()) {
        return Color::PureGreen();
    }
    // One generator per thread, seeded on that thread's first call, so concurrent calls share no
    // generator state.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, hence size() - 1, which would wrap around for an empty list
    // without the check above.
    std::uniform_int_distribution<std::size_t> pick(0, m_ColorDatas.size() - 1);
    return m_ColorDatas[pick(generator)].color;
}

std::string ColorTable::GetName(int id) const {
    const ColorData* data = GetColorData(id);
    return data != nullptr ? data->name : std::string();
}

} // namespace Marrowgate::Data
