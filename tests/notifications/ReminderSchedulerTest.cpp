// Reminders of local events: their fire times and texts, the table of which notifications belong to which
// event, withdrawing them as events change, and the table's file.

#include "notifications/ReminderScheduler.h"

#include "base/Log.h"
#include "calendar/EventData.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/RecurrenceRule.h"
#include "platform/Clock.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TextSource.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace Marrowgate;
using Data::Alarm;
using Data::EventData;
using Data::LocalCalendarData;
using Data::Period;
using Notifications::ReminderScheduler;
using Talvorn::Platform::DateTime;
using Talvorn::Platform::LocalNotification;
using Talvorn::Platform::NotificationPermission;

// Schedules with rising identifiers and remembers what is still scheduled.
class RecordingService final : public Talvorn::Platform::ILocalNotificationService {
public:
    void RegisterChannel(const Talvorn::Platform::NotificationChannel&) override {}
    void RequestPermission() override {}
    NotificationPermission GetPermissionStatus() override { return NotificationPermission::Allowed; }
    std::optional<int> Schedule(const LocalNotification& notification, std::string_view channel) override {
        EXPECT_EQ(channel, "MarrowgateChannel");
        EXPECT_EQ(notification.smallIcon, "icon_0");
        // A refusal uses up no identifier and leaves no trace in scheduled.
        if (refuse) {
            return std::nullopt;
        }
        // Identifiers start at 1 and are never reused, so expected values such as "1" or "2"
        // follow directly from the order of scheduling.
        scheduled.emplace(++lastId, notification);
        return lastId;
    }
    bool Cancel(int id) override {
        // Every request is noted, even for an identifier that is not scheduled; the result tells
        // whether there was something to cancel.
        cancelled.push_back(id);
        return scheduled.erase(id) > 0;
    }
    void CancelAll() override {
        // The counter lets a test tell one sweeping call from many single ones, which end up in
        // cancelled instead.
        ++cancelAllCount;
        scheduled.clear();
    }

    // "yyyy-MM-dd HH:mm:ss" of every scheduled notification, in identifier order.
    std::vector<std::string> FireTimes() const {
        std::vector<std::string> times;
        for (const auto& [id, notification] : scheduled) {
            times.push_back(notification.fireTime.ToString());
        }
        return times;
    }

    int lastId = 0;
    bool refuse = false;
    int cancelAllCount = 0;
    std::map<int, LocalNotification> scheduled;
    std::vector<int> cancelled;
};

// Dates as "<format> y-m-d", texts as "<key>", so that the message shows what was asked for.
class EchoTextSource final : public Talvorn::Platform::ITextSource {
public:
    std::string GetLocalizedString(std::string_view key) const override {
        return "<" + std::string(key) + ">";
    }
    std::string GetDateString(int y, int m, int d, std::string_view format) const override {
        // Month and day are written without padding, so 1 May 2024 asked for with MMMdEEE reads
        // "<MMMdEEE 2024-5-1>".
        return fmt::format("<{} {}-{}-{}>", format, y, m, d);
    }
    std::string GetLocalizedDayOfWeekString(int, bool) const override { return "null"; }
    std::string GetLocalizedMonthSymbol(int) const override { return "null"; }
};

// The offsets are seconds relative to the start of the event, negative for earlier: -600 on an
// event at 09:00 means 08:50. Their order is kept in the alarms.
EventData MakeEvent(const std::string& id, Period period, std::vector<double> offsets) {
    EventData event;
    event.SetId(id);
    event.SetTitle("title " + id);
    event.SetCalendarID("local_000");
    event.SetupDate(period);
    std::vector<Alarm> alarms;
    for (double offset : offsets) {
        alarms.emplace_back(offset);
    }
    event.SetAlarms(std::move(alarms));
    return event;
}

Period WholeDay(int y, int m, int d) {
    Period period(y, m, d, 0, 0, 0, 0);
    period.wholeday = true;
    return period;
}

// An event from 09:00 to 10:00 that repeats every day. No end is set, so the number of its
// reminders is bounded only by the scheduler's window.
EventData MakeDailySeries(const std::string& id, int y, int m, int d, std::vector<double> offsets) {
    EventData event = MakeEvent(id, Period(y, m, d, 9, 0, 10, 0), std::move(offsets));
    event.SetRecurrenceRule(Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_DAILY, 1));
    return event;
}

