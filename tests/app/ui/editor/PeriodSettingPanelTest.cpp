// The period panel over a booted app: new start dates, the whole-day switch, the minutes wheel's two
// steps, the checks before it closes, and that showing a time never rounds it.

#include "app/ui/editor/period/PeriodSettingPanel.h"

#include "app/ui/editor/EditorPanelTestSupport.h"
#include "app/ui/editor/datepicker/SelectFieldCalendar.h"
#include "app/ui/editor/period/PickerIntervalButton.h"
#include "app/ui/editor/period/TimeWheels.h"
#include "calendar/Alarm.h"
#include "engine/Ref.h"
#include "frame/FadeScreen.h"
#include "frame/MainCanvas.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/picker/PickerView.h"

namespace EditorPanelTest {
namespace {

using Marrowgate::EventEditor::PeriodSettingPanel;
using Type = Marrowgate::EventEditor::PeriodSettingItem::Type;

// Boots the app on the empty editor screen and opens the period panel on `event`, which the panel
// edits in place. A test drives the panel through taps, wheel notches and keys, then reads the
// result from `event` and the number of confirmed closes from `ends`. The edits reach `event`
// while the panel is still open, so it can hold an end before its start until the check at
// closing.
struct PeriodScreen : EditorScreen {
    explicit PeriodScreen(Period period, bool timesOnly = false, const std::string& locale = "en-US",
                          bool minutesBy5 = true)
        : EditorScreen(locale), event(MakeEvent(period)) {
        // Needs the database that the base constructor has loaded, and must come before Show so
        // that the panel opens with this minutes step.
        Database::applicationSetting().SetMinutesIntervalIs5(minutesBy5);
        panel = PeriodSettingPanel::Show(
            event, [this] { ++ends; }, timesOnly);
        host.Wait(0.5);
    }
    void Pick(Type row) {
        Tap(panel->Item(row));
        host.Wait(0.3);
    }
    // The day must be on the calendar's current page. A missing cell fails the test, but the
    // assertion leaves only this helper, so the caller's next lines still run.
    void TapDay(int y, int m, int d) {
        auto* cell = panel->Calendar().GetDateNumber(DateTime(y, m, d));
        ASSERT_NE(cell, nullptr);
        Tap(*cell);
    }
    // One notch of the mouse wheel over a wheel, and the wheel's rest.
    void Notch(Talvorn::Ui::PickerView& wheel, float rows) {
        // The rows add to the wheel's current row: 3 from row 0 ends on row 3. The event's value
        // is read only after the wheel has come to rest.
        host.Input().Scroll(CentreOf(wheel), {0, rows});
        host.Wait(0.8);
    }
    // Built from the event, not from the panel's labels, so it shows what was really written.
    std::string Texts() { return event.startText() + "-" + event.endText(); }

