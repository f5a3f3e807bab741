// The booted month screen over the real store and a calendar folder (holidays, a read-only team calendar
// and a writable work calendar with a weekly series): what opens the day detail, what a delete from it
// leaves on the month and in the store when it works and when the calendar refuses it, and a changed
// week start at the next refresh.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/CalendarRow.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/DayDetailDisp.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/EventItem.h"
#include "app/ui/calendar/EventListDisp.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/Period.h"
#include "calendar/RepeatEventIdConverter.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "desktop/vdir/VdirSystemCalls.h"
#include "device/DeviceCalendarManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "frame/dialog/Dialog.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Marrowgate::Data::EventAdditionalData;
using Marrowgate::Data::EventData;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::MonthCalendar::DayDetailDisp;
using Platform::DateTime;

// Boots the month screen over a folder of three calendars, then compares three views of the same
// events: the bars drawn on the month, the rows listed in the day detail and what the store
// returns when read again. The fixture's constructor does the whole start, including switching
// device calendars on, so a test begins with the May 2024 page drawn. Tests that change settings,
// events or side data directly must refresh before they look at the month. Taps go through node
// names, so they follow the path a user's touch would take.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The times argument is a run of complete property lines, each with its own CRLF, because SUMMARY
// is appended directly behind it. That leaves room for all-day dates, timed events and an RRULE
// alike.
std::string Ics(const std::string& uid, const std::string& times, const std::string& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20240101T000000Z\r\n" + times + "SUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Calendar writes fail as on a failing disk: nothing can be removed, created or renamed.
class FailingWrites final : public Platform::PosixSystemCalls {
public:
    // Only opens that may create a file fail. Other opens go through to the real call, so
    // calendars can still be read while writes are refused.
    int Open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_CREAT) != 0) {
            errno = EIO;
            return -1;
        }
        return PosixSystemCalls::Open(path, flags, mode);
    }
    // Answers as the system call does, with -1 and errno set, and leaves both paths untouched.
    int Rename(const char*, const char*) override {
        errno = EIO;
        return -1;
    }
    int Unlink(const char*) override {
        errno = EIO;
        return -1;
    }
};

