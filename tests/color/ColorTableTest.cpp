/*
 * Checks the colour table read from the JSON asset and the fixed set of system colours. The asset
 * tests load the real file and look at its contents: consecutive ids, unique names, and colours
 * far enough apart to tell from each other. The rest pin the fallbacks: an unknown id, an empty
 * table or an out-of-range weekday gives pure green instead of an error. Some tests redirect the
 * assets directory, which is shared by the whole process, so they put it back before they end.
 */
#include "color/ColorTable.h"

#include "base/Log.h"
#include "color/ColorConstant.h"
#include "color/SystemColors.h"
#include "platform/AssetsDirectory.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Marrowgate::Data;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;

namespace {

// A failed load is recorded as a test failure but still returns an empty table, so callers check
// the size before they index into it.
ColorTable LoadAsset() {
    const auto table =
        ColorTable::LoadFromFile(std::filesystem::path(TALVORN_ASSETS_DIR) / "ColorTable.json");
    EXPECT_TRUE(table.has_value());
    return table.value_or(ColorTable());
}

// WCAG relative luminance.
double Luminance(const Color& c) {
    // Undoes the sRGB gamma: a short linear stretch near black, a power curve above it. Alpha
    // plays no part.
    const auto channel = [](float v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

} // namespace

TEST(ColorTable, AssetHoldsTheTwentyThreeNamedColours) {
    const ColorTable table = LoadAsset();
    ASSERT_EQ(table.colorDatas().size(), 23u);
    std::set<std::string> names;
    for (int i = 0; i < ColorConstant::ColorCount; ++i) {
        const ColorData* data = table.GetColorData(ColorConstant::FirstColorID + i);
        ASSERT_NE(data, nullptr) << i;
        EXPECT_FALSE(data->name.empty());
        // A repeated name would collapse in the set and leave fewer than 23.
        names.insert(data->name);
        EXPECT_EQ(data->color.a, 1.0f);
    }
    EXPECT_EQ(names.size(), 23u);
    EXPECT_EQ(table.GetName(ColorConstant::DefaultEventColorID), ColorConstant::DefaultEventColorName);
}

TEST(ColorTable, ColoursAreDistinctAndReadableUnderDarkText) {
    const ColorTable table = LoadAsset();
    const auto& colors = table.colorDatas();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a colour with itself.
        for (std::size_t j = i + 1; j < colors.size(); ++j) {
            const Color& a = colors[i].color;
            const Color& b = colors[j].color;
            const double distance =
                std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
            // Distance in RGB with channels from 0 to 1: two colours that differ in one channel
            // only must be more than 30 steps of 255 apart there (0.12 * 255 = 30.6).
            EXPECT_GT(distance, 0.12) << colors[i].name << " vs " << colors[j].name;
        }
        // Every colour keeps at least 3:1 contrast against white or against near-black text.
        const double l = Luminance(colors[i].color);
        // The contrast ratio is (lighter + 0.05) / (darker + 0.05), and white has luminance 1,
        // hence 1.05.
        const double againstWhite = 1.05 / (l + 0.05);
        const double againstBlack = (l + 0.05) / (0.0152 + 0.05);
        EXPECT_GE(std::max(againstWhite, againstBlack), 3.0) << colors[i].name;
    }
}

TEST(ColorTable, LookupsAndFallbacks) {
    const ColorTable table = LoadAsset();
    EXPECT_TRUE(table.IsValidColorID(10022));
    // The ids run from 10000 to 10022, so this is the first one past the end.
    EXPECT_FALSE(table.IsValidColorID(10023));
    EXPECT_FALSE(table.IsValidColorID(ColorConstant::COLOR_ID_NULL));
    EXPECT_EQ(table.GetColor(12345), Color::PureGreen());
    EXPECT_EQ(table.GetColor(ColorConstant::COLOR_ID_NULL), Color::PureGreen());
    EXPECT_EQ(table.GetColorIDFromName("LightBlue"), 10000);
    EXPECT_EQ(table.GetColorIDFromName("Teal"), table.colorDatas()[3].id);
    EXPECT_EQ(table.GetColorIDFromName("NoSuchColour"), ColorConstant::COLOR_ID_NULL);
    EXPECT_EQ(table.GetColorIDFromName(""), ColorConstant::COLOR_ID_NULL);
    // An unknown id gives an empty name, not an error.
    EXPECT_EQ(table.GetName(1), "");

    // With even draws, the chance that 2000 of them miss a given colour is (22/23)^2000, below
    // 1e-38, so the test does not fail by bad luck. Matching draws by colour value works because
    // the colours are distinct.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const Color random = table.GetRandomColor();
        for (const ColorData& data : table.colorDatas()) {
            if (data.color == random) {
                seen.insert(data.id);
            }
        }
    }
    EXPECT_EQ(seen.size(), 23u);
    EXPECT_EQ(ColorTable().GetRandomColor(), Color::PureGreen());
}