    EventData event;
    // Not owned. The object is destroyed some time after a confirmed close, so a test that looks
    // at it past that point takes a Ref first.
    PeriodSettingPanel* panel = nullptr;
    int ends = 0;
};

TEST(PeriodSettingPanel, ANewStartDateMakesAOneDayEventWithTheSameTimes) {
    PeriodScreen screen(Timed(2026, 3, 9, 22, 0, 2026, 3, 11, 6, 30));
    EXPECT_EQ(screen.panel->selectedType(), Type::Null);
    EXPECT_TRUE(screen.panel->Find("Sheet/Guide")->ActiveInHierarchy()) << "the guide until a row is chosen";

    screen.Pick(Type::EndDate);
    auto& calendar = screen.panel->Calendar();
    EXPECT_EQ(calendar.selectedDateTime(), DateTime(2026, 3, 11));
    // The plate marks the end that is not being edited: START on the 9th while the end row is
    // chosen, END on the 11th while the start row is.
    EXPECT_EQ(calendar.GetDateNumber(DateTime(2026, 3, 9))->namePlate(),
              Marrowgate::EventEditor::NamePlate::START);

    screen.Pick(Type::StartDate);
    EXPECT_EQ(calendar.GetDateNumber(DateTime(2026, 3, 11))->namePlate(),
              Marrowgate::EventEditor::NamePlate::END);
    EXPECT_FALSE(calendar.GetDateNumber(DateTime(2026, 3, 9))->namePlate().has_value());
    screen.TapDay(2026, 3, 20);
    // Both dates move to the 20th and both times stay, so the end, 06:30, now lies before the
    // start, 22:00. The panel accepts this until it is asked to close.
    EXPECT_EQ(screen.Texts(), "2026.03.20.22.00-2026.03.20.06.30");
    EXPECT_FALSE(calendar.GetDateNumber(DateTime(2026, 3, 11))->namePlate().has_value()) << "plates removed";
    EXPECT_EQ(screen.panel->Item(Type::EndDate).m_Day, 20);

    // 22:00 to 06:30 on one day is refused until the end moves to the next day.
    screen.TapName("BottomBarButton");
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.ends, 0);
    auto* dialog = screen.ShownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TitleLabel()->Text(), "Can't change this setting");
    EXPECT_EQ(dialog->MessageLabel()->Text(), "The end must be later than the start.");
    ASSERT_TRUE(screen.TapText("OK"));
    screen.host.Wait(0.5);
    screen.Pick(Type::EndDate);
    screen.TapDay(2026, 3, 21);
    // Taken while the panel still exists; it reads null once the object is destroyed, where the
    // plain pointer would dangle.
    auto ref = Talvorn::Engine::Ref<PeriodSettingPanel>::From(screen.panel);
    EXPECT_TRUE(screen.host.Key("return"));
    // The callback has run by the time the key returns; the panel object itself goes later.
    EXPECT_EQ(screen.ends, 1);
    screen.host.Wait(1.0);
    EXPECT_EQ(ref.Get(), nullptr) << "gone once closed";
    EXPECT_EQ(screen.Texts(), "2026.03.20.22.00-2026.03.21.06.30");
}

TEST(PeriodSettingPanel, AnEndBeforeTheStartCannotBeConfirmedEvenWithEscape) {
    PeriodScreen screen(Timed(2026, 3, 9, 9, 0, 2026, 3, 9, 10, 0));
    screen.Pick(Type::EndDate);
    screen.TapDay(2026, 3, 5);
    // The 5th is already in the event although it lies before the start on the 9th; only closing
    // is refused.
    EXPECT_FALSE(screen.event.period().IsValid());
    // Escape is handled by the panel and goes through the same check as confirming, so it is no
    // way round an invalid period.
    EXPECT_TRUE(screen.host.Key("escape"));
    EXPECT_EQ(screen.ends, 0);
    EXPECT_NE(screen.ShownDialog(), nullptr);
    EXPECT_FALSE(screen.panel->IsHiding());
}

TEST(PeriodSettingPanel, WholeDayAndBackDropsTheRemindersAndTakesTheNextHour) {
    PeriodScreen screen(Timed(2026, 3, 9, 9, 0, 2026, 3, 9, 10, 0));
    screen.event.SetAlarms({Marrowgate::Data::Alarm(-900), Marrowgate::Data::Alarm(-3600)});
    screen.Pick(Type::StartTimes);
    ASSERT_TRUE(screen.panel->Wheels().ActiveInHierarchy());

    screen.Tap(screen.panel->WholeDaySwitch());
    EXPECT_TRUE(screen.event.wholeday());
    EXPECT_TRUE(screen.event.alarms().empty());
    EXPECT_EQ(screen.panel->selectedType(), Type::Null) << "the time row went with the times";
    EXPECT_FALSE(screen.panel->Item(Type::StartTimes).ActiveInHierarchy());

    // The first switch emptied the list, so a new reminder is needed to show that switching back
    // drops reminders too.
    screen.event.SetAlarms({Marrowgate::Data::Alarm(32400)});
    screen.Tap(screen.panel->WholeDaySwitch());
    EXPECT_FALSE(screen.event.wholeday());
    EXPECT_TRUE(screen.event.alarms().empty());
    // This screen fixes no clock, so the expected hours are computed with SetTimesNear instead of
    // being written out.
    Period expected = Timed(2026, 3, 9, 0, 0, 2026, 3, 9, 0, 0);
    expected.SetTimesNear();
    EXPECT_EQ(screen.event.period().startHour, expected.startHour);
    EXPECT_EQ(screen.event.period().endHour, expected.endHour);
    EXPECT_EQ(screen.panel->Item(Type::StartTimes).m_Hour, expected.startHour);
    EXPECT_TRUE(screen.panel->Item(Type::StartTimes).ActiveInHierarchy());
}

