// The fixed-pay row of an editor: dark when an amount is set, grey when not, and a tap by its title.

#include "app/ui/paysetting/SalaryAmountItem.h"

#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace Marrowgate::PaySetting {
namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

// Puts one fixed-pay row on a bare headless screen and checks its colours, its inset, its click
// and its disabled look. Setup is called twice on the same row, first unset and then set, so the
// second call has to replace both text and colour. A frame runs after each Setup before the label
// is read.
TEST(SalaryAmountItem, ShowsItsTitleDarkWhenSetGreyWhenNotAndRaisesOnClick) {
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    auto& root = runtime.AddRoot<Engine::ScreenObject>("Screen");
    root.Layout().Stretch();
    auto& item = Talvorn::Ui::Build(root).Add<SalaryAmountItem>("SalaryAmountItem",
                                                                {0, 600, 1080, SalaryAmountItem::Height()});
    int clicks = 0;
    item.onClick = [&] { ++clicks; };

    item.Setup("Calculated automatically", false);
    host.Frames(1);
    EXPECT_EQ(item.Label()->GetColor(), Theme::SalaryAmountItemInactive);
    item.Setup("Fixed pay: $1,500.00", true);
    host.Frames(1);
    EXPECT_EQ(item.Label()->GetColor(), Theme::SalaryAmountItemActive);
    EXPECT_EQ(item.Label()->Layout().screenRect.x, Theme::PanelMargin) << "inset like the rows around it";

    // Made after the second Setup, because the tap is aimed at the new text.
    const Engine::NodeQuery query(runtime, host.CanvasSize());
    // The target is found by the label's text, yet the click has to arrive at the row's own
    // onClick.
    const auto targets = query.Targets(query.WithText("Fixed pay: $1,500.00"));
    ASSERT_EQ(targets.size(), 1u);
    host.Tap(targets.front().point);
    host.Frames(1);
    EXPECT_EQ(clicks, 1);

    item.SetEnabled(false);
    EXPECT_LT(item.Label()->GetColor().a, 1.0f) << "a disabled row fades";
}

} // namespace
} // namespace Marrowgate::PaySetting
