// The repeat panel over a booted app: which cell is checked, patterns replacing the rule, the monthly
// variants, the end row's texts, and the end-day picker that refuses days before the start.

#include "app/ui/editor/period/RepeatSettingPanel.h"

#include "app/ui/editor/EditorPanelTestSupport.h"
#include "app/ui/editor/datepicker/SelectFieldCalendar.h"
#include "app/ui/editor/period/RepeatSettingDetailPanel.h"
#include "app/ui/editor/period/SelectRepeatEndDay.h"
#include "calendar/RecurrenceRule.h"
#include "ui/Button.h"
#include "ui/controls/CheckBox.h"

namespace EditorPanelTest {
namespace {

using Marrowgate::Data::RecurrenceEnd;
using Marrowgate::Data::RecurrenceRule;
using Marrowgate::EventEditor::RepeatSettingDetailPanel;
using Marrowgate::EventEditor::RepeatSettingPanel;
using Marrowgate::EventEditor::SelectFieldCalendarDateNumber;
using Marrowgate::EventEditor::SelectRepeatEndDay;
using Content = RepeatSettingDetailPanel::ContentType;

// Tuesday 10 March 2026, the second Tuesday of its month.
Period Meeting() {
    // Nine to ten in the morning. The 10th falls in the second run of seven days, (10 - 1) / 7 + 1
    // = 2, and Tuesday is weekday 3 when Sunday counts as 1. The monthly tests below expect
    // exactly this pair.
    return Timed(2026, 3, 10, 9, 0, 2026, 3, 10, 10, 0);
}

// Names no weekday, so this is the by-date variant. Tests that want the weekday variant fill in
// _daysOfTheWeek themselves.
RecurrenceRule Monthly() {
    return RecurrenceRule(RecurrenceRule::FREQUENCY_MONTHLY, 1);
}

// Boots an editor screen and opens the repeat panel on an event of its own. The panel writes its
// changes into that event, so tests tap cells and then read the outcome from the event's rule. The
// end callback captures this object, so it has to stay where it is while the panel is open.
struct RepeatScreen : EditorScreen {
    explicit RepeatScreen(std::optional<RecurrenceRule> rule, const std::string& locale = "en-US")
        : EditorScreen(locale), event(MakeEvent(Meeting())) {
        // Without a rule the event is left as made, which is how a test opens the panel on an
        // event that does not repeat.
        if (rule) {
            event.SetRecurrenceRule(*rule);
        }
        panel = RepeatSettingPanel::Show(event, [this] { ++ends; });
        host.Wait(0.6);
    }
    RepeatSettingDetailPanel& detail() { return panel->Detail(); }
    void TapCell(int index) {
        Tap(panel->Cell(index));
        host.Wait(0.4);
    }
    // Needs a rule that shows the end row. A failed tap does not stop here, and the search may
    // then find no picker, so callers that go on to use the result check it for null first.
    SelectRepeatEndDay* OpenEndDay() {
        EXPECT_TRUE(TapName("EndRow"));
        host.Wait(0.6);
        return runtime.FindObjectOfType<SelectRepeatEndDay>();
    }

