// The reminder list over a booted app: which rows are checked for an event's reminders, what it
// reports, the no-reminder row's rule, reminders the options do not offer, and the desktop keys.

#include "app/ui/editor/lists/NotificationSettingList.h"

#include "app/ui/editor/lists/AlarmSettings.h"
#include "app/ui/editor/lists/ChoiceListTestSupport.h"
#include "calendar/Alarm.h"
#include "calendar/EventData.h"
#include "calendar/Period.h"
#include "engine/Ref.h"
#include "engine/render/ScrollView.h"
#include "ui/frame/BottomBarButton.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ChoiceListTest {
namespace {

using Marrowgate::Data::Alarm;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::EventEditor::AlarmSettings;
using Marrowgate::EventEditor::AlarmSettingsWholeday;
using Marrowgate::EventEditor::AlarmSettingTable;
using Marrowgate::EventEditor::NotificationSettingList;

// Opens the reminder list on made-up events in a booted headless app, works it by taps, keys and
// the wheel, and compares the checked rows and the alarms handed back. MakeEvent supplies the
// event, OpenList shows the list and catches its report, and Checked and Offsets reduce both sides
// to plain vectors. A ListScreen has to exist before the list is shown and must outlive it. The
// report comes through a callback as the list closes, so a test reads it only after Done or a back
// key.
EventData MakeEvent(std::vector<Alarm> alarms, bool wholeday = false) {
    EventData event;
    event.SetTitle("Early shift");
    event.SetCalendarID("local_000");
    Period period(2026, 3, 9, 6, 0, 14, 0);
    if (wholeday) {
        // A whole-day period starts at midnight, and its reminders count from there: 32400 s is
        // 09:00 on the day itself, a negative offset falls on an earlier day.
        period = Period(2026, 3, 9, 0, 0, 0, 0);
        period.wholeday = true;
    }
    event.SetupDate(period);
    event.SetAlarms(std::move(alarms));
    return event;
}

// Keeps the order of the alarms, so a comparison also checks their order. An absolute date is not
// seen here; where one matters the tests use IsEqual.
std::vector<double> Offsets(const std::vector<Alarm>& alarms) {
    std::vector<double> offsets;
    for (const Alarm& alarm : alarms) {
        offsets.push_back(alarm._relativeOffset);
    }
    return offsets;
}

// The reminder list opened on an event, with what it reported (once) when it closed.
struct OpenList {
    ListScreen& screen;
    // Empty until the list reports, which keeps "nothing reported" apart from a report of no
    // reminders, an empty vector.
    std::optional<std::vector<Alarm>> reported;
    // Counted because a second report would just overwrite the first one in `reported`.
    int reports = 0;
    // Gives null once the list is gone, which the tests use to see that it has closed.
    Talvorn::Engine::Ref<NotificationSettingList> list;

