// The time picker: the "H:mm" it opens on, what it reports after the wheels moved or did not, typed
// times, and the keys that close it.

#include "app/ui/editor/period/TimePickerPanel.h"

#include "app/ui/editor/EditorPanelTestSupport.h"
#include "app/ui/editor/period/TimeWheels.h"
#include "app/ui/editor/period/TypedTime.h"
#include "ui/picker/PickerView.h"

namespace EditorPanelTest {
namespace {

using Marrowgate::EventEditor::TimePickerPanel;
using Marrowgate::EventEditor::TypedTime;

// Opens the time picker on a given text and keeps the text it reports. The result is the reported
// string exactly as it arrives, so tests can tell "7:5" from "07:05".
struct TimeScreen : EditorScreen {
    explicit TimeScreen(const std::string& text, const std::string& locale = "en-US") : EditorScreen(locale) {
        panel = TimePickerPanel::Show(
            text,
            [this](std::string time) {
                result = std::move(time);
                ++ends;
            },
            "Night premium from");
        host.Wait(0.5);
    }
    TimePickerPanel* panel = nullptr;
    std::optional<std::string> result;
    int ends = 0;
};

// The minutes wheel has one row for every five minutes and opens on the row at or below the given
// time: 07 gives row 1 and 30 gives row 6. The time itself is not rounded, so 22:07 comes back as
// 22:07. A part that is no number counts as 0, and a text with three parts becomes 00:00.
TEST(TimePickerPanel, OpensOnTheTextAndReportsItUnchangedWhenTheWheelsDidNotMove) {
    struct Case {
        const char* text;
        int hourRow, minutesRow;
        const char* reported;
    };
    for (const Case& c :
         {Case{"22:07", 22, 1, "22:07"}, Case{"7:30", 7, 6, "07:30"}, Case{"x:15", 0, 3, "00:15"},
          Case{"9:ab", 9, 0, "09:00"}, Case{"1:2:3", 0, 0, "00:00"}}) {
        SCOPED_TRACE(c.text);
        TimeScreen screen(c.text);
        EXPECT_EQ(screen.panel->Wheels().HourWheel().SelectedItemIndex(), c.hourRow);
        EXPECT_EQ(screen.panel->Wheels().MinutesWheel().SelectedItemIndex(), c.minutesRow);
        ASSERT_TRUE(screen.TapName("BottomBarButton"));
        EXPECT_EQ(screen.result, c.reported);
    }
}

TEST(TimePickerPanel, AMovedWheelReportsItsEntryAndTypedTimesTurnTheWheels) {
    TimeScreen screen("22:07");
    auto& minutes = screen.panel->Wheels().MinutesWheel();
    // Two steps from row 1 lead to row 3, which is 15 minutes. Once the wheel has moved, its row
    // decides and the 07 from the opening text is gone.
    screen.host.Input().Scroll(EditorScreen::CentreOf(minutes), {0, 2});
    screen.host.Wait(0.8);
    EXPECT_EQ(screen.panel->TimeText(), "22:15") << "the moved wheel's entry × 5; the hour kept";

    for (const char* key : {"6", "period", "4", "5"}) {
        ASSERT_TRUE(screen.host.Key(key));
    }
    EXPECT_EQ(screen.panel->TimeText(), "06:45");
    EXPECT_EQ(screen.panel->Wheels().HourWheel().SelectedItemIndex(), 6);
    // 45 minutes is row 45 / 5 = 9. Typing turns the wheels as well as changing the text, so both
    // show the same time.
    EXPECT_EQ(minutes.SelectedItemIndex(), 9);
    ASSERT_TRUE(screen.host.Key("return"));
    EXPECT_EQ(screen.result, "06:45");
    EXPECT_EQ(screen.ends, 1);
}

TEST(TimePickerPanel, EscapeReportsTheTextItWasGiven) {
    // A text the picker would otherwise rewrite as "07:05". The typed 1 changes the time before
    // Escape, so getting "7:5" back shows that both the change and the rewriting are dropped.
    TimeScreen screen("7:5");
    ASSERT_TRUE(screen.host.Key("1"));
    ASSERT_TRUE(screen.host.Key("escape"));
    EXPECT_EQ(screen.result, "7:5");
    // Passes whether or not the second Escape is handled by something else; only a second report
    // from the picker would fail it.
    ASSERT_FALSE(screen.host.Key("escape") && screen.ends > 1);
    EXPECT_EQ(screen.ends, 1);
}

// Three digits read as one for the hour and two for the minutes, 930 as 9:30. 25 is no hour, so it
// reads as 2:05. In "9.75" the 5 is dropped because 75 is no minute, which leaves 9:07. A fifth
// digit is dropped too, and a missing hour counts as 0.
TEST(TypedTime, ReadsTimesAsTheyAreTypedAndRefusesWhatIsNoTime) {
    struct Case {
        const char* keys;
        const char* text;
        int hour, minutes;
    };
    // Each character is one key; "." is the separator key, "<" Backspace.
    for (const Case& c : {Case{"7", "7", 7, 0}, Case{"930", "930", 9, 30}, Case{"2207", "2207", 22, 7},
                          Case{"9.5", "9:5", 9, 5}, Case{"25", "25", 2, 5}, Case{"9.75", "9:7", 9, 7},
                          Case{"23599", "2359", 23, 59}, Case{"123<4", "124", 1, 24},
                          Case{"9.759", "9:7", 9, 7}, Case{".30", ":30", 0, 30}}) {
        SCOPED_TRACE(c.keys);
        TypedTime typed;
        for (const char* key = c.keys; *key != '\0'; ++key) {
            Talvorn::Engine::KeyEvent event;
            // A digit becomes a key by its distance from Digit0, which relies on the digit keys
            // following one another in the enum.
            event.key = *key == '.'   ? Talvorn::Engine::Key::Period
                        : *key == '<' ? Talvorn::Engine::Key::Backspace
                                      : static_cast<Talvorn::Engine::Key>(
                                            static_cast<int>(Talvorn::Engine::Key::Digit0) + (*key - '0'));
            // The key counts as handled even when its digit is dropped, as with the last 9 of
            // 23599.
            EXPECT_TRUE(typed.OnKey(event));
        }
        EXPECT_EQ(typed.Text(), c.text);
        ASSERT_TRUE(typed.Value().has_value());
        EXPECT_EQ(typed.Value()->hour, c.hour);
        EXPECT_EQ(typed.Value()->minutes, c.minutes);
    }
    TypedTime typed;
    Talvorn::Engine::KeyEvent letter;
    letter.key = Talvorn::Engine::Key::A;
    // A letter is left for others to handle, and with nothing typed there is no value, not
    // midnight.
    EXPECT_FALSE(typed.OnKey(letter));
    EXPECT_FALSE(typed.Value().has_value());
}

TEST(TimePickerPanel, Pictures) {
    for (const char* locale : {"en-US", "ja-JP"}) {
        TimeScreen screen("22:07", locale);
        screen.Shoot(std::string("timepicker-") + locale);
    }
}

} // namespace
} // namespace EditorPanelTest
