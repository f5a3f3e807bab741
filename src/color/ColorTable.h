#pragma once

// The colours that events, shifts and day backgrounds can take (ids 10000 to 10022), each with a built-in
// name. A read-only asset, "ColorTable.json" in the assets directory: {"m_ColorDatas": [{"id", "color":
// {"r", "g", "b", "a"}, "name"}, ...]}.

#include "color/ColorData.h"

#include "json/Json.h"
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Marrowgate::Data {

class ColorTable {
public:
    static constexpr std::string_view AssetFileName = "ColorTable.json";

    ColorTable() = default;
    explicit ColorTable(std::vector<ColorData> colors) : m_ColorDatas(std::move(colors)) {}

    // The table from the assets directory. A missing or unreadable asset is logged as an error and gives an
    // empty table (every colour then draws pure green, so the fault shows).
    static ColorTable Load();
    // nullopt, with an error logged, when the file cannot be read or is not a colour table.
    static std::optional<ColorTable> LoadFromFile(const std::filesystem::path& path);
    static std::optional<ColorTable> LoadFromText(std::string_view text);

    const ColorData* GetColorData(int id) const;
    // Pure green for an id that is not in the table.
    Color GetColor(int id) const;
    bool IsValidColorID(int id) const { return GetColorData(id) != nullptr; }
    // The first id with that name, else COLOR_ID_NULL (converts colour names of older save files).
    int GetColorIDFromName(std::string_view name) const;
    // Uniformly chosen; pure green for an empty table.
    Color GetRandomColor() const;
    // The built-in name of a colour, empty for an unknown id.
    std::string GetName(int id) const;

    const std::vector<ColorData>& colorDatas() const { return m_ColorDatas; }

    MG_JSON_FIELDS(ColorTable, m_ColorDatas)

private:
    std::vector<ColorData> m_ColorDatas;
};

} // namespace Marrowgate::Data