    OpenList(ListScreen& s, const EventData& event) : screen(s) {
        // The callback holds `this`, so an OpenList must stay where it was built, neither copied
        // nor moved, for as long as its list can still report.
        NotificationSettingList::Show(event, [this](std::vector<Alarm> alarms) {
            ++reports;
            reported = std::move(alarms);
        });
        list = Talvorn::Engine::Ref<NotificationSettingList>::From(screen.Find<NotificationSettingList>());
        // The rows come in one by one; without the wait the later ones could not yet be tapped or
        // found.
        screen.Settle();
    }
    // Only valid while the list is open: after Done has closed it, Get() gives null.
    NotificationSettingList& operator*() { return *list.Get(); }
    // Reads the cells themselves and not the drawn nodes, so rows scrolled out of view count too.
    // The numbers are the same ones that end the "ReminderCell-" names.
    std::vector<int> Checked() {
        std::vector<int> checked;
        for (const auto* cell : list.Get()->Cells()) {
            if (cell->IsChecked()) {
                checked.push_back(cell->Index());
            }
        }
        return checked;
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it, so callers
    // check `reported` before they read it.
    void Done() {
        ASSERT_TRUE(screen.TapName(Talvorn::Ui::BottomBarButton::kName));
        screen.Settle();
    }
};

TEST(NotificationSettingList, ChecksTheEventsRemindersByOffsetAndGivesThemBackUnchanged) {
    ListScreen screen;
    // Not in list order, to see that an unchanged list gives the event's own order back.
    const EventData event = MakeEvent({Alarm(-86400), Alarm(-600)});
    OpenList list(screen, event);
    ASSERT_NE(list.list.Get(), nullptr);
    EXPECT_EQ((*list).Cells().size(), 13u);
    // 600 s are 10 minutes, row 2, and 86400 s are one day, row 10. Both offsets are offered, so
    // no row is added to the 13 options.
    EXPECT_EQ(list.Checked(), (std::vector<int>{2, 10}));
    EXPECT_EQ((*list).Cells()[2]->Title(), "10 min before");
    EXPECT_EQ((*list).Cells()[10]->Title(), "1 day(s) before");
    EXPECT_EQ(screen.Query().WithName("ReminderCell-2").size(), 1u);
    EXPECT_EQ(screen.Query().WithName("ReminderCell-10").size(), 0u) << "below the fold until scrolled";

    list.Done();
    ASSERT_TRUE(list.reported.has_value());
    EXPECT_EQ(Offsets(*list.reported), (std::vector<double>{-86400, -600}));
    // Sliding away after the report must not report a second time.
    EXPECT_EQ(list.reports, 1);
    EXPECT_EQ(list.list.Get(), nullptr) << "the list is gone once it has slid away";
}

TEST(NotificationSettingList, NoReminderStandsAloneAndChangedChecksComeBackInListOrder) {
    // Both blocks share one booted app. The first list has to be closed before the second opens,
    // since OpenList finds its list by type.
    ListScreen screen;
    {
        OpenList list(screen, MakeEvent({}));
        EXPECT_EQ(list.Checked(), (std::vector<int>{0})) << "no reminders: the no-reminder row";
        // Tapped out of order, and the first tap must also take the check off row 0.
        for (const char* name : {"ReminderCell-7", "ReminderCell-1", "ReminderCell-6"}) {
            ASSERT_TRUE(screen.TapName(name)) << name;
        }
        EXPECT_EQ(list.Checked(), (std::vector<int>{1, 6, 7}));
        ASSERT_TRUE(screen.TapName("ReminderCell-0"));
        EXPECT_EQ(list.Checked(), (std::vector<int>{0}));
        ASSERT_TRUE(screen.TapName("ReminderCell-0"));
        EXPECT_EQ(list.Checked(), (std::vector<int>{0})) << "a tap does not uncheck the no-reminder row";
        list.Done();
        ASSERT_TRUE(list.reported.has_value());
        // The no-reminder row stands for an empty vector; it never comes back as an alarm of its
        // own.
        EXPECT_TRUE(list.reported->empty());
    }
    {
        OpenList list(screen, MakeEvent({Alarm(-600)}));
        ASSERT_TRUE(screen.TapName("ReminderCell-7"));
        ASSERT_TRUE(screen.TapName("ReminderCell-1"));
        // Row 2 was checked by the event's -600, so this tap clears it: {2} becomes {2, 7}, {1, 2,
        // 7} and then {1, 7}.
        ASSERT_TRUE(screen.TapName("ReminderCell-2"));
        EXPECT_EQ(list.Checked(), (std::vector<int>{1, 7}));
        ASSERT_TRUE(screen.TapName("ReminderCell-7"));
        ASSERT_TRUE(screen.TapName("ReminderCell-1"));
        EXPECT_EQ(list.Checked(), (std::vector<int>{0})) << "the last reminder cleared: none is left";
        // Checking a row again after the fall back to row 0 must replace the no-reminder state:
        // only the 5 minutes, -300 s, are reported.
        ASSERT_TRUE(screen.TapName("ReminderCell-1"));
        list.Done();
        ASSERT_TRUE(list.reported.has_value());
        EXPECT_EQ(Offsets(*list.reported), (std::vector<double>{-300}));
    }
}

TEST(NotificationSettingList, KeepsAReminderTheOptionsDoNotOfferUntilTheUserClearsIt) {
    ListScreen screen;
    Alarm absolute;
    absolute._absoluteDate = "2026.03.08.21.00";
    // 67 minutes before, and an absolute reminder that happens to have the offset of an option.
    absolute._relativeOffset = -600;
    const EventData event = MakeEvent({Alarm(-4020), Alarm(-900), absolute});
    {
        OpenList list(screen, event);
        // 13 options plus one row each for the two reminders no option matches. They follow the
        // options in the event's order, -4020 at 13 and the absolute one at 14; -900 is the
        // 15-minute option, row 3.
        ASSERT_EQ((*list).Cells().size(), 15u);
        EXPECT_EQ(list.Checked(), (std::vector<int>{3, 13, 14}))
            << "the 10-minute option is not the absolute one";
        EXPECT_EQ((*list).Cells()[13]->Title(), "Custom");
        EXPECT_EQ((*list).Cells()[13]->SubTitle(), "67 min before");
        EXPECT_EQ((*list).Cells()[14]->SubTitle(), "2026.03.08.21.00");
        // Toggled and toggled back: no change.
        ASSERT_TRUE(screen.TapName("ReminderCell-5"));
        ASSERT_TRUE(screen.TapName("ReminderCell-5"));
        list.Done();
        ASSERT_TRUE(list.reported.has_value());
        ASSERT_EQ(list.reported->size(), 3u);
        // In list order the 15-minute option would come first. Finding -4020 in front shows that
        // the event's own list was handed back.
        EXPECT_TRUE((*list.reported)[0].IsEqual(Alarm(-4020)));
        EXPECT_TRUE((*list.reported)[2].IsEqual(absolute));
    }
    {
        OpenList list(screen, event);
        (*list).List().SetOffset({0.0f, 1000.0f});
        // Rows 13 and 14 lie below the fold, and a tap needs the row drawn on screen, so the new
        // offset gets two frames to take effect.
        screen.host.Frames(2);
        ASSERT_TRUE(screen.TapName("ReminderCell-13"));
        list.Done();
        ASSERT_TRUE(list.reported.has_value());
        // Clearing row 13 drops only the 67-minute reminder; the other custom one keeps its
        // absolute date.
        ASSERT_EQ(list.reported->size(), 2u);
        EXPECT_TRUE((*list.reported)[0].IsEqual(Alarm(-900)));
        EXPECT_TRUE((*list.reported)[1].IsEqual(absolute));
    }
}

TEST(NotificationSettingList, TheBackKeysLeaveWithTheRemindersTheEventHad) {
    ListScreen screen;
    OpenList list(screen, MakeEvent({Alarm(-1800)}));
    // Makes a change that leaving by the key has to throw away.
    ASSERT_TRUE(screen.TapName("ReminderCell-0"));
    EXPECT_TRUE(screen.host.Key("escape"));
    // Looked at without settling first: the report comes with the key press, before the list has
    // slid away.
    ASSERT_TRUE(list.reported.has_value());
    EXPECT_EQ(Offsets(*list.reported), (std::vector<double>{-1800}));
    // Pressed while the list is still closing: the key is taken, but the count below stays at one.
    EXPECT_TRUE(screen.host.Key("escape"));
    screen.Settle();
    EXPECT_EQ(list.reports, 1);
    EXPECT_EQ(list.list.Get(), nullptr);
}

TEST(NotificationSettingList, OptionTitlesOfBothTables) {
    ListScreen screen;
    // In row order, so a position here is the row number the other tests tap: 2 is "10 min
    // before", 10 is "1 day(s) before".
    const std::vector<std::string> timed = {"None",
                                            "5 min before",
                                            "10 min before",
                                            "15 min before",
                                            "20 min before",
                                            "30 min before",
                                            "1 hour(s) before",
                                            "2 hour(s) before",
                                            "6 hour(s) before",
                                            "12 hour(s) before",
                                            "1 day(s) before",
                                            "2 day(s) before",
                                            "1 week(s) before"};
    const std::vector<std::string> wholeday = {"None",
                                               "Same day 05:00",
                                               "Same day 06:00",
                                               "Same day 07:00",
                                               "Same day 08:00",
                                               "Same day 09:00",
                                               "Same day 10:00",
                                               "1 day(s) before 12:00",
                                               "2 day(s) before 12:00",
                                               "1 week(s) before 12:00"};
    const auto titles = [](bool allDay) {
        std::vector<std::string> out;
        for (const auto& option : AlarmSettingTable::Options(allDay)) {
            out.push_back(AlarmSettingTable::Title(option, allDay));
        }
        return out;
    };
    EXPECT_EQ(titles(false), timed);
    EXPECT_EQ(titles(true), wholeday);
    EXPECT_EQ(AlarmSettings().size(), 13u);
    EXPECT_EQ(AlarmSettingsWholeday().size(), 10u);

    // A whole-day event gets the whole-day options, checked by offset.
    OpenList list(screen, MakeEvent({Alarm(32400), Alarm(-129600)}, true));
    ASSERT_EQ((*list).Cells().size(), 10u);
    // 32400 s after midnight is 09:00 that day, row 5. 129600 s are 36 hours, and 36 hours before
    // midnight is 12:00 two days earlier, row 8.
    EXPECT_EQ(list.Checked(), (std::vector<int>{5, 8}));
    EXPECT_EQ(screen.Query().WithText("Same day 09:00").size(), 1u);
}

TEST(NotificationSettingList, CustomRemindersDescribedInWords) {
    ListScreen screen;
    // Timed offsets in whole minutes before the start read as minutes, 4020 / 60 = 67; -90 s and
    // an offset after the start take a signed clock form. Whole-day ones become a day and a time:
    // -45000 s is 12.5 hours before midnight, so 11:30 the day before, and -259200 + 32400 gives
    // 09:00 three days before.
    const struct {
        double offset;
        bool wholeday;
        const char* text;
    } cases[] = {
        {-2400, false, "40 min before"},
        {-4020, false, "67 min before"},
        {-90, false, "-0:01:30"},
        {600, false, "+0:10"},
        {19800, true, "Same day 05:30"},
        {-45000, true, "1 day(s) before 11:30"},
        {-86400 * 3 + 3600 * 9, true, "3 day(s) before 09:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlarmSettingTable::Describe(Alarm(c.offset), c.wholeday), c.text) << c.offset;
        // -1 means that no option has this offset, so each case is one the list would have to show
        // as a custom row.
        EXPECT_EQ(AlarmSettingTable::Find(Alarm(c.offset), c.wholeday), -1) << c.offset;
    }
}

TEST(NotificationSettingList, RowsComeInOneAfterAnother) {
    ListScreen screen;
    // Shown without OpenList, whose settling would run past the very entrance that is tested here.
    NotificationSettingList::Show(MakeEvent({Alarm(-600)}), [](std::vector<Alarm>) {});
    auto* list = screen.Find<NotificationSettingList>();
    ASSERT_NE(list, nullptr);
    screen.host.Frames(3); // 0.05 s
    // Row n has its turn at n * 0.04 s: at 0.05 s rows 0 and 1 are due and row 2 is not.
    EXPECT_TRUE(list->Cells()[0]->IsShown());
    EXPECT_TRUE(list->Cells()[1]->IsShown());
    EXPECT_FALSE(list->Cells()[2]->IsShown()) << "its turn comes at 0.08 s";
    EXPECT_FALSE(list->Cells()[5]->IsShown());
    screen.host.Wait(0.2); // 0.25 s
    // Row 5 was due at 0.20 s, while row 12 has to wait until 0.48 s.
    EXPECT_TRUE(list->Cells()[5]->IsShown());
    EXPECT_FALSE(list->Cells()[12]->IsShown());
    screen.Settle();
    for (const auto* cell : list->Cells()) {
        EXPECT_FLOAT_EQ(cell->Alpha(), 1.0f);
    }
    // The mark follows the event's -600, which is row 2; its neighbour has the same object,
    // switched off.
    EXPECT_TRUE(list->Cells()[2]->Find("Checkmark")->ActiveSelf());
    EXPECT_FALSE(list->Cells()[3]->Find("Checkmark")->ActiveSelf());
}

TEST(NotificationSettingList, KeysMoveAHighlightAndToggleAndTheWheelScrolls) {
    ListScreen screen;
    OpenList list(screen, MakeEvent({}));
    // The first "down" lands on row 0 and the second on row 1, which space checks; the third moves
    // to row 2, which Enter checks. Enter toggles here and does not close the list.
    for (const char* key : {"down", "down", "space", "down", "return"}) {
        ASSERT_TRUE(screen.host.Key(key)) << key;
    }
    EXPECT_EQ((*list).Highlighted(), 2);
    EXPECT_EQ(list.Checked(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(screen.host.Key("end"));
    screen.host.Wait(0.5);
    EXPECT_GT((*list).List().Offset().y, 0.0f) << "the highlighted last row is scrolled into view";
    ASSERT_TRUE(screen.host.Key("home"));
    screen.host.Wait(0.5);
    EXPECT_FLOAT_EQ((*list).List().Offset().y, 0.0f);

    screen.host.Input().Scroll(screen.CentreOf(*(*list).Cells()[3]), {0, 1});
    screen.host.Wait(0.5);
    EXPECT_GT((*list).List().Offset().y, 0.0f) << "the mouse wheel over a row scrolls the list";
    list.Done();
    ASSERT_TRUE(list.reported.has_value());
    // The highlight's trip to the end and back and the scrolling must leave the checks alone.
    EXPECT_EQ(Offsets(*list.reported), (std::vector<double>{-300, -600}));
}

} // namespace
} // namespace ChoiceListTest