    EventData event;
    RepeatSettingPanel* panel = nullptr;
    // Counts how often the panel reported its end; 0 means that it is still open.
    int ends = 0;
};

// Cells 0 to 5 are the fixed patterns. A rule that fits none of them adds a seventh cell, index 6,
// and checks it. The detail area follows the rule: nothing, the end row alone, or the monthly
// variants.
TEST(RepeatSettingPanel, TheCheckGoesToTheCellOfTheRuleAndACustomRuleGetsItsOwnCell) {
    struct Case {
        std::optional<RecurrenceRule> rule;
        int checked;
        int cells;
        Content content;
    };
    RecurrenceRule byDow = Monthly();
    // Weekday 3 in week 2, the second Tuesday. The rule still belongs to the monthly cell, so
    // naming a weekday must not turn it into a custom one.
    byDow._daysOfTheWeek = {{3, 2}};
    // Every third day: the frequency is that of the daily pattern but the interval is not, so no
    // fixed cell fits.
    RecurrenceRule custom(RecurrenceRule::FREQUENCY_DAILY, 3);
    for (const Case& c :
         {Case{std::nullopt, 0, 6, Content::None}, Case{RecurrenceRule(1, 2), 3, 6, Content::EndOnly},
          Case{byDow, 4, 6, Content::Monthly}, Case{custom, 6, 7, Content::None}}) {
        // A new screen for each case, because the checked cell and the number of cells are read
        // here as they stand right after opening.
        RepeatScreen screen(c.rule);
        EXPECT_EQ(screen.panel->checkedIndex(), c.checked);
        EXPECT_EQ(screen.panel->cellCount(), c.cells);
        EXPECT_EQ(screen.detail().contentType(), c.content);
    }
    RepeatScreen screen(custom);
    EXPECT_EQ(screen.panel->Cell(6).Text(), "Custom");
    // Choosing a fixed pattern takes the custom rule off the event. Tapping cell 6 afterwards can
    // bring it back only if the panel has kept it, and the cell has to survive the first tap too.
    screen.TapCell(2);
    screen.TapCell(6);
    EXPECT_EQ(screen.panel->checkedIndex(), 6);
    ASSERT_NE(screen.event.recurrenceRule(), nullptr);
    EXPECT_TRUE(screen.event.recurrenceRule()->IsEqual(custom)) << "the custom rule stays";
}

// The rule starts with an end date so that the test can tell a new rule from the old one with its
// frequency changed: in the second case the end would still be there after the tap.
TEST(RepeatSettingPanel, APatternReplacesTheRuleWithAFreshCopy) {
    RecurrenceRule weekly(RecurrenceRule::FREQUENCY_WEEKLY, 1);
    weekly.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2026, 6, 30));
    RepeatScreen screen(weekly);
    EXPECT_EQ(screen.detail().EndValue().Text(), "Tue, Jun 30");
    screen.TapCell(1);
    ASSERT_NE(screen.event.recurrenceRule(), nullptr);
    EXPECT_TRUE(screen.event.recurrenceRule()->isDaily());
    EXPECT_FALSE(screen.event.recurrenceRule()->hasEndDate()) << "the old end goes with the old rule";
    EXPECT_EQ(screen.detail().EndValue().Text(), "None");
    EXPECT_EQ(screen.panel->checkedIndex(), 1);
    // Cell 0 takes the rule away altogether instead of storing an empty one, and the end row goes
    // with it.
    screen.TapCell(0);
    EXPECT_FALSE(screen.event.hasRecurrenceRules());
    EXPECT_EQ(screen.detail().contentType(), Content::None);
    ASSERT_TRUE(screen.host.Key("escape"));
    EXPECT_EQ(screen.ends, 1);
}

// Goes from the date variant to the weekday variant and back, reading the event after each tap.
// The labels and the weekday rule come from the event's start, 10 March 2026, and not from the day
// the test runs.
TEST(RepeatSettingPanel, MonthlyOnTheWeekdayAndBackAndMonthlyAgainResetsToTheDate) {
    RepeatScreen screen(Monthly());
    EXPECT_EQ(screen.detail().MonthlyLabel(RepeatSettingDetailPanel::kMonthlyByDate).Text(),
              "Monthly on day 10");
    EXPECT_EQ(screen.detail().MonthlyLabel(RepeatSettingDetailPanel::kMonthlyByDOW).Text(),
              "Monthly on the 2nd Tuesday");
    EXPECT_EQ(screen.detail().SelectedMonthly(), RepeatSettingDetailPanel::kMonthlyByDate);

    ASSERT_TRUE(screen.TapName("MonthlyDOW"));
    // Used only until the next tap. Later checks ask the event again, since a tap may replace the
    // rule this points to.
    const RecurrenceRule* rule = screen.event.recurrenceRule();
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(rule->isMonthlyByDOW());
    // Tuesday is 3 here because Sunday counts as 1. With week number 2 this matches the label "2nd
    // Tuesday".
    EXPECT_EQ(rule->_daysOfTheWeek[0]._dayOfTheWeek, 3);
    EXPECT_EQ(rule->_daysOfTheWeek[0]._weekNumber, 2);
    EXPECT_EQ(screen.detail().SelectedMonthly(), RepeatSettingDetailPanel::kMonthlyByDOW);

    ASSERT_TRUE(screen.TapName("MonthlyDate"));
    EXPECT_TRUE(screen.event.recurrenceRule()->isMonthlyByDate());
    // Going back to the date must also empty the weekday list; a leftover entry would keep the
    // rule a weekday one.
    EXPECT_FALSE(screen.event.recurrenceRule()->hasDaysOfTheWeek());

    // Picks the weekday variant first, so that the tap on cell 4 has something to reset. That cell
    // is checked already, and tapping it again must still start the pattern afresh.
    ASSERT_TRUE(screen.TapName("MonthlyDOW"));
    screen.TapCell(4);
    EXPECT_TRUE(screen.event.recurrenceRule()->isMonthlyByDate())
        << "the monthly pattern again: the date variant";
    EXPECT_EQ(screen.detail().SelectedMonthly(), RepeatSettingDetailPanel::kMonthlyByDate);
}

// The stored count is one lower than the number shown: 4 in the rule reads as 4 + 1 = 5 times, in
// both languages.
TEST(RepeatSettingPanel, AnOccurrenceCountShowsOneMore) {
    RecurrenceRule counted(RecurrenceRule::FREQUENCY_DAILY, 1);
    counted.SetRecurrenceEnd(RecurrenceEnd(4));
    {
        // The inner block destroys the English screen before the Japanese one is built.
        RepeatScreen english(counted);
        EXPECT_EQ(english.detail().EndValue().Text(), "5 times");
    }
    RepeatScreen japanese(counted, "ja-JP");
    EXPECT_EQ(japanese.detail().EndValue().Text(), "5回");
}