class MonthWithCalendars {
public:
    MonthWithCalendars() {
        const std::filesystem::path calendars = m_Scratch.path() / "calendars";
        // Holidays on Monday 6 May (nothing else that day) and Monday 13 May.
        WriteFile(calendars / "holidays" / "displayname", "Holidays");
        WriteFile(calendars / "holidays" / "color", "#D32F2F");
        WriteFile(calendars / "holidays" / "holiday", "");
        WriteFile(calendars / "holidays" / "readonly", "");
        // The end date of an all-day event is exclusive, so 6 May to 7 May covers the 6th alone.
        WriteFile(
            calendars / "holidays" / "golden.ics",
            Ics("golden-day", "DTSTART;VALUE=DATE:20240506\r\nDTEND;VALUE=DATE:20240507\r\n", "Golden Day"));
        WriteFile(calendars / "holidays" / "founders.ics",
                  Ics("founders-day", "DTSTART;VALUE=DATE:20240513\r\nDTEND;VALUE=DATE:20240514\r\n",
                      "Founders' Day"));
        // A calendar this app may not write, with a meeting on 20 May.
        WriteFile(calendars / "team" / "displayname", "Team");
        WriteFile(calendars / "team" / "color", "#8E24AA");
        WriteFile(calendars / "team" / "readonly", "");
        WriteFile(calendars / "team" / "rota.ics",
                  Ics("team-rota", "DTSTART:20240520T090000\r\nDTEND:20240520T100000\r\n", "Team rota"));
        // A writable one: a weekly meeting on Wednesdays from 1 May, and a call on 23 May.
        WriteFile(calendars / "work" / "displayname", "Work");
        WriteFile(calendars / "work" / "color", "#1E88E5");
        // The rule has no end, so the meeting falls on 1, 8, 15, 22 and 29 May and goes on from
        // there. The tests rely on these dates.
        WriteFile(calendars / "work" / "weekly.ics",
                  Ics("weekly-meeting",
                      "DTSTART:20240501T090000\r\nDTEND:20240501T100000\r\nRRULE:FREQ=WEEKLY\r\n",
                      "Weekly meeting"));
        WriteFile(calendars / "work" / "call.ics",
                  Ics("vendor-call", "DTSTART:20240523T100000\r\nDTEND:20240523T110000\r\n", "Vendor call"));
        m_Store = std::make_shared<Platform::Desktop::VdirCalendarStore>(calendars);
        m_Plugins = std::make_shared<Platform::PluginFactory>();
        Platform::Desktop::RegisterDesktopPlugins(*m_Plugins, m_Store);
        // Must be in place before the scenes load below, since the app gets its plugins from the
        // current factory.
        m_PluginScope.emplace(m_Plugins);

        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime);
        }
        host.Frames(5);
        // GoogleTest's fatal assertions cannot be used in a constructor, hence EXPECT.
        EXPECT_NE(calendar(), nullptr);
        // The switches are set on the live settings after the boot, not in save files. The
        // calendars therefore have to be loaded by hand, and the month drawn again after that.
        Database::applicationSetting().SetUseDeviceCalendar(true);
        Database::applicationSetting().SetDisplayHolidays(true);
        manager().LoadCalendars();
        Refresh();
    }
    ~MonthWithCalendars() {
        // Shuts the scenes down while all members are still alive, then gives the process its
        // earlier text language back.
        runtime.Quit();
        runtime.Tick();
        Engine::TextContext::Instance().SetLanguage(m_Language);
    }
    MonthWithCalendars(const MonthWithCalendars&) = delete;
    MonthWithCalendars& operator=(const MonthWithCalendars&) = delete;

    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    DeviceCalendarManager& manager() { return *DeviceCalendarManager::Instance(); }
    // Dereferences whatever is found, so it is only for use while the month screen is up.
    DayDetailDisp& detail() { return *runtime.FindObjectOfType<DayDetailDisp>(); }
    Marrowgate::Data::EventAdditionalDataLinker& linker() {
        return Database::localData().eventAdditionalDataLinker();
    }

    // Changes made directly to the settings, the store or the side data are not on the month until
    // this runs. The frames afterwards let the layout settle, which BarTitlesOn measures.
    void Refresh() {
        calendar()->UpdateDispAll(true);
        host.Frames(3);
    }
    // Saves an event from 10:00 to 11:00 on the given day of May 2024 in the app's local calendar,
    // not in the folder. The returned identifier is the one issued on saving, and it is the key
    // under which side data is linked.
    std::string SaveLocal(const std::string& title, int day) {
        EventData event;
        event.SetTitle(title);
        event.SetCalendarID("local_000");
        event.SetupDate(Marrowgate::Data::Period(2024, 5, day, 10, 0, 11, 0));
        const std::string id = manager().SaveNewEvent(event);
        Refresh();
        return id;
    }
    // The events the store holds for the day, its holidays left out, as the day detail asks for them.
    std::vector<EventData> StoredOn(int day) {
        // Without this the answer could come from memory and would not show whether a delete
        // really reached the store.
        manager().ClearEventCache();
        return manager().GetDisplayEvents(DateTime(2024, 5, day)).events;
    }
    // The titles of the bars drawn across the day's cell.
    std::vector<std::string> BarTitlesOn(int day) {
        std::vector<std::string> titles;
        const auto& page = calendar()->GetCalendarDisp().GetCurrentPage();
        const auto* cell = page.GetDateNumber(DateTime(2024, 5, day));
        // A missing cell is reported as a failure of its own. An empty list alone would satisfy
        // the tests that expect no bars.
        if (cell == nullptr) {
            ADD_FAILURE() << "no cell for " << day;
            return titles;
        }
        // A bar counts for a day when it covers the middle of that day's cell, so touching a
        // neighbour's edge is not enough. For example, with cells 150 wide, a bar from 300 to 600
        // covers the middles at 375 and 525 and is counted for both days.
        const float middle = cell->Layout().screenRect.x + cell->Layout().screenRect.width / 2.0f;
        for (const auto* bar : page.Row(cell->RowIndex()).Bars()) {
            const auto& rect = bar->Layout().screenRect;
            if (bar->eventData() != nullptr && rect.x <= middle && middle <= rect.x + rect.width) {
                titles.push_back(bar->eventData()->title());
            }
        }
        return titles;
    }
    std::vector<std::string> ListedTitles() {
        std::vector<std::string> titles;
        for (const auto* item : detail().eventListDisp()->Items()) {
            titles.push_back(item->GetEventData().title());
        }
        return titles;
    }

    Engine::NodeQuery Query() { return Engine::NodeQuery(runtime, host.CanvasSize()); }
    bool Shows(std::string_view text) { return !Query().WithText(text).empty(); }
    // Taps the one visible, tappable node of that name path (or drawn text), as a script does.
    bool Tap(std::string_view name, bool byText = false) {
        const Engine::NodeQuery query = Query();
        const auto targets = query.Targets(byText ? query.WithText(name) : query.WithName(name));
        // Returns false without tapping when nothing or more than one node matches.
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets.front().point);
        host.Wait(1.0);
        return true;
    }
    bool TapDay(int day) {
        // Pads the day to two digits: 6 becomes "Day-2024-05-06" and 13 becomes "Day-2024-05-13".
        // The month is fixed, so only days of May can be tapped.
        return Tap("Day-2024-05-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    }
    // Opens delete mode on the shown detail and deletes its row `index`.
    bool DeleteRow(int index) {
        // The order of the conditions is the order of the steps: press the delete button, check
        // that the mode came on, then press the button of the row, counted from 0. True means that
        // the taps landed, not that the event was deleted; the failing cases rely on that.
        return Tap(DayDetailDisp::kDeleteButtonName) && detail().IsDeleteMode() &&
               Tap("EventItem-" + std::to_string(index) + "/DeleteButton");
    }
    std::size_t OpenDialogs() { return runtime.FindObjectsOfType<Marrowgate::Dialog::Dialog>().size(); }

private:
    // Order matters: the folders, locale and plugins outlive the runtime.
    Testing::TemporaryDirectory m_Scratch;
    Platform::PosixFileSystem m_Files;
    // Exists for its initialiser, which creates the data folder before the environment below is
    // pointed at it. Keeping it apart from the calendars folder stops app data and calendar files
    // from mixing.
    bool m_DataFolder = std::filesystem::create_directories(m_Scratch.path() / "data");
    Platform::ScopedEnvironment m_Env{m_Files, (m_Scratch.path() / "data").string()};
    Platform::ScopedDeviceLocaleOverride m_Locale{"en-US"};
    // The events in the folder have times without a zone, so a fixed device zone keeps their days
    // and hours the same on every machine.
    Platform::ScopedDeviceTimeZoneOverride m_Zone{"UTC"};
    Platform::ScopedClockOverride m_Clock{
        std::make_shared<Platform::FixedClock>(DateTime(2024, 5, 15, 8, 0))};
    std::string m_Language = Engine::TextContext::Instance().Language();
    std::shared_ptr<Platform::Desktop::VdirCalendarStore> m_Store;
    std::shared_ptr<Platform::PluginFactory> m_Plugins;
    // Optional because it can only be made in the constructor body, once the plugins are
    // registered.
    std::optional<Platform::ScopedPluginFactoryOverride> m_PluginScope;

public:
    // Public, yet declared below the private members, because the place of the declaration decides
    // when it is destroyed.
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(AppMonthDayDetail, AHolidayAloneDoesNotOpenTheDayAndBesideAnEventIsNotListed) {
    MonthWithCalendars app;
    ASSERT_NE(app.calendar(), nullptr);
    // Gives the 13th an ordinary event beside its holiday, while the 6th has a holiday and nothing
    // else.
    app.SaveLocal("Dentist", 13);
    EXPECT_EQ(app.BarTitlesOn(6), std::vector<std::string>{"Golden Day"}) << "the month shows the holiday";

    // The tap itself succeeds, as the cell can be touched. Only the detail stays shut.
    ASSERT_TRUE(app.TapDay(6));
    EXPECT_FALSE(app.detail().isShown());
    DateTime selected;
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 6)) << "the day is selected all the same";

    ASSERT_TRUE(app.TapDay(13));
    ASSERT_TRUE(app.detail().isShown());
    EXPECT_EQ(app.ListedTitles(), std::vector<std::string>{"Dentist"});

    // With the detail open, the holiday alone closes it.
    ASSERT_TRUE(app.TapDay(6));
    EXPECT_FALSE(app.detail().isShown());
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 6));
}