TEST(ColorTable, TheAppFindsItsAssets) {
    Talvorn::Platform::SetAssetsDirectory(TALVORN_ASSETS_DIR);
    EXPECT_EQ(ColorTable::Load().colorDatas().size(), 23u);
    // An empty path drops the override and brings back the normal lookup, which the next check
    // relies on.
    Talvorn::Platform::SetAssetsDirectory({});
    // From inside the build tree, the lookup walks up to the source assets.
    EXPECT_TRUE(std::filesystem::exists(Talvorn::Platform::AssetPath("ColorTable.json")));
}

TEST(ColorTable, BrokenAssetsAreLoggedAndGiveAnEmptyTable) {
    // Must exist before the loads, since it is what collects their messages.
    ScopedLogCapture capture;
    EXPECT_FALSE(ColorTable::LoadFromFile("/nonexistent/ColorTable.json").has_value());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "[ColorTable.Load] cannot open /nonexistent/ColorTable.json"));
    EXPECT_FALSE(ColorTable::LoadFromText("{\"m_ColorDatas\": [").has_value());
    EXPECT_FALSE(ColorTable::LoadFromText("{}").has_value());
    // One error for each failed load: the file that cannot be opened, the JSON cut off in its
    // array, and the object without a colour list.
    EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 3u);

    Talvorn::Platform::SetAssetsDirectory("/nonexistent");
    // Load returns a plain table where LoadFromFile returns an optional, so here a failure shows
    // only as an empty table and in the log.
    const ColorTable empty = ColorTable::Load();
    // Restored before the checks, so later tests find the real assets whatever these checks give.
    Talvorn::Platform::SetAssetsDirectory({});
    EXPECT_TRUE(empty.colorDatas().empty());
    EXPECT_EQ(empty.GetColor(10000), Color::PureGreen());
}

TEST(SystemColors, WeekdayTextColours) {
    const SystemColors colors;
    ASSERT_EQ(colors.colors().size(), 8u);
    const Color red = colors.GetColor(ColorName::RED);
    // Weekday 0 is red by itself; the second argument turns the other days red too and wins over
    // the blue of day 6.
    EXPECT_EQ(colors.GetColor(0, false), red);
    EXPECT_EQ(colors.GetColor(3, true), red);
    EXPECT_EQ(colors.GetColor(6, true), red);
    EXPECT_EQ(colors.GetColor(6, false), colors.GetColor(ColorName::BLUE));
    for (int weekday = 1; weekday <= 5; ++weekday) {
        EXPECT_EQ(colors.GetColor(weekday, false), colors.GetColor(ColorName::BLACK));
    }
    EXPECT_EQ(colors.GetColor(7, false), Color::PureGreen());
    // The range is checked ahead of the flag: -1 with true gives the green fallback, not red.
    EXPECT_EQ(colors.GetColor(-1, true), Color::PureGreen());
    // The eight colours are numbered 0 to 7, so 8 is the first value outside.
    EXPECT_EQ(colors.GetColor(static_cast<ColorName>(8)), Color::PureGreen());
    // The three status bar colours tell the modes apart.
    EXPECT_NE(colors.GetColor(ColorName::CALENDAR), colors.GetColor(ColorName::INPUT_SHIFT));
    EXPECT_NE(colors.GetColor(ColorName::CALENDAR), colors.GetColor(ColorName::CALCURATE_SALARY));
}

TEST(SystemColors, NamesTheDesignColours) {
    const SystemColors colors;
    // Turns 8-bit channels into the 0 to 1 range at full opacity, for example 0xFF to 1.0 and 0x0E
    // to about 0.055.
    auto rgb = [](int r, int g, int b) {
        return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                     static_cast<float>(b) / 255.0f, 1.0f};
    };
    const std::vector<std::pair<ColorName, Color>> cases = {
        {ColorName::BLACK, rgb(0x1C, 0x1C, 0x1E)},       {ColorName::BLUE, rgb(0x25, 0x63, 0xEB)},
        {ColorName::RED, rgb(0xE0, 0x39, 0x3E)},         {ColorName::GREY, rgb(0x8E, 0x8E, 0x93)},
        {ColorName::PINK, rgb(0xF0, 0x46, 0x7D)},        {ColorName::CALENDAR, rgb(0xFF, 0xFF, 0xFF)},
        {ColorName::INPUT_SHIFT, rgb(0x0E, 0x9F, 0x8E)}, {ColorName::CALCURATE_SALARY, rgb(0xF2, 0xA9, 0x00)},
    };
    // The number in the message identifies the failing entry, as the enum has no printed name
    // here.
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(colors.GetColor(name), expected) << static_cast<int>(name);
    }
}