TEST(PeriodSettingPanel, SwitchingTheMinutesStepKeepsTheEventsMinutesAndIsSaved) {
    PeriodScreen screen(Timed(2026, 3, 9, 7, 23, 2026, 3, 9, 8, 0), false, "en-US", false);
    auto& wheels = screen.panel->Wheels();
    EXPECT_EQ(wheels.MinutesStep(), 1);
    EXPECT_EQ(screen.panel->IntervalButton().Text(), "1");
    screen.Pick(Type::StartTimes);
    // With a step of 1 the row index is the minute itself.
    EXPECT_EQ(wheels.MinutesWheel().SelectedItemIndex(), 23);

    screen.Tap(screen.panel->IntervalButton());
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.panel->IntervalButton().Text(), "5");
    EXPECT_EQ(wheels.MinutesStep(), 5);
    EXPECT_EQ(wheels.MinutesWheel().ItemCount(), 12);
    // 23 has no row among the twelve multiples of 5. The wheel starts again at row 0 without
    // writing that back, so the event keeps 23.
    EXPECT_EQ(wheels.MinutesWheel().SelectedItemIndex(), 0) << "rebuilt at its first entry";
    EXPECT_EQ(screen.event.period().startMinutes, 23);
    EXPECT_TRUE(Database::applicationSetting().minutesIntervalIs5());

    // Turned by the user, the minutes become row × 5.
    screen.Notch(wheels.MinutesWheel(), 3);
    // Row 0 plus 3 notches is row 3, and 3 × 5 = 15 replaces the 23.
    EXPECT_EQ(screen.event.period().startMinutes, 15);
    screen.Notch(wheels.HourWheel(), 2);
    EXPECT_EQ(screen.event.period().startHour, 9);
    screen.Tap(*screen.panel->Find("Sheet/Minutes30"));
    screen.host.Wait(0.8);
    EXPECT_EQ(screen.event.period().startMinutes, 30);
}

TEST(PeriodSettingPanel, ShowingATimeNeverRoundsItAndTypedTimesGoInAsTyped) {
    // Neither 7 nor 2 is a multiple of 5, so a wheel that wrote its row back on being shown would
    // change the texts below.
    PeriodScreen screen(Timed(2026, 3, 9, 22, 7, 2026, 3, 9, 23, 2));
    EXPECT_TRUE(screen.panel->minutesIntervalIs5());
    screen.Pick(Type::StartTimes);
    screen.Pick(Type::EndTimes);
    screen.Pick(Type::StartTimes);
    screen.host.Wait(1.0);
    EXPECT_EQ(screen.Texts(), "2026.03.09.22.07-2026.03.09.23.02");
    EXPECT_EQ(screen.panel->Item(Type::StartTimes).ValueText(), "22:07");

    // The four digits fill hour and minutes in turn: 2, 1, 3, 7 gives 21:37.
    for (const char* key : {"2", "1", "3", "7"}) {
        ASSERT_TRUE(screen.host.Key(key));
    }
    EXPECT_EQ(screen.event.period().startHour, 21);
    EXPECT_EQ(screen.event.period().startMinutes, 37);
    // Row 7 stands for 35, the wheel's row for 37, while the event keeps the typed 37.
    EXPECT_EQ(screen.panel->Wheels().MinutesWheel().SelectedItemIndex(), 7);
    // Removes only the last digit, so the 9 takes the place of the 7 and 21:37 becomes 21:39.
    ASSERT_TRUE(screen.host.Key("backspace"));
    ASSERT_TRUE(screen.host.Key("9"));
    EXPECT_EQ(screen.event.period().startMinutes, 39);
    ASSERT_TRUE(screen.host.Key("tab"));
    EXPECT_EQ(screen.panel->selectedType(), Type::EndDate);
}