TEST(AppMonthDayDetail, DeletingTheOnlyEventKeepsTheDetailOpenAndTakesItsBarAndSideDataAway) {
    MonthWithCalendars app;
    ASSERT_NE(app.calendar(), nullptr);
    const std::string id = app.SaveLocal("Dentist", 16);
    // Linked so that its removal can be seen below; GetData returns null once there is no entry
    // for the identifier.
    app.linker().SetData(id, {{EventAdditionalData::KEY_COLOR_ID, 10009}});
    ASSERT_EQ(app.BarTitlesOn(16), std::vector<std::string>{"Dentist"});

    ASSERT_TRUE(app.TapDay(16));
    ASSERT_TRUE(app.detail().isShown());
    ASSERT_TRUE(app.DeleteRow(0));

    EXPECT_TRUE(app.detail().isShown());
    EXPECT_FALSE(app.detail().IsDeleteMode());
    EXPECT_TRUE(app.ListedTitles().empty());
    EXPECT_TRUE(app.BarTitlesOn(16).empty()) << "the month row no longer draws it";
    // Read from the store again, so the event is gone there and not just from the drawn row.
    EXPECT_TRUE(app.StoredOn(16).empty());
    EXPECT_EQ(app.linker().GetData(id), nullptr);
    EXPECT_EQ(app.OpenDialogs(), 0u);
}

