// The day detail panel over a booted app: what it lists, deleting from it, and the ways it closes.

#include "app/ui/calendar/DayDetailHeader.h"
#include "app/ui/calendar/DayDetailTestSupport.h"
#include "calendar/PeriodParam.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/render/TextLabel.h"
#include "frame/dialog/Dialog.h"
#include "platform/Clock.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <optional>

namespace DayDetailTest {
namespace {

using Marrowgate::Data::PeriodParam;
using Talvorn::Engine::PointerEventData;

// Reads titles in the order the items are given, so comparing the result with a literal vector
// checks both which rows are listed and their order.
std::vector<std::string> Titles(const std::vector<EventItem*>& items) {
    std::vector<std::string> titles;
    for (const EventItem* item : items) {
        titles.push_back(item->GetEventData().title());
    }
    return titles;
}

// Asks the store directly, with the period's first and last day the same. The count therefore does
// not depend on what the panel shows.
std::size_t LocalEventsOn(int day) {
    return Database::GetEvents(kLocal, PeriodParam(2026, 3, day, 2026, 3, day)).events.size();
}

TEST(DayDetailDisp, ListsTheDaysEventsInStartOrderWithoutTheHolidayAndWithTheirTexts) {
    DayDetailScreen screen;
    // The "\r\n" in the memo is there for the subtitle check below. This shift is saved before the
    // all-day event, yet has to be listed after it, so save order cannot pass for start order.
    screen.SaveLocal(MakeDepotShift("Bring the keys\r\nfor the van"));
    screen.SaveLocal(MakeInventoryDay());
    // An event on the 10th, which must stay out of the list for the 9th.
    screen.SaveLocal(MakeEvent("Other day", 10, 9, 10));

    screen.ShowDay(9);
    ASSERT_TRUE(screen.panel().isShown());
    EXPECT_EQ(Titles(screen.items()),
              (std::vector<std::string>{"Inventory", "Early shift", "Weekly meeting"}))
        << "the holiday is not listed; the rest by start";
    EXPECT_EQ(screen.panel().dateTitle()->Text(), "Mon, Mar 9");

    const NodeQuery query = screen.Query();
    EXPECT_EQ(query.WithText("Spring Holiday").size(), 0u);
    // The line break is dropped with nothing put in its place, so "keys" and "for" run together.
    EXPECT_EQ(query.WithText("[Depot] Bring the keysfor the van").size(), 1u)
        << "the office in brackets, the memo lines joined";
    EXPECT_EQ(query.WithText("All day").size(), 1u);
    EXPECT_EQ(query.WithText("06:00").size(), 1u);
    EXPECT_EQ(query.WithText("14:00").size(), 1u);

    // The order checked above fixes the indexes used here: 0 is the all-day "Inventory", 1 is
    // "Early shift".
    const std::vector<EventItem*> items = screen.items();
    EXPECT_FALSE(items[0]->SubTitle()->ActiveSelf()) << "no place and no memo: the title alone";
    EXPECT_TRUE(items[1]->SubTitle()->ActiveSelf());
    // Measures from the top of the row itself, so rows at different places in the list can be
    // compared: a title at y 210 in a row at y 200 gives 10. A smaller result means higher up.
    const auto titleTop = [](const EventItem& item) {
        return item.Title()->Layout().screenRect.y - item.Layout().screenRect.y;
    };
    EXPECT_LT(titleTop(*items[1]), titleTop(*items[0])) << "a title with a subtitle sits higher in its row";
    EXPECT_TRUE(items[1]->Find("AlarmIcon")->ActiveSelf());
    EXPECT_FALSE(items[0]->Find("AlarmIcon")->ActiveSelf());
}

TEST(DayDetailDisp, DeletingTheOnlyEventKeepsThePanelOpenEndsDeleteModeAndRemovesItFromTheStore) {
    DayDetailScreen screen;
    const std::string id = screen.SaveLocal(MakeEvent("Late shift", 11, 14, 22));
    // Gives the event side data, so that the null result after the deletion shows a removal and
    // not data that was missing all along.
    Database::localData().eventAdditionalDataLinker().AddNewData(id);
    std::vector<std::string> refreshed;
    // Collects ids in a vector instead of setting a flag, so a second report or a wrong id would
    // fail the comparison too.
    screen.panel().onDeletedEvent = [&](const EventData& event) { refreshed.push_back(event.id()); };

    screen.ShowDay(11);
    ASSERT_EQ(screen.items().size(), 1u);
    ASSERT_TRUE(screen.TapName("DayDetailDelete"));
    screen.host.Wait(0.5);
    EXPECT_TRUE(screen.panel().IsDeleteMode());
    EXPECT_TRUE(screen.Query().WithName("DayDetailAdd").empty()) << "nothing is added in delete mode";
    // The row is addressed by its index, and the button by its name within that row.
    ASSERT_TRUE(screen.TapName("EventItem-0/DeleteButton"));
    screen.host.Wait(1.0);

    EXPECT_TRUE(screen.panel().isShown());
    EXPECT_FALSE(screen.panel().IsDeleteMode());
    EXPECT_TRUE(screen.items().empty());
    // An empty panel alone would not prove the deletion, so the store is asked as well.
    EXPECT_EQ(LocalEventsOn(11), 0u);
    EXPECT_EQ(Database::localData().eventAdditionalDataLinker().GetData(id), nullptr)
        << "its side data went too";
    EXPECT_EQ(refreshed, std::vector<std::string>{id}) << "the month screen is told once";
    EXPECT_EQ(screen.Query().WithName("DayDetailAdd").size(), 1u);
}

TEST(DayDetailDisp, DeletingAnOccurrenceOfADeviceSeriesEndsTheSeriesThere) {
    DayDetailScreen screen;
    screen.ShowDay(9);
    // Nothing is saved in this test. The meeting comes with the test screen, and as the sole row
    // it makes the plain name "DeleteButton" below unambiguous.
    ASSERT_EQ(Titles(screen.items()), std::vector<std::string>{"Weekly meeting"});
    // Enters delete mode by calling the handler directly, without a tap on the panel's delete
    // button.
    screen.panel().OnClickDeleteEvent();
    screen.host.Wait(0.5);
    ASSERT_TRUE(screen.TapName("DeleteButton"));
    screen.host.Wait(1.0);

    // Without this, the manager could answer from occurrences it had cached before the deletion,
    // and the checks below would say nothing about the series.
    screen.manager().ClearEventCache();
    EXPECT_TRUE(screen.manager().GetDisplayEvents(DateTime(2026, 3, 16)).events.empty()) << "later ones went";
    // The deleted occurrence is on the 9th, so the 16th and the 2nd are its weekly neighbours on
    // either side.
    EXPECT_EQ(screen.manager().GetDisplayEvents(DateTime(2026, 3, 2)).events.size(), 1u)
        << "earlier ones stay";
}

TEST(DayDetailDisp, DeleteModeIgnoresTapsOnRowsWhichOtherwiseOpenTheEvent) {
    DayDetailScreen screen;
    screen.SaveLocal(MakeEvent("Late shift", 11, 14, 22));
    std::vector<std::string> opened;
    screen.panel().onClickEvent = [&](const EventData& event) { opened.push_back(event.title()); };
    screen.ShowDay(11);

    // This tap outside delete mode proves that the text can be hit and that the row reports it.
    // Otherwise the silence after the second tap could just mean a missed row.
    ASSERT_TRUE(screen.TapText("Late shift"));
    EXPECT_EQ(opened, std::vector<std::string>{"Late shift"});
    screen.panel().OnClickDeleteEvent();
    screen.host.Wait(0.5);
    ASSERT_TRUE(screen.TapText("Late shift"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(screen.items().size(), 1u) << "the tap deleted nothing";

    // The close button and Escape first only end delete mode.
    screen.host.Key("escape");
    screen.host.Wait(0.5);
    EXPECT_FALSE(screen.panel().IsDeleteMode());
    EXPECT_TRUE(screen.panel().isShown());
}

TEST(DayDetailDisp, TheFirstRowsHintIsAskedForOnceTheAppIsInUseAndNeverForAnEmptyList) {
    DayDetailScreen screen;
    screen.SaveLocal(MakeEvent("Late shift", 11, 14, 22));
    // Saved second but starting first, so a hint for this event shows that the displayed order
    // decides and not the order of saving.
    screen.SaveLocal(MakeEvent("Early shift", 11, 6, 14));
    std::vector<std::string> hinted;
    screen.panel().onShowTutorialHint = [&](EventItem& item) {
        hinted.push_back(item.GetEventData().title());
    };
    // Hides the panel first and waits, because a show on a panel that is already open only swaps
    // its content. The empty optional stands for a day without events.
    const auto reopen = [&](std::optional<int> day) {
        screen.panel().Hide();
        screen.host.Wait(1.0);
        if (day) {
            screen.ShowDay(*day);
        } else {
            screen.panel().Show(DateTime(2026, 3, 12), {});
            // The hint comes once the panel is in, so time has to pass here too before a missing
            // hint means anything.
            screen.host.Wait(0.5);
        }
    };

    // On the first day of use: no hint yet.
    reopen(11);
    EXPECT_TRUE(hinted.empty());
    // Some days later: the hint goes to the first row once the panel is in, and not for an empty day.
    Database::localData().startUsingAppTicks =
        Talvorn::Platform::Clock::Current()->NowLocal().AddDays(-3).Ticks();
    // Same day and same events as the first reopening. Just the stored start of use has moved, by
    // three days.
    reopen(11);
    EXPECT_EQ(hinted, std::vector<std::string>{"Early shift"});
    reopen(std::nullopt);
    ASSERT_TRUE(screen.panel().isShown());
    EXPECT_TRUE(screen.items().empty());
    // Still the one hint from the 11th, so the empty list added none.
    EXPECT_EQ(hinted.size(), 1u);
}

TEST(DayDetailDisp, AnUnsetEditorSaysItIsNotAvailableYet) {
    DayDetailScreen screen;
    screen.SaveLocal(MakeEvent("Late shift", 11, 14, 22));
    screen.ShowDay(11);
    // onClickEvent is left unset here, so the tap takes the panel's fallback, a dialog.
    ASSERT_TRUE(screen.TapText("Late shift"));
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.runtime.FindObjectsOfType<Marrowgate::Dialog::Dialog>().size(), 1u);
    EXPECT_EQ(screen.Query().WithText("Not available yet.").size(), 1u);
}

TEST(DayDetailDisp, ClosesByPullByButtonAndByEscapeAndTellsTheMonthScreen) {
    DayDetailScreen screen;
    screen.SaveLocal(MakeEvent("Late shift", 11, 14, 22));
    int closed = 0;
    screen.panel().onClosed = [&] { ++closed; };
    // Opens the panel afresh for each way of closing and compares with the count taken just
    // before, so every way must report exactly one close. An ASSERT failing in here returns from
    // the lambda alone, and the remaining ways still run.
    const auto closesBy = [&](const char* how, const std::function<void()>& act) {
        SCOPED_TRACE(how);
        screen.ShowDay(11);
        ASSERT_TRUE(screen.panel().isShown());
        const int before = closed;
        act();
        screen.host.Wait(0.5);
        EXPECT_FALSE(screen.panel().isShown());
        EXPECT_EQ(closed, before + 1);
        EXPECT_FALSE(screen.Query().WithName("DayDetailClose").size() > 0) << "slid out of sight";
    };
    // Calls the list's drag handlers directly. The list has just been opened and stands at its
    // top, where a downward delta of 1 is enough to close the panel.
    closesBy("a pull of one unit from the top of the list", [&] {
        PointerEventData event;
        event.pixelDelta = {0.0f, 1.0f};
        event.screenWidthRate = 1.0f;
        screen.list().OnBeginDrag(event);
        screen.list().OnDrag(event);
        screen.list().OnEndDrag(event);
    });
    closesBy("a short pull on the header", [&] {
        const auto handle = screen.CentreOf(*screen.panel().header());
        screen.host.Drag(handle, {handle.x, handle.y + 40.0f}, 0.1);
    });
    closesBy("the close button", [&] { ASSERT_TRUE(screen.TapName("DayDetailClose")); });
    closesBy("escape", [&] { screen.host.Key("escape"); });
    // Hiding a hidden panel does nothing; a show during the slide out turns it back.
    int ended = 0;
    // Escape has just closed the panel, so this callback must not run, now or later.
    screen.panel().Hide([&] { ++ended; });
    screen.ShowDay(11);
    screen.panel().Hide([&] { ++ended; });
    // Three frames leave the slide out unfinished, so the next show meets a panel that is still
    // moving.
    screen.host.Frames(3);
    screen.ShowDay(11);
    EXPECT_TRUE(screen.panel().isShown());
    EXPECT_FLOAT_EQ(screen.panel().Layout().localPosition.y, 0.0f);
    // Neither callback has run: the first hide found a hidden panel, and the second was turned
    // back before it ended.
    EXPECT_EQ(ended, 0);
    screen.panel().Hide([&] { ++ended; });
    screen.host.Wait(0.5);
    // One and not two or three: the callbacks of the earlier hides were dropped, not put off until
    // this one.
    EXPECT_EQ(ended, 1);

    Talvorn::Engine::KeyEvent escape;
    escape.key = Talvorn::Engine::Key::Escape;
    EXPECT_FALSE(screen.panel().OnKeyDown(escape)) << "a hidden panel leaves the keys to the screen";
}

TEST(DayDetailDisp, AScrolledListDoesNotCloseInTheSameDragAndTheWheelScrollsIt) {
    DayDetailScreen screen;
    // Hours 6, 8, 10, 12, 14 and 16 make six rows.
    for (int hour = 6; hour < 18; hour += 2) {
        screen.SaveLocal(MakeEvent("Task at " + std::to_string(hour), 12, hour, hour + 1));
    }
    screen.ShowDay(12);
    ASSERT_EQ(screen.items().size(), 6u);
    // Makes sure there is something to scroll, and that the wheel step of 120 further down is not
    // cut off by the end of the list.
    ASSERT_GT(screen.list().ContentYMax(), 200.0f);

    // Up by 300, then down by 400 in the same drag: the list scrolls back beyond its top, the panel stays.
    const auto start = screen.CentreOf(*screen.items()[1]);
    screen.host.Down(start);
    for (int step = 1; step <= 10; ++step) {
        screen.host.Move({start.x, start.y - 30.0f * static_cast<float>(step)});
    }
    EXPECT_FALSE(screen.panel().header()->HandleVisible()) << "a scrolled list hides the handle";
    // Starts from the 300 already moved up: the last step is at -300 + 400 = 100 below the
    // starting point. A pull like that from the top would close the panel, had the list not
    // scrolled earlier in the drag.
    for (int step = 1; step <= 10; ++step) {
        screen.host.Move({start.x, start.y - 300.0f + 40.0f * static_cast<float>(step)});
    }
    screen.host.Up({start.x, start.y + 100.0f});
    screen.host.Wait(1.0);
    EXPECT_TRUE(screen.panel().isShown());
    EXPECT_FLOAT_EQ(screen.list().ContentY(), 0.0f) << "sprung back to the top";
    EXPECT_TRUE(screen.panel().header()->HandleVisible());

    const auto middle = screen.CentreOf(screen.list());
    // A positive wheel delta moves the content on by the same amount, here from 0 to 120.
    screen.host.Input().Scroll(middle, {0.0f, 120.0f});
    screen.host.Frames(1);
    EXPECT_FLOAT_EQ(screen.list().ContentY(), 120.0f);
    screen.host.Input().Scroll(middle, {0.0f, 10000.0f});
    screen.host.Frames(1);
    EXPECT_FLOAT_EQ(screen.list().ContentY(), screen.list().ContentYMax()) << "the wheel stops at the end";
    // The pointer is over the header this time, and the large negative delta must stop at 0.
    screen.host.Input().Scroll(screen.CentreOf(*screen.panel().header()), {0.0f, -10000.0f});
    screen.host.Frames(1);
    EXPECT_FLOAT_EQ(screen.list().ContentY(), 0.0f) << "over the header too, and back to the top";
    EXPECT_TRUE(screen.panel().header()->HandleVisible());
}

TEST(DayDetailDisp, AFlingGlidesOnStopsAtTheEndAndAFingerStopsItWithoutTappingARow) {
    DayDetailScreen screen;
    // Twelve rows, one for each hour from 6 to 17, so the list is long enough to glide in.
    for (int hour = 6; hour < 18; ++hour) {
        screen.SaveLocal(MakeEvent("Task at " + std::to_string(hour), 12, hour, hour + 1));
    }
    int opened = 0;
    screen.panel().onClickEvent = [&](const EventData&) { ++opened; };
    screen.ShowDay(12);
    const float max = screen.list().ContentYMax();
    // Leaves room beyond the first drag of 240, so the list can glide on without meeting its end
    // at once.
    ASSERT_GT(max, 1000.0f);

    const auto start = screen.CentreOf(*screen.items()[1]);
    screen.host.Drag(start, {start.x, start.y - 240.0f}, 0.1);
    const float released = screen.list().ContentY();
    screen.host.Frames(10);
    EXPECT_GT(screen.list().ContentY(), released) << "it glides on";
    // Lands on the list while it is still gliding. The same tap on a resting list would open the
    // row under it.
    screen.host.Tap(screen.CentreOf(screen.list()));
    const float stopped = screen.list().ContentY();
    screen.host.Frames(10);
    EXPECT_FLOAT_EQ(screen.list().ContentY(), stopped) << "the finger stopped it";
    EXPECT_EQ(opened, 0) << "and tapped nothing";

    // Four drags of 400 make 1600 units of finger travel, with the glides on top. The start is a
    // fixed screen point, so it stays usable although the rows have moved.
    for (int fling = 0; fling < 4; ++fling) {
        screen.host.Drag(start, {start.x, start.y - 400.0f}, 0.1);
        screen.host.Wait(0.2);
    }
    screen.host.Wait(3.0);
    EXPECT_FLOAT_EQ(screen.list().ContentY(), max) << "a fling past the end stops at the end";
}

TEST(DayDetailDisp, RowsAndButtonsReportToTheMonthScreenAndRefreshesWaitForDeleteModeToEnd) {
    DayDetailScreen screen;
    screen.SaveLocal(MakeEvent("Late shift", 11, 14, 22));
    std::vector<std::string> lifted;
    std::vector<DateTime> added;
    screen.panel().onLongPressEvent = [&](const EventData& event) { lifted.push_back(event.title()); };
    screen.panel().onAddNewEvent = [&](DateTime date) { added.push_back(date); };
    screen.ShowDay(11);

    // The long press is first shown to work outside delete mode, which gives meaning to the
    // unchanged count later.
    screen.host.LongPress(screen.CentreOf(*screen.items()[0]));
    EXPECT_EQ(lifted, std::vector<std::string>{"Late shift"});
    ASSERT_TRUE(screen.TapName("DayDetailAdd"));
    EXPECT_EQ(added, std::vector<DateTime>{DateTime(2026, 3, 11)});

    // Changes the store behind the open panel. The list keeps its one row until a refresh is let
    // through.
    screen.SaveLocal(MakeEvent("Early shift", 11, 6, 14));
    screen.panel().OnClickDeleteEvent();
    screen.host.LongPress(screen.CentreOf(*screen.items()[0]));
    EXPECT_EQ(lifted.size(), 1u) << "rows rest in delete mode";
    screen.panel().UpdateEventDisp();
    EXPECT_EQ(screen.items().size(), 1u) << "no refresh under the user's deleting";
    // A second call of the same handler leaves delete mode. The refresh is then asked for again,
    // and this time it takes in the new event.
    screen.panel().OnClickDeleteEvent();
    screen.panel().UpdateEventDisp();
    EXPECT_EQ(Titles(screen.items()), (std::vector<std::string>{"Early shift", "Late shift"}));

    // Showing another day on the shown panel only changes its content.
    screen.SaveLocal(MakeEvent("Day off errands", 13, 10, 12));
    // Calls Show directly and does not wait, so a slide started by it would still be running at
    // the next check.
    screen.panel().Show(DateTime(2026, 3, 13),
                        screen.manager().GetDisplayEvents(DateTime(2026, 3, 13)).events);
    EXPECT_FALSE(screen.panel().IsSliding());
    EXPECT_EQ(Titles(screen.items()), std::vector<std::string>{"Day off errands"});
    EXPECT_EQ(screen.panel().dateTitle()->Text(), "Fri, Mar 13");
}

} // namespace
} // namespace DayDetailTest
