// The design reaches the screen through the theme: colours from the one table the data layer shares,
// and the engine's widgets neutral until the theme is applied.

#include "ui/Theme.h"

#include "color/SystemColors.h"
#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "render/RenderTestSupport.h"
#include "ui/ColorConversion.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Engine::Color;
using Marrowgate::Data::ColorName;

TEST(ColorConversion, CarriesEveryChannelBothWays) {
    // Four different values, so that two swapped channels would fail the comparison.
    const Marrowgate::Data::Color data{0.1f, 0.25f, 0.5f, 0.75f};
    const Color engine = ToEngineColor(data);
    EXPECT_EQ(engine, (Color{0.1f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(ToDataColor(engine), data);
    EXPECT_EQ(ToEngineColor(Marrowgate::Data::Color::PureGreen()), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ToDataColor(Color::Clear()), (Marrowgate::Data::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(Theme, SystemColoursAreTheDataLayersColours) {
    const Marrowgate::Data::SystemColors data;
    // The literal values pin the design, and the second check in the loop compares the theme with
    // the data table through the conversion. A colour changed in the table alone still fails the
    // first check.
    const std::vector<std::pair<ColorName, std::uint32_t>> cases = {
        {ColorName::BLACK, 0x1C1C1E},       {ColorName::BLUE, 0x2563EB},
        {ColorName::RED, 0xE0393E},         {ColorName::GREY, 0x8E8E93},
        {ColorName::PINK, 0xF0467D},        {ColorName::CALENDAR, 0xFFFFFF},
        {ColorName::INPUT_SHIFT, 0x0E9F8E}, {ColorName::CALCURATE_SALARY, 0xF2A900},
    };
    for (const auto& [name, rgb] : cases) {
        EXPECT_EQ(Theme::SystemColor(name), Color::Hex(rgb)) << static_cast<int>(name);
        EXPECT_EQ(Theme::SystemColor(name), ToEngineColor(data.GetColor(name))) << static_cast<int>(name);
    }
    // Value 8 is none of the eight names above, since none of them maps to green. It answers with
    // opaque pure green instead of failing.
    EXPECT_EQ(Theme::SystemColor(static_cast<ColorName>(8)), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Theme::TextPrimary, Theme::SystemColor(ColorName::BLACK));
}

TEST(Theme, EngineWidgetsAreNeutralUntilThemed) {
    Engine::Testing::DrawnScreen screen;
    auto build = Engine::Build(screen.root);
    auto& label = build.Add<Engine::TextLabel>("Label", {0, 0, 400, 100});
    auto& field = build.Add<Engine::InputField>("Field", {0, 100, 400, 100});
    EXPECT_EQ(label.GetColor(), Color::Black());
    // Five field colours against four theme colours make twenty comparisons, so a theme colour
    // used as a widget's default is caught whichever of these properties it slips into.
    for (const Color& color : {field.GetColor(), field.TextColor(), field.PlaceholderColor(),
                               field.SelectionColor(), field.CaretColor()}) {
        EXPECT_NE(color, Theme::TextPrimary);
        EXPECT_NE(color, Theme::GroupedBackground);
        EXPECT_NE(color, Theme::TextPlaceholder);
        EXPECT_NE(color, Theme::Caret);
    }

    // Applying a text style sets colour, size and weight together, and the getters show it without
    // a frame.
    Theme::Apply(label, TextStyle::DialogTitle);
    EXPECT_EQ(label.GetColor(), Theme::TextPrimary);
    EXPECT_EQ(label.FontSize(), 50.0f);
    EXPECT_TRUE(label.Bold());
    Theme::Apply(field);
    // Literals and not theme constants, so that a changed constant shows up here. Text has the
    // same value as the BLACK entry above, the caret the same as BLUE, and the selection is that
    // blue at a quarter of full alpha.
    EXPECT_EQ(field.GetColor(), Color::Hex(0xF2F2F7));
    EXPECT_EQ(field.TextColor(), Color::Hex(0x1C1C1E));
    EXPECT_EQ(field.PlaceholderColor(), Color::Hex(0xA1A1A6));
    EXPECT_EQ(field.CaretColor(), Color::Hex(0x2563EB));
    EXPECT_EQ(field.SelectionColor(), Color::Hex(0x2563EB, 0.25f));
}

} // namespace
} // namespace Talvorn::Ui