TEST(PeriodSettingPanel, TimesOnlyShowsTheTwoTimeRowsAndAlwaysCloses) {
    // The end is before the start on the same date, which the full panel would refuse; with times
    // only it closes.
    PeriodScreen screen(Timed(2026, 3, 9, 22, 0, 2026, 3, 9, 6, 0), true);
    EXPECT_FALSE(screen.panel->Item(Type::StartDate).ActiveInHierarchy());
    EXPECT_FALSE(screen.panel->Find("Sheet/WholeDay")->ActiveSelf());
    EXPECT_TRUE(screen.panel->Item(Type::EndTimes).ActiveInHierarchy());
    EXPECT_FALSE(screen.panel->Find("Sheet/Guide")->ActiveSelf());
    screen.TapName("BottomBarButton");
    EXPECT_EQ(screen.ends, 1);
}

TEST(PeriodSettingPanel, OverTheMonthScreenItSitsUnderTheBusyOverlayAndUnderItsDialogs) {
    EditorScreen screen("en-US", false);
    auto* canvas = screen.runtime.FindObjectOfType<Talvorn::Frame::MainCanvas>();
    ASSERT_NE(canvas, nullptr);
    EventData event = MakeEvent(Timed(2026, 3, 9, 9, 0, 2026, 3, 9, 10, 0));
    int ends = 0;
    PeriodSettingPanel* panel = PeriodSettingPanel::Show(
        event, [&ends] { ++ends; }, false);
    ASSERT_EQ(panel->Parent(), canvas);
    ASSERT_NE(canvas->m_FadeScreen.Get(), nullptr);
    // A later sibling is drawn over an earlier one, so the lower index puts the panel beneath the
    // overlay.
    EXPECT_LT(panel->SiblingIndex(), canvas->m_FadeScreen.Get()->SiblingIndex());
    screen.host.Wait(0.5);

    // Changed behind the panel's back: the check at closing reads this same event, so an end on
    // the 8th is refused and putting back the 9th lets it close.
    event.ChangeEndDate(2026, 3, 8);
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    screen.host.Wait(0.5);
    ASSERT_TRUE(screen.TapText("OK")) << "the refusal shows over the panel";
    screen.host.Wait(0.5);
    event.ChangeEndDate(2026, 3, 9);
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    EXPECT_EQ(ends, 1);
}

TEST(PeriodSettingPanel, Pictures) {
    for (const char* locale : {"en-US", "ja-JP"}) {
        // The locale is fixed for the life of a screen, so each language boots its own app.
        // Without the pictures folder in the environment the steps still run and nothing is
        // written.
        PeriodScreen screen(Timed(2026, 3, 9, 22, 0, 2026, 3, 11, 6, 30), false, locale);
        screen.Shoot(std::string("period-guide-") + locale);
        screen.Pick(Type::EndDate);
        screen.host.Wait(0.5);
        screen.Shoot(std::string("period-date-") + locale);
        screen.Pick(Type::StartTimes);
        screen.host.Wait(0.5);
        screen.Shoot(std::string("period-time-") + locale);
        screen.Tap(screen.panel->WholeDaySwitch());
        screen.host.Wait(0.5);
        screen.Shoot(std::string("period-wholeday-") + locale);
    }
    PeriodScreen times(Timed(2026, 3, 9, 22, 0, 2026, 3, 10, 6, 0), true);
    times.Pick(Type::EndTimes);
    times.host.Wait(0.5);
    times.Shoot("period-timesonly");
}

} // namespace
} // namespace EditorPanelTest