// The members depend on their order. The folder exists before the environment that points to it,
// and clock, texts and service are all overridden before the scheduler is constructed. They are
// destroyed in reverse, so the overrides are lifted before the folder goes.
struct Fixture : ::testing::Test {
    Talvorn::Testing::TemporaryDirectory folder{"talvorn-reminders"};
    Talvorn::Platform::PosixFileSystem files;
    Talvorn::Platform::ScopedEnvironment environment{files, folder.path().string()};
    // Now is 08:00 on 15 April 2024, so a reminder at 08:50 on the same day is still ahead.
    std::shared_ptr<Talvorn::Platform::FixedClock> clock =
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 4, 15, 8, 0));
    Talvorn::Platform::ScopedClockOverride clockScope{clock};
    Talvorn::Platform::ScopedTextSourceOverride texts{std::make_shared<EchoTextSource>()};
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    Talvorn::Platform::ScopedLocalNotificationServiceOverride serviceScope{service};
    std::shared_ptr<ReminderScheduler> scheduler = MakeScheduler();
    // This override links the calendar to the scheduler: the tests add, replace and delete events
    // on a LocalCalendarData and the reminders follow without a direct call.
    Data::ScopedLocalNotificationSchedulerOverride schedulerScope{scheduler};

    // Nothing is scheduled without permission, so it is granted here at once. The function is
    // static because it runs in a member initialiser, while the fixture is still being built.
    static std::shared_ptr<ReminderScheduler> MakeScheduler() {
        auto made = std::make_shared<ReminderScheduler>();
        made->SetPermission(NotificationPermission::Allowed);
        return made;
    }
    std::filesystem::path TablePath() const { return folder / "NotificationDataTable.json"; }
    // A file that does not exist gives an empty string, not an error.
    std::string TableText() const {
        std::ifstream in(TablePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> RecordedIds(const std::string& eventId) {
        // The local copy keeps the entry that Find points to alive until its identifiers have been
        // returned.
        Notifications::NotificationDataTable table = scheduler->table();
        const Notifications::NotificationData* data = table.Find(eventId);
        // An event without an entry and an entry without identifiers both give an empty list;
        // tests that must tell them apart look at m_Datas.
        return data == nullptr ? std::vector<std::string>{} : data->m_NotificationIDs;
    }
};

using ReminderSchedulerTest = Fixture;

TEST_F(ReminderSchedulerTest, FireTimesAreTheStartPlusEachOffset) {
    struct Case {
        const char* name;
        Period period;
        std::vector<double> offsets;
        std::vector<std::string> fireTimes;
        std::string message;
    };
    // A whole-day event counts from midnight: -43200 seconds is twelve hours back, noon of the day
    // before, and 32400 is nine hours on, 09:00 of the day itself.
    const Case cases[] = {
        {"timed",
         Period(2024, 5, 1, 9, 0, 10, 30),
         {-600, -3600},
         {"2024-05-01 08:50:00", "2024-05-01 08:00:00"},
         "<MMMdEEE 2024-5-1> 09:00 - 10:30"},
        {"whole day",
         WholeDay(2024, 5, 1),
         {-43200, 32400},
         {"2024-04-30 12:00:00", "2024-05-01 09:00:00"},
         "<MMMdEEE 2024-5-1> <WHOLEDAY>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventData event = MakeEvent("event", c.period, c.offsets);
        std::vector<std::string> times;
        for (const auto& param : ReminderScheduler::MakeParams(event)) {
            times.push_back(param.fireTime().ToString());
            EXPECT_EQ(param.title(), "title event");
            EXPECT_EQ(param.message(), c.message);
        }
        // The times come in the order of the offsets, not sorted by time: 08:50 stands before
        // 08:00.
        EXPECT_EQ(times, c.fireTimes);
    }
}

TEST_F(ReminderSchedulerTest, AddingAnEventSchedulesItsFutureRemindersUnderOneEntry) {
    LocalCalendarData calendar;
    // The clock has to move before the events are added, because adding is when past reminders are
    // left out.
    clock->SetNowLocal(DateTime(2024, 5, 1, 8, 30));
    // 08:00 has passed; 08:50 and the whole-day ones of the next day are ahead.
    calendar.AddNewEvent(MakeEvent("timed", Period(2024, 5, 1, 9, 0, 10, 0), {-600, -3600}));
    calendar.AddNewEvent(MakeEvent("allday", WholeDay(2024, 5, 2), {-43200, 32400}));
    // Of the four offsets three remain. The first whole-day reminder falls at noon on 1 May, still
    // ahead of 08:30.
    EXPECT_EQ(service->FireTimes(), (std::vector<std::string>{"2024-05-01 08:50:00", "2024-05-01 12:00:00",
                                                              "2024-05-02 09:00:00"}));
    // The skipped 08:00 reminder used no identifier, so this one has number 1. The table stores
    // the numbers as text.
    EXPECT_EQ(RecordedIds("timed"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(RecordedIds("allday"), (std::vector<std::string>{"2", "3"}));
    // The whole text is compared, which fixes the file's layout: an indent of four spaces and the
    // entries in the order they were added.
    EXPECT_EQ(TableText(), "{\n    \"m_Datas\": [\n        {\n            \"m_EventID\": \"timed\",\n"
                           "            \"m_NotificationIDs\": [\n                \"1\"\n            ]\n"
                           "        },\n        {\n            \"m_EventID\": \"allday\",\n"
                           "            \"m_NotificationIDs\": [\n                \"2\",\n"
                           "                \"3\"\n            ]\n        }\n    ]\n}");
}

TEST_F(ReminderSchedulerTest, NothingIsScheduledOrRecordedWithoutPermissionOrWhenTheServiceRefuses) {
    LocalCalendarData calendar;
    for (NotificationPermission permission :
         {NotificationPermission::NotRequested, NotificationPermission::Denied,
          NotificationPermission::Pending}) {
        scheduler->SetPermission(permission);
        calendar.AddNewEvent(MakeEvent("a", Period(2024, 5, 1, 9, 0, 10, 0), {-600}));
    }
    scheduler->SetPermission(NotificationPermission::Allowed);
    service->refuse = true;
    // Now permission is granted and the service itself returns no identifier. An event with
    // nothing scheduled must not leave an empty entry in the table.
    calendar.AddNewEvent(MakeEvent("b", Period(2024, 5, 1, 9, 0, 10, 0), {-600}));
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_TRUE(scheduler->table().m_Datas.empty());
    // With nothing to record, the table file is not even created.
    EXPECT_FALSE(std::filesystem::exists(TablePath()));
}

TEST_F(ReminderSchedulerTest, ADailySeriesGetsOneReminderPerOccurrenceOfTheNextTwoMonths) {
    LocalCalendarData calendar;
    calendar.AddNewEvent(MakeDailySeries("series", 2024, 4, 1, {-600}));
    // Today (15 April, 08:00) up to 15 June: every day's 08:50, once, under the series' one entry.
    const std::vector<std::string> times = service->FireTimes();
    // 16 days from 15 to 30 April, 31 in May and 15 up to 15 June make 62. The occurrences from 1
    // to 14 April are past and get nothing.
    ASSERT_EQ(times.size(), 62u);
    DateTime expected(2024, 4, 15, 8, 50);
    for (const std::string& time : times) {
        EXPECT_EQ(time, expected.ToString());
        expected = expected.AddDays(1);
    }
    Notifications::NotificationDataTable table = scheduler->table();
    ASSERT_EQ(table.m_Datas.size(), 1u);
    EXPECT_EQ(table.m_Datas[0].m_EventID, "series");
    EXPECT_EQ(table.m_Datas[0].m_NotificationIDs.size(), 62u);

    // The month screen's refresh on a later day moves the window on, and leaves nothing stale behind.
    clock->SetNowLocal(DateTime(2024, 5, 1, 12, 0));
    calendar.UpdateRecurrenceInstancesNotification();
    const std::vector<std::string> later = service->FireTimes();
    ASSERT_FALSE(later.empty());
    // At noon on 1 May that day's 08:50 is already over, so the list starts on 2 May; the window
    // of two months ends on 1 July.
    EXPECT_EQ(later.front(), "2024-05-02 08:50:00");
    EXPECT_EQ(later.back(), "2024-07-01 08:50:00");
    // The new identifiers replace the old ones. Were they added to them, the entry would hold 62
    // more than the service has scheduled.
    EXPECT_EQ(scheduler->table().m_Datas.at(0).m_NotificationIDs.size(), later.size());
}

TEST_F(ReminderSchedulerTest, DeletingALaterOccurrenceReschedulesTheRestOfTheSeries) {
    LocalCalendarData calendar;
    calendar.AddNewEvent(MakeDailySeries("series", 2024, 4, 1, {-600}));
    // The occurrence is fetched through a range of a single day, because only the calendar can
    // produce it with its own identifier.
    const Data::EventList day =
        calendar.GetLocalEvents("local_000", Data::PeriodParam(2024, 4, 20, 2024, 4, 20));
    ASSERT_EQ(day.size(), 1u);
    ASSERT_NE(day.events[0].id(), "series"); // the occurrence carries its "/RID" suffix

    calendar.DeleteEvent(day.events[0]);

    // Deleting the occurrence of 20 April ends the series there: the later days lose their
    // reminders too, and 15 to 19 April remain.
    EXPECT_EQ(service->FireTimes(),
              (std::vector<std::string>{"2024-04-15 08:50:00", "2024-04-16 08:50:00", "2024-04-17 08:50:00",
                                        "2024-04-18 08:50:00", "2024-04-19 08:50:00"}));
    // The entry is still found under the identifier of the series, not that of the deleted
    // occurrence.
    EXPECT_EQ(RecordedIds("series").size(), 5u);
}

TEST_F(ReminderSchedulerTest, WithdrawingCancelsWhatTheTableRecordsWhateverTheEventLooksLikeNow) {
    LocalCalendarData calendar;
    const EventData timed = MakeEvent("timed", Period(2024, 5, 1, 9, 0, 10, 0), {-600, -3600});
    calendar.AddNewEvent(timed);
    calendar.AddNewEvent(MakeDailySeries("series", 2024, 4, 1, {-600}));
    // Two reminders of the timed event and 62 of the series.
    ASSERT_EQ(service->scheduled.size(), 64u);

    // An edit that drops every alarm, made after the permission was taken away.
    scheduler->SetPermission(NotificationPermission::Denied);
    EventData edited = timed;
    // Without alarms the edited event no longer shows what was scheduled for it, so the
    // identifiers to cancel can come only from the table.
    edited.SetAlarms({});
    calendar.ReplaceEvent(timed, edited);
    EXPECT_TRUE(RecordedIds("timed").empty());
    // Exactly the two reminders of the timed event are gone. Cancelling worked although the
    // permission is denied, and the series is untouched.
    EXPECT_EQ(service->scheduled.size(), 62u);

    // An occurrence (with its "/RID" suffix) stands for the whole series' entry.
    const Data::EventList day =
        calendar.GetLocalEvents("local_000", Data::PeriodParam(2024, 4, 20, 2024, 4, 20));
    ASSERT_EQ(day.size(), 1u);
    EventData occurrence = day.events[0];
    occurrence.SetAlarms({});
    // Called on the scheduler directly, so the series itself stays in the calendar and only its
    // reminders are withdrawn.
    scheduler->DeleteLocalNotifications(occurrence);
    EXPECT_TRUE(service->scheduled.empty());
    EXPECT_TRUE(scheduler->table().m_Datas.empty());
    // When the last entry goes, the file stays and holds an empty list, unlike after
    // WithdrawEverything, which deletes it.
    EXPECT_EQ(TableText(), "{\n    \"m_Datas\": []\n}");
}

TEST_F(ReminderSchedulerTest, TheTableIsReplacedThroughARenameAndReadBackOnTheNextStart) {
    LocalCalendarData calendar;
    calendar.AddNewEvent(MakeEvent("first", Period(2024, 5, 1, 9, 0, 10, 0), {-600}));
    // The inode number shows whether the file was replaced or overwritten: writing in place would
    // keep it, while renaming a finished file over the old one brings in another.
    struct stat before {};
    ASSERT_EQ(::stat(TablePath().c_str(), &before), 0);
    calendar.AddNewEvent(MakeEvent("second", Period(2024, 5, 2, 9, 0, 10, 0), {-600}));
    struct stat after {};
    ASSERT_EQ(::stat(TablePath().c_str(), &after), 0);
    // A new file took the old one's place: a crash mid-write leaves one of the two whole.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_FALSE(std::filesystem::exists(folder / "NotificationDataTable.json.tmp"));

    // A second scheduler has nothing but the file to learn from, so finding both entries proves
    // that they were written in full.
    ReminderScheduler restarted;
    EXPECT_FALSE(restarted.TableWasUnreadable());
    const Notifications::NotificationDataTable table = restarted.table();
    ASSERT_EQ(table.m_Datas.size(), 2u);
    EXPECT_EQ(table.m_Datas[1].m_EventID, "second");
}

TEST_F(ReminderSchedulerTest, AnUnreadableTableIsRebuiltFromTheStoredEvents) {
    // An armed reminder of an event deleted while the table was damaged: its number is lost with the table.
    service->scheduled.emplace(++service->lastId,
                               LocalNotification{"gone", "", DateTime(2024, 4, 20, 8, 0), ""});
    {
        std::ofstream out(TablePath());
        // The JSON breaks off in the middle of an entry. The enclosing block closes the stream, so
        // the text is on disk before a scheduler reads it.
        out << "{\"m_Datas\": [{\"m_EventID\": ";
    }
    LocalCalendarData calendar;
    {
        // With no scheduler in place, the calendar stores these events without scheduling anything
        // and without touching the damaged file.
        Data::ScopedLocalNotificationSchedulerOverride none(nullptr);
        calendar.AddNewEvent(MakeEvent("kept", Period(2024, 5, 1, 9, 0, 10, 0), {-600}));
        calendar.AddNewEvent(MakeDailySeries("series", 2024, 4, 10, {-600}));
        calendar.AddNewEvent(MakeEvent("past", Period(2024, 4, 1, 9, 0, 10, 0), {-600}));
    }

    // The capture has to start before the next line, because the error is logged while the
    // scheduler is being constructed.
    Talvorn::Base::ScopedLogCapture log;
    auto restarted = std::make_shared<ReminderScheduler>();
    restarted->SetPermission(NotificationPermission::Allowed);
    ASSERT_TRUE(restarted->TableWasUnreadable());
    EXPECT_TRUE(log.ContainsPrefix(Talvorn::Base::LogLevel::Error,
                                   "[NotificationManager] the reminder table cannot be read"));
    restarted->Rebuild(calendar);

    // The identifier of "gone" is in no table, so cancelling one by one could not reach it; only
    // cancelling everything does.
    EXPECT_EQ(service->cancelAllCount, 1);
    EXPECT_EQ(service->scheduled.size(), 63u); // 62 of the series, 1 of "kept"; "gone" is withdrawn
    const Notifications::NotificationDataTable table = restarted->table();
    // "past" has no entry, since its only reminder, on 1 April at 08:50, lies before now.
    ASSERT_EQ(table.m_Datas.size(), 2u);
    EXPECT_EQ(table.m_Datas[0].m_EventID, "kept");
    EXPECT_EQ(table.m_Datas[1].m_EventID, "series");
    // Rebuilding also clears the flag, so this scheduler no longer counts its table as unreadable.
    EXPECT_FALSE(restarted->TableWasUnreadable());
    EXPECT_FALSE(ReminderScheduler().TableWasUnreadable()); // the file is whole again
}

TEST_F(ReminderSchedulerTest, WithdrawingEverythingCancelsAllAndDeletesTheTable) {
    LocalCalendarData calendar;
    calendar.AddNewEvent(MakeEvent("a", Period(2024, 5, 1, 9, 0, 10, 0), {-600}));
    ASSERT_TRUE(std::filesystem::exists(TablePath()));
    std::string error;
    // A static function that needs no scheduler object; it reports failure through its result and
    // the error text.
    EXPECT_TRUE(ReminderScheduler::WithdrawEverything(error)) << error;
    EXPECT_EQ(service->cancelAllCount, 1);
    EXPECT_TRUE(service->scheduled.empty());
    // The file itself is removed, not just emptied.
    EXPECT_FALSE(std::filesystem::exists(TablePath()));
    EXPECT_TRUE(ReminderScheduler::WithdrawEverything(error)) << error; // nothing left is no failure
}

} // namespace
