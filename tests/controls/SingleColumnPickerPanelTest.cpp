/*
 * Tests a panel that slides in with one picker column, opens on a given value and hands the chosen
 * one to a callback when it closes. FiveMinutePanel supplies the rows and the conversions between
 * minutes and row index, so a value goes through one conversion on Show and back through the other
 * on closing. The tests close the panel by button, escape and return, and check that the callback
 * gets the value at once while the panel itself disappears later.
 */
#include "controls/picker/SingleColumnPickerPanel.h"

#include "engine/Ref.h"
#include "host/HostTestSupport.h"
#include "support/RuntimeDriver.h"
#include "ui/Button.h"
#include "ui/frame/CapturedBackground.h"
#include "ui/picker/HourOrMinutesItem.h"
#include "ui/picker/PickerView.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace Talvorn::Controls {
namespace {

// Minutes in steps of five: row i is minute 5 × i.
class FiveMinutePanel : public SingleColumnPickerPanel<int> {
protected:
    void Awake() override {
        SingleColumnPickerPanel<int>::Awake();
        Picker().SetItemFactory([](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
            return parent.AddChild<Ui::HourOrMinutesItem>("Item");
        });
        // Twelve rows cover minutes 0 to 55, which makes 11 the last index.
        Picker().SetItemCount(12);
    }
    // Integer division rounds down to a step: 37 would give row 7, which converts back to 35.
    int ConvertParamToItemIndex(int minutes) override { return minutes / 5; }
    int ConvertItemIndexToParam(int index) override { return index * 5; }
};

// Compiles and can be created because the base gives both conversions a body; the failure only
// appears when Show is called.
class UnfinishedPanel : public SingleColumnPickerPanel<int> {};

// Reads the rectangle from the current layout, so call it right before the input that uses it,
// after the panel has had time to slide in.
Engine::Vector2 CentreOf(const Engine::ScreenObject& object) {
    const auto& rect = object.Layout().screenRect;
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

TEST(SingleColumnPickerPanel, OpensOnTheValueAndClosesWithTheChosenOne) {
    Engine::Testing::HostedScreen screen;
    auto& panel = screen.root.AddChild<FiveMinutePanel>("Panel");
    std::optional<int> chosen;
    panel.Show(35, [&](int minutes) { chosen = minutes; });
    screen.host.Wait(0.5);
    EXPECT_EQ(panel.Picker().SelectedItemIndex(), 7);

    // One notch down on the wheel, then the bottom bar button.
    screen.host.Input().Scroll(CentreOf(panel.Picker()), {0, 1});
    screen.host.Frames(1);
    ASSERT_TRUE(Testing::TickUntil(screen.runtime, [&] { return !panel.Picker().IsMoving(); }));
    // Taken while the panel is alive: the plain reference must not be used once the panel is
    // destroyed, whereas the Ref then reads as null.
    auto ref = Engine::Ref<FiveMinutePanel>::From(&panel);
    screen.host.Tap(CentreOf(panel.BottomButton()));
    EXPECT_EQ(chosen, 40);
    screen.host.Wait(0.5);
    EXPECT_EQ(ref.Get(), nullptr) << "the panel is gone once it has slid away";
}

TEST(SingleColumnPickerPanel, EscapeClosesItOnceWithTheChosenValueOverABlurredCopy) {
    Engine::Testing::HostedScreen screen;
    auto& panel = screen.root.AddChild<FiveMinutePanel>("Panel");
    int ends = 0;
    std::optional<int> chosen;
    panel.Show(20, [&](int minutes) {
        ++ends;
        chosen = minutes;
    });
    ASSERT_NE(panel.GetCapturedBackground(), nullptr);
    // The blurred copy is a sibling placed directly before the panel, not a child of it, so it has
    // to be removed separately.
    EXPECT_EQ(panel.GetCapturedBackground()->SiblingIndex() + 1, panel.SiblingIndex());
    screen.host.Wait(0.5);

    auto ref = Engine::Ref<FiveMinutePanel>::From(&panel);
    EXPECT_TRUE(screen.host.Key("escape"));
    EXPECT_EQ(chosen, 20);
    // Escape has already started the closing, so neither this call nor the tap may run the
    // callback again; ends stays at 1.
    panel.Hide();
    screen.host.Tap(CentreOf(panel.BottomButton()));
    screen.host.Wait(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(screen.root.ChildCount(), 0u) << "the copy has faded out and gone too";
}

TEST(SingleColumnPickerPanel, ArrowAndPageKeysTurnTheWheelAndEnterChooses) {
    Engine::Testing::HostedScreen screen;
    auto& panel = screen.root.AddChild<FiveMinutePanel>("Panel");
    std::optional<int> chosen;
    panel.Show(20, [&](int minutes) { chosen = minutes; });
    screen.host.Wait(0.5);
    // From row 4 the keys lead to 5, 6, 5, then 10 by a page of five rows, and the last page is
    // cut from 15 to 11. The wait after each key gives the wheel time to settle.
    for (const char* key : {"down", "down", "up", "pagedown", "pagedown"}) {
        ASSERT_TRUE(screen.host.Key(key));
        screen.host.Wait(0.5);
    }
    EXPECT_EQ(panel.Picker().SelectedItemIndex(), 11) << "stops at the last row";
    ASSERT_TRUE(screen.host.Key("pageup"));
    screen.host.Wait(0.5);
    EXPECT_EQ(panel.Picker().SelectedItemIndex(), 6);
    // Page up went from 11 to 6, so return delivers 6 * 5 = 30, without waiting for the panel to
    // slide out.
    ASSERT_TRUE(screen.host.Key("return"));
    EXPECT_EQ(chosen, 30);
}

TEST(SingleColumnPickerPanel, APanelWithoutConversionsSaysSo) {
    Engine::Testing::HostedScreen screen;
    auto& panel = screen.root.AddChild<UnfinishedPanel>("Panel");
    EXPECT_THROW(panel.Show(3, [](int) {}), std::logic_error);
}

} // namespace
} // namespace Talvorn::Controls
