// The break time panel over a booted app: where the wheels start, what closing gives, the quick
// buttons, the minute step and typed times.

#include "app/ui/shift/BreakTimeSettingPanel.h"

#include "app/ui/editor/lists/ChoiceListTestSupport.h"
#include "data/ApplicationSetting.h"
#include "engine/Ref.h"
#include "engine/render/TextLabel.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/picker/PickerView.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ChoiceListTest {
namespace {

using Marrowgate::ShiftSetting::BreakTimeSettingPanel;

// Opens the break time panel on a booted screen, works it with taps, keys, scrolling and typed
// digits, and compares what it shows with what it hands back. OpenPanel shows the panel, finds it
// on the screen and gathers each reported string, so a test can check both the value and how often
// it came. The tests read Value() and Rows() while the panel is up, and look at the reported list
// once it has been closed. The five-minute setting they start from is shared application data, so
// a test that changes it has to put it back before relying on it.
struct OpenPanel {
    ListScreen& screen;
    std::vector<std::string> reported;
    Talvorn::Engine::Ref<BreakTimeSettingPanel> panel;

    // The callback holds this, so an OpenPanel has to stay where it was built, and outlive the
    // panel's report.
    OpenPanel(ListScreen& s, const std::string& breakTime) : screen(s) {
        BreakTimeSettingPanel::Show(breakTime,
                                    [this](std::string value) { reported.push_back(std::move(value)); });
        panel = Talvorn::Engine::Ref<BreakTimeSettingPanel>::From(screen.Find<BreakTimeSettingPanel>());
        screen.host.Wait(0.5);
    }
    BreakTimeSettingPanel& operator*() { return *panel.Get(); }
    // These are row indexes, not times: with five-minute steps a minute row of 9 means 45.
    std::pair<int, int> Rows() {
        return {panel.Get()->HourWheel().SelectedItemIndex(), panel.Get()->MinuteWheel().SelectedItemIndex()};
    }
    // A failed ASSERT in here leaves only this helper; the test that called it carries on.
    void Done() {
        ASSERT_TRUE(screen.TapName(Talvorn::Ui::BottomBarButton::kName));
        screen.Settle();
    }
};

TEST(BreakTimeSettingPanel, AValueTheFiveMinuteWheelCannotShowIsKeptWhenNothingMoves) {
    ListScreen screen;
    ASSERT_TRUE(Database::applicationSetting().minutesIntervalIs5());
    {
        // Row 1 of the minute wheel stands for 05, so 01:07 can only come back if the panel keeps
        // the text it was given until a wheel moves.
        OpenPanel panel(screen, "01:07");
        ASSERT_NE(panel.panel.Get(), nullptr);
        EXPECT_EQ((*panel).MinutesStep(), 5);
        EXPECT_EQ((*panel).MinuteWheel().ItemCount(), 12);
        EXPECT_EQ(panel.Rows(), std::make_pair(1, 1)) << "minute row 7 / 5 = 1";
        panel.Done();
        EXPECT_EQ(panel.reported, (std::vector<std::string>{"01:07"}));
        EXPECT_EQ(panel.panel.Get(), nullptr);
    }
    {
        // The hour may come without its leading zero. One press of down goes from minute row 1 to
        // row 2, and 2 * 5 gives 01:10.
        OpenPanel panel(screen, "1:07");
        ASSERT_TRUE(screen.host.Key("down"));
        screen.host.Wait(0.5);
        EXPECT_EQ((*panel).Value(), "01:10") << "moved: the wheel's value";
        EXPECT_TRUE(screen.host.Key("alt+left")) << "back, like Escape, not the hour wheel";
        EXPECT_EQ(panel.reported, (std::vector<std::string>{"01:10"}));
    }
}

TEST(BreakTimeSettingPanel, QuickButtonsAndTheMinuteStep) {
    ListScreen screen;
    OpenPanel panel(screen, "00:45");
    EXPECT_EQ(panel.Rows(), std::make_pair(0, 9));
    ASSERT_TRUE(screen.TapText(":30"));
    screen.host.Wait(0.5);
    EXPECT_EQ((*panel).Value(), "00:30");
    ASSERT_TRUE(screen.TapText(":00"));
    screen.host.Wait(0.5);
    EXPECT_EQ((*panel).Value(), "00:00");

    // One-minute steps for this panel only: the wheel is rebuilt and turns to 0.
    ASSERT_TRUE(screen.TapText(":30"));
    screen.host.Wait(0.5);
    // On the segment's own title: a script's tap-text lands in the middle of the whole control.
    const auto* oneMinute = (*panel).Find("Sheet/MinutesInterval/Title0");
    ASSERT_NE(oneMinute, nullptr);
    EXPECT_EQ(static_cast<const Talvorn::Engine::TextLabel*>(oneMinute)->Text(), "1 min");
    screen.host.Tap(screen.CentreOf(*oneMinute));
    screen.host.Wait(0.5);
    EXPECT_EQ((*panel).MinutesStep(), 1);
    EXPECT_EQ((*panel).MinuteWheel().ItemCount(), 60);
    // The wheel stood at 30 before the switch, so 00:00 shows that the rebuild does not carry the
    // minutes over.
    EXPECT_EQ((*panel).Value(), "00:00");
    ASSERT_TRUE(screen.TapText(":30"));
    screen.host.Wait(0.5);
    // With one-minute steps the row equals the minute, so :30 is row 30 instead of row 6.
    EXPECT_EQ(panel.Rows(), std::make_pair(0, 30));
    EXPECT_TRUE(Database::applicationSetting().minutesIntervalIs5()) << "the setting is left alone";

    // The mouse wheel turns the hours.
    screen.host.Input().Scroll(screen.CentreOf((*panel).HourWheel()), {0, 1});
    screen.host.Wait(0.5);
    // One notch took the hour from 0 to 1 and left the minutes at 30, hence 01:30.
    panel.Done();
    EXPECT_EQ(panel.reported, (std::vector<std::string>{"01:30"}));
}

TEST(BreakTimeSettingPanel, OneMinuteStepsFromTheSettingAndTypedTimes) {
    ListScreen screen;
    Database::applicationSetting().SetMinutesIntervalIs5(false);
    {
        OpenPanel panel(screen, "01:07");
        EXPECT_EQ((*panel).MinutesStep(), 1);
        EXPECT_EQ(panel.Rows(), std::make_pair(1, 7));
        panel.Done();
    }
    screen.Settle();
    // Back to five minutes first, so that the step of 1 expected below can only come from typing.
    Database::applicationSetting().SetMinutesIntervalIs5(true);
    // Without a separator the last two digits are minutes and the rest hours: 107 splits into 1
    // and 07, 45 into no hours and 45, and 999 into 9 and 99, which is cut to 59.
    const struct {
        std::vector<const char*> keys;
        const char* value;
    } cases[] = {
        {{"1", "0", "7"}, "01:07"},
        {{"4", "5"}, "00:45"}, // as on a microwave: the last two digits are the minutes
        {{"2", "period", "3", "0"}, "02:30"},
        {{"9", "9", "9"}, "09:59"}, // minutes beyond 59 are 59
    };
    for (const auto& c : cases) {
        OpenPanel panel(screen, "00:00");
        for (const char* key : c.keys) {
            ASSERT_TRUE(screen.host.Key(key)) << key;
        }
        screen.host.Wait(0.5);
        EXPECT_EQ((*panel).Value(), c.value);
        EXPECT_EQ((*panel).MinutesStep(), 1) << "a typed time is shown exactly";
        ASSERT_TRUE(screen.host.Key("return"));
        EXPECT_EQ(panel.reported, (std::vector<std::string>{c.value}));
        // Lets the closed panel go before the next round opens another one and looks it up by
        // type.
        screen.Settle();
    }
    // Enter straight after the digits, in the same frame: the typed time, not where the wheels are.
    for (const auto& c : cases) {
        OpenPanel panel(screen, "00:00");
        for (const char* key : c.keys) {
            ASSERT_TRUE(screen.host.Key(key)) << key;
        }
        // No Wait() before this key, unlike the loop above, so the wheels have had no time to turn
        // to the typed value.
        ASSERT_TRUE(screen.host.Key("return"));
        EXPECT_EQ(panel.reported, (std::vector<std::string>{c.value}));
        screen.Settle();
    }
}

} // namespace
} // namespace ChoiceListTest