// Follows an end day through the picker: a refused day, an accepted one, reopening on it and
// clearing it. The event is read while the picker is still open, because taps reach the rule at
// once and do not wait for the picker to close.
TEST(RepeatSettingPanel, TheEndDayPickerRefusesDaysBeforeTheStartAndCanClearTheEnd) {
    RepeatScreen screen(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1));
    SelectRepeatEndDay* picker = screen.OpenEndDay();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->NoEndCheckBox().IsChecked());
    auto& calendar = picker->Calendar();
    // The picker opens on the later of today and the event's start, so the expected month has to
    // be worked out from the clock. A fixed month would hold only until that month had passed.
    const DateTime today = Marrowgate::Data::Date::CreateToday().CreateDateTime();
    const DateTime opened = std::max(today, DateTime(2026, 3, 10));
    EXPECT_EQ(calendar.shownYear(), opened.Year());
    EXPECT_EQ(calendar.shownMonth(), opened.Month());

    // Pages to March 2026 by hand, since the month shown at opening depends on the day of the run.
    // The wait lets the page move finish before cells are looked up.
    calendar.MoveToMonth(2026, 3);
    screen.host.Wait(1.0);
    // The 9th is the day before the start, the last one that has to be refused.
    auto* before = calendar.GetDateNumber(DateTime(2026, 3, 9));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->status(), SelectFieldCalendarDateNumber::Status::CANT_TOUCH);
    screen.Tap(*before);
    EXPECT_FALSE(screen.event.recurrenceRule()->hasEndDate()) << "a repetition cannot end before it begins";

    screen.Tap(*calendar.GetDateNumber(DateTime(2026, 3, 31)));
    // The end is stored as the last minute of the chosen day, 23:59, so an occurrence on the 31st
    // itself still falls within it.
    EXPECT_EQ(screen.event.recurrenceRule()->recurrenceEnd()._endDate, "2026.03.31.23.59");
    EXPECT_FALSE(picker->NoEndCheckBox().IsChecked());
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    screen.host.Wait(0.6);
    EXPECT_EQ(screen.detail().EndValue().Text(), "Tue, Mar 31");

    // Opens a second picker. The calendar reference above belongs to the first one, so from here
    // on the calendar is reached through the new pointer.
    picker = screen.OpenEndDay();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Calendar().shownMonth(), 3) << "opens on the end's month";
    EXPECT_EQ(picker->Calendar().selectedDateTime(), DateTime(2026, 3, 31));
    // One tap has to clear three things together: the box is checked, the calendar loses its
    // selected day and the rule loses its end date.
    ASSERT_TRUE(screen.TapName("NoEndDay"));
    EXPECT_TRUE(picker->NoEndCheckBox().IsChecked());
    EXPECT_FALSE(picker->Calendar().isSelectedDay());
    EXPECT_FALSE(screen.event.recurrenceRule()->hasEndDate());
    ASSERT_TRUE(screen.host.Key("return"));
    screen.host.Wait(0.6);
    EXPECT_EQ(screen.detail().EndValue().Text(), "None");
    // Return closed the picker on top and must not have reached the panel beneath it.
    EXPECT_EQ(screen.ends, 0) << "the repeat panel is still open";
}

// Takes eight pictures of the panel and one of the end-day picker in each of the two locales, 18
// in all. It checks nothing about what the panel shows; the file names carry the case and the
// locale.
TEST(RepeatSettingPanel, Pictures) {
    RecurrenceRule byDow = Monthly();
    byDow._daysOfTheWeek = {{3, 2}};
    byDow.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2026, 12, 31));
    RecurrenceRule counted(RecurrenceRule::FREQUENCY_WEEKLY, 2);
    counted.SetRecurrenceEnd(RecurrenceEnd(4));
    struct Case {
        const char* name;
        std::optional<RecurrenceRule> rule;
    };
    for (const char* locale : {"en-US", "ja-JP"}) {
        for (const Case& c : {Case{"none", std::nullopt}, Case{"daily", RecurrenceRule(0, 1)},
                              Case{"weekly", RecurrenceRule(1, 1)}, Case{"biweekly-count", counted},
                              Case{"monthly-date", Monthly()}, Case{"monthly-dow", byDow},
                              Case{"yearly", RecurrenceRule(3, 1)}, Case{"custom", RecurrenceRule(0, 3)}}) {
            RepeatScreen screen(c.rule, locale);
            screen.Shoot(std::string("repeat-") + c.name + "-" + locale);
        }
        // This rule ends on 31 December 2026, so the picker opens on that month. A rule without an
        // end could open on the current month and change the picture with the day of the run.
        RepeatScreen screen(byDow, locale);
        screen.OpenEndDay();
        screen.Shoot(std::string("repeat-endday-") + locale);
    }
}

} // namespace
} // namespace EditorPanelTest