TEST(AppMonthDayDetail, AFailedDeleteSaysSoAndLeavesTheListTheEventAndItsSideDataAsTheyWere) {
    struct Case {
        const char* name;
        int day;
        const char* title;
        bool failingDisk;
        const char* message;
    };
    // The two cases are refused at different points: the first by the calendar's read-only mark,
    // the second by the system calls while writing. A null message means that only the general
    // text is checked.
    const Case cases[] = {
        {"a read-only calendar", 20, "Team rota", false, "This calendar can't be changed."},
        // Ending a series rewrites its file; the disk refuses.
        {"a write that fails", 22, "Weekly meeting", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonthWithCalendars app;
        ASSERT_NE(app.calendar(), nullptr);
        // The event as stored before the attempt, to be compared with the one read after it.
        const std::vector<EventData> before = app.StoredOn(c.day);
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(before[0].title(), c.title);
        // Side data belongs to the series (an occurrence's identifier changes with every expansion).
        const std::string id = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(before[0].id());
        app.linker().SetData(id, {{EventAdditionalData::KEY_COLOR_ID, 10009},
                                  {EventAdditionalData::KEY_IS_SHIFT_EVENT, true}});
        // A copy, not a pointer into the linker, so it still holds the old values if the attempted
        // delete changes the entry.
        const EventAdditionalData side = *app.linker().GetData(id);
        app.Refresh();

        ASSERT_TRUE(app.TapDay(c.day));
        ASSERT_EQ(app.ListedTitles(), std::vector<std::string>{c.title});
        // The failing calls are in force only around the delete. They start after the day has been
        // opened and end before the store is read again, so nothing but the delete meets them.
        std::optional<Platform::Desktop::ScopedVdirSystemCallsOverride> failing;
        if (c.failingDisk) {
            failing.emplace(std::make_shared<FailingWrites>());
        }
        ASSERT_TRUE(app.DeleteRow(0));
        failing.reset();

        EXPECT_EQ(app.OpenDialogs(), 1u);
        EXPECT_TRUE(app.Shows("Couldn't delete this event."));
        if (c.message != nullptr) {
            EXPECT_TRUE(app.Shows(c.message));
        }
        EXPECT_TRUE(app.detail().isShown());
        EXPECT_FALSE(app.detail().IsDeleteMode());
        EXPECT_EQ(app.ListedTitles(), std::vector<std::string>{c.title}) << "the row is back";
        const std::vector<EventData> after = app.StoredOn(c.day);
        ASSERT_EQ(after.size(), 1u);
        // Compared without the identifier, which may differ between two expansions of the same
        // series.
        EXPECT_TRUE(after[0].IsEqualWithoutID(before[0]));
        ASSERT_NE(app.linker().GetData(id), nullptr);
        EXPECT_EQ(*app.linker().GetData(id), side);
        EXPECT_EQ(app.BarTitlesOn(c.day), std::vector<std::string>{c.title});
        // Closes the dialog by its drawn text, and the count after it shows that no second one was
        // waiting underneath.
        ASSERT_TRUE(app.Tap("OK", true));
        EXPECT_EQ(app.OpenDialogs(), 0u);
    }
}

TEST(AppMonthDayDetail, DeletingALaterOccurrenceOfADeviceSeriesEndsItThereAndKeepsItsSideData) {
    MonthWithCalendars app;
    ASSERT_NE(app.calendar(), nullptr);
    const std::vector<EventData> first = app.StoredOn(1);
    ASSERT_EQ(first.size(), 1u);
    // The first occurrence carries the bare identifier of the series, which is why the later one
    // matches it below once its repeat part is removed.
    const std::string seriesId = first[0].id();
    app.linker().SetData(seriesId, {{EventAdditionalData::KEY_COLOR_ID, 10004}});
    app.Refresh();

    ASSERT_TRUE(app.TapDay(22));
    ASSERT_EQ(app.ListedTitles(), std::vector<std::string>{"Weekly meeting"});
    EXPECT_EQ(Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(
                  app.detail().eventListDisp()->Items()[0]->GetEventData().id()),
              seriesId);
    // Deletes from the 22nd onwards: the 22nd and 29th go, while the 1st, 8th and 15th stay.
    // Unlike the delete of a single event, this must leave the side data, because the remaining
    // occurrences still use it.
    ASSERT_TRUE(app.DeleteRow(0));
    EXPECT_EQ(app.OpenDialogs(), 0u);

    for (int day : {22, 29}) {
        EXPECT_TRUE(app.StoredOn(day).empty()) << "gone from " << day;
    }
    for (int day : {1, 8, 15}) {
        EXPECT_EQ(app.StoredOn(day).size(), 1u) << "kept on " << day;
    }
    ASSERT_NE(app.linker().GetData(seriesId), nullptr) << "the earlier occurrences keep their colour";
    EXPECT_EQ(app.linker().GetData(seriesId)->colorId(), 10004);
    EXPECT_TRUE(app.BarTitlesOn(29).empty());
    EXPECT_EQ(app.BarTitlesOn(15), std::vector<std::string>{"Weekly meeting"});
}

TEST(AppMonthDayDetail, AnOvernightShiftIsOnItsStartDayOnlyInTheOneDayStyleAndOnBothInTheOther) {
    // Each style gets an app of its own, so no shift or setting is left over from the first round.
    for (const bool oneDay : {true, false}) {
        SCOPED_TRACE(oneDay ? "one day" : "spanning");
        MonthWithCalendars app;
        ASSERT_NE(app.calendar(), nullptr);
        Database::applicationSetting().SetShiftDisplayStyle(
            oneDay ? Marrowgate::Data::ApplicationSetting::ShiftStyleOneDay : 1);
        EventData night;
        night.SetTitle("Night");
        night.SetCalendarID("local_000");
        // The constructor takes one day for both ends, which would put the end at 06:00 before the
        // start at 22:00. Moving the end day to the 17th makes it an eight-hour night, and this
        // must happen before SetupDate takes the period.
        Marrowgate::Data::Period period(2024, 5, 16, 22, 0, 6, 0);
        period.endDay = 17;
        night.SetupDate(period);
        const std::string id = app.manager().SaveNewEvent(night);
        // An event counts as a shift only through its side data. That needs the identifier from
        // saving, so it comes after the save and before the refresh that draws it.
        app.linker().SetData(id, {{EventAdditionalData::KEY_IS_SHIFT_EVENT, true}});
        app.Refresh();

        EXPECT_EQ(app.BarTitlesOn(16), std::vector<std::string>{"Night"});
        EXPECT_EQ(app.BarTitlesOn(17),
                  oneDay ? std::vector<std::string>{} : std::vector<std::string>{"Night"});
        // The morning after opens only where the shift is drawn, and lists it there.
        ASSERT_TRUE(app.TapDay(17));
        EXPECT_EQ(app.detail().isShown(), !oneDay);
        if (!oneDay) {
            EXPECT_EQ(app.ListedTitles(), std::vector<std::string>{"Night"});
        }
        ASSERT_TRUE(app.TapDay(16));
        ASSERT_TRUE(app.detail().isShown());
        EXPECT_EQ(app.ListedTitles(), std::vector<std::string>{"Night"});
    }
}

TEST(AppMonthDayDetail, AChangedWeekStartShowsAtTheNextRefresh) {
    MonthWithCalendars app;
    ASSERT_NE(app.calendar(), nullptr);
    // The reference is kept across the refresh, but the page is asked for again in each check, so
    // the checks see the current layout.
    const auto& disp = app.calendar()->GetCalendarDisp();
    // May 2024 begins on a Wednesday: from Sunday the page opens on 28 April, from Monday on 29 April.
    EXPECT_EQ(disp.GetCurrentPage().LeftTopDateTime(), DateTime(2024, 4, 28));
    // 1 stands for Monday, the same numbering that DayOfWeek uses at the end of this test.
    Database::applicationSetting().SetStartWeekday(1);
    app.host.Frames(2);
    EXPECT_EQ(disp.GetCurrentPage().LeftTopDateTime(), DateTime(2024, 4, 28)) << "not before the refresh";
    app.calendar()->UpdateDispAll(false);
    app.host.Frames(2);
    EXPECT_EQ(disp.GetCurrentPage().LeftTopDateTime(), DateTime(2024, 4, 29));
    EXPECT_EQ(disp.GetCurrentPage().GetDateNumber(DateTime(2024, 4, 28)), nullptr);
    // The page has 42 cells, and 41 days after 29 April is 9 June. Under the Sunday start the last
    // cell was 8 June, so this date proves that the whole grid moved.
    EXPECT_NE(disp.GetCurrentPage().GetDateNumber(DateTime(2024, 6, 9)), nullptr)
        << "the last cell is Sunday";
    // The neighbours follow too.
    EXPECT_EQ(disp.GetPage(1).LeftTopDateTime().DayOfWeek(), 1);
}

} // namespace
