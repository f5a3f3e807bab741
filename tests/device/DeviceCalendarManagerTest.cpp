/*
 * Checks the manager that joins the app's own calendar with those of the device, using a fake
 * plugin in the device's place. A test typically prepares a DeviceHarness, calls Start with the
 * switches for device calendars and holidays, and then queries or edits through the manager.
 * Device traffic ends up in the fake, whose recorded calls show what was read or written; local
 * events, settings and side data live in the Database and are reached through static calls. Start
 * acts on the permission status and calendar list of that moment, so both must be set before it,
 * while device events may be added until their range is first read.
 */
#include "DeviceHarness.h"
#include "base/Log.h"
#include "calendar/CalendarDirectory.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/EventContext.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/Util.h"
#include "data/DatabaseEventContext.h"
#include "device/DeviceSalaryEventSource.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace DeviceTest;
using Marrowgate::Data::CalendarAuthorizationStatus;
using Marrowgate::Data::CalendarAuthorizationStatusExtension;
using Marrowgate::Data::Color;
using Marrowgate::Data::EventAdditionalData;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;

namespace {

// Keeps the order of the list, because the tests compare order as well as content: the local
// calendar is expected ahead of the device's.
std::vector<std::string> CalendarIds(const std::vector<CalendarData>& calendars) {
    std::vector<std::string> ids;
    for (const CalendarData& calendar : calendars) {
        ids.push_back(calendar.id());
    }
    return ids;
}

// The calendars whose events were read from the device, in call order.
std::vector<std::string> ReadCalendars(const FakePluginFactory& fake) {
    std::vector<std::string> ids;
    for (const PluginCall& call : fake.CallsOf("GetEventsJson")) {
        // The calendar identifier is the seventh argument of the plugin call. Both at and std::get
        // throw on a mismatch, so a changed argument list fails the test instead of giving wrong
        // identifiers.
        ids.push_back(std::get<std::string>(call.args.at(6)));
    }
    return ids;
}

} // namespace

// ----- Access

TEST(DeviceCalendarManagerTest, PluginStatusNumbersMapOntoTheAccessStatus) {
    // Numbers outside 0 to 3 must all end in Null, including negative ones, so that an unexpected
    // answer from the plugin is never taken for a grant.
    const struct {
        int number;
        CalendarAuthorizationStatus status;
    } cases[] = {
        {0, CalendarAuthorizationStatus::NOT_DECIDED}, {1, CalendarAuthorizationStatus::OK},
        {2, CalendarAuthorizationStatus::REJECTED},    {3, CalendarAuthorizationStatus::RESTRICTED},
        {4, CalendarAuthorizationStatus::Null},        {-1, CalendarAuthorizationStatus::Null},
        {99, CalendarAuthorizationStatus::Null},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarAuthorizationStatusExtension::FromPluginStatus(c.number), c.status) << c.number;
    }

    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(false, false);
    const struct {
        int number;
        bool authorized;
        bool rejected;
    } answers[] = {
        {0, false, false}, {1, true, false}, {2, false, true}, {3, false, true}, {7, false, false}};
    // The status changes under a running manager, so each question has to ask the plugin afresh.
    // RESTRICTED (3) counts as rejected just like 2, while the unknown 7 is neither authorized nor
    // rejected.
    for (const auto& a : answers) {
        app.device.status = a.number;
        EXPECT_EQ(manager.IsAuthorized(), a.authorized) << a.number;
        EXPECT_EQ(manager.IsAuthorizationRejected(), a.rejected) << a.number;
    }
}

TEST(DeviceCalendarManagerTest, StartWithoutAccessSwitchesDeviceCalendarsAndHolidaysOffAndSaves) {
    DeviceHarness app;
    // Has to be set before Start, because the start is what compares the switches with the access
    // and turns them off.
    app.device.status = 2;
    DeviceCalendarManager& manager = app.Start(true, true);
    EXPECT_FALSE(Database::applicationSetting().useDeviceCalendar());
    EXPECT_FALSE(Database::applicationSetting().displayHolidays());
    EXPECT_EQ(CalendarIds(manager.GetAllCalendars()), std::vector<std::string>{"local_000"});
    // Without access the calendar list is not even requested from the plugin.
    EXPECT_EQ(app.device.fake->CallCount("GetCalendarsJson"), 0U);
    // Written with the next flush: a restart keeps the switches off.
    app.runtime.Quit();
    app.Tick();
    std::string saved;
    app.disk.fs.ReadFile("/data/ApplicationSetting.json", saved);
    EXPECT_NE(saved.find("\"m_UseDeviceCalendar\":false"), std::string::npos) << saved;
}

TEST(DeviceCalendarManagerTest, AccessRequestIsAnsweredByTheCallbackOrAtOnceWhenRejected) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(false, false);
    std::vector<bool> answers;
    const auto record = [&](bool granted) { answers.push_back(granted); };

    app.device.status = 0;
    // While the status is undecided the plugin is asked and the callback is kept. The answer
    // arrives later through OnRequestEntityComplete, where "granted" gives true and "denied" gives
    // false.
    manager.StartRequestEntity(record);
    EXPECT_EQ(app.device.fake->CallCount("RequestPermissions"), 1U);
    EXPECT_TRUE(answers.empty());
    manager.OnRequestEntityComplete("granted");
    manager.StartRequestEntity(record);
    manager.OnRequestEntityComplete("denied");
    // An answer without a pending request changes nothing.
    manager.OnRequestEntityComplete("granted");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // Rejected: no request, false at once, and the alert with the localised texts.
    answers.clear();
    app.device.status = 3;
    manager.StartRequestEntity(record);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The two requests are those made above while the status was 0; the rejected attempt adds
    // none.
    EXPECT_EQ(app.device.fake->CallCount("RequestPermissions"), 2U);
    ASSERT_EQ(app.device.fake->CallCount("ShowRejectedAlert"), 1U);
    const PluginCall alert = app.device.fake->CallsOf("ShowRejectedAlert").front();
    // The expected texts are localisation keys in angle brackets, so these lines check which key
    // goes into which argument: title, message, then button.
    EXPECT_EQ(std::get<std::string>(alert.args.at(0)), "<EK_REJECTED_ALERT_TITLE_ANDROID>");
    EXPECT_EQ(std::get<std::string>(alert.args.at(1)), "<EK_REJECTED_ALERT_MESSAGE_ANDROID>");
    EXPECT_EQ(std::get<std::string>(alert.args.at(2)), "<EK_REJECTED_ALERT_BUTTON_TITLE>");
}

// Only one callback can be waiting. Starting a second request answers the first with false before
// taking its place, so no caller is left without an answer, and the single "granted" then reaches
// the second callback alone.
TEST(DeviceCalendarManagerTest, ANewerRequestAnswersTheUnansweredOneFalse) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(false, false);
    app.device.status = 0;
    std::vector<std::string> answers;
    manager.StartRequestEntity([&](bool granted) { answers.push_back(granted ? "first:yes" : "first:no"); });
    manager.StartRequestEntity(
        [&](bool granted) { answers.push_back(granted ? "second:yes" : "second:no"); });
    manager.OnRequestEntityComplete("granted");
    EXPECT_EQ(answers, (std::vector<std::string>{"first:no", "second:yes"}));
}

// ----- Calendars

TEST(DeviceCalendarManagerTest, CalendarListsFollowTheTwoSwitches) {
    // The holiday calendar is listed whenever device calendars are on, even with the holiday
    // switch off, because that switch governs which events are shown and not the list. It is
    // missing from the modifiable calendars in each case. With both switches off the plugin is not
    // asked at all, hence 0 reads.
    const struct {
        bool useDevice;
        bool holidays;
        std::vector<std::string> all;
        std::vector<std::string> modifiable;
        int reads;
    } cases[] = {
        {false, false, {"local_000"}, {"local_000"}, 0},
        {false, true, {"local_000", "dev-holidays"}, {"local_000"}, 1},
        {true, false, {"local_000", "dev-work", "dev-holidays"}, {"local_000", "dev-work"}, 1},
        {true, true, {"local_000", "dev-work", "dev-holidays"}, {"local_000", "dev-work"}, 1},
    };
    for (const auto& c : cases) {
        DeviceHarness app;
        DeviceCalendarManager& manager = app.Start(c.useDevice, c.holidays);
        EXPECT_EQ(CalendarIds(manager.GetAllCalendars()), c.all) << c.useDevice << c.holidays;
        EXPECT_EQ(CalendarIds(manager.GetModifiableCalendars()), c.modifiable) << c.useDevice << c.holidays;
        EXPECT_EQ(CalendarIds(manager.GetLocalCalendars()), std::vector<std::string>{"local_000"});
        ASSERT_EQ(app.device.fake->CallCount("GetCalendarsJson"), static_cast<std::size_t>(c.reads));
        // The recorded call may be looked at only when there was one, since front on an empty list
        // is undefined.
        if (c.reads == 1) {
            // Holidays only exactly when device calendars are off.
            EXPECT_EQ(std::get<bool>(app.device.fake->CallsOf("GetCalendarsJson").front().args.at(0)),
                      !c.useDevice);
        }
    }
}

TEST(DeviceCalendarManagerTest, HolidaysOnlyNeverReadsOrdinaryDeviceEvents) {
    DeviceHarness app;
    app.device.Add(MakeEvent("meeting", "dev-work", 2024, 5, 6));
    app.device.Add(MakeWholeDay("holiday", "dev-holidays", 2024, 5, 6));
    DeviceCalendarManager& manager = app.Start(false, true);
    // The empty identifier is replaced by the store, which returns the one it gave. Tests that
    // need the event again keep that return value.
    Database::SaveNewEvent(MakeEvent("", "local_000", 2024, 5, 6));

    const EventList events = manager.GetEvents(PeriodParam(2024, 5));
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events.events[0].calendarID(), "local_000");
    EXPECT_EQ(events.events[1].id(), "holiday");
    // The result list alone would not prove the point, as ordinary events could be read and then
    // dropped. The recorded calls show that dev-work was never asked for.
    EXPECT_EQ(ReadCalendars(*app.device.fake), std::vector<std::string>{"dev-holidays"});
}

TEST(DeviceCalendarManagerTest, DeviceEntriesPosingAsLocalOrBrokenListsAreNotTaken) {
    DeviceHarness app;
    app.device.calendars.push_back(
        CalendarData("local_000", "Impostor", true, false, CalendarColor(0, 1, 0)));
    app.device.calendars.push_back(CalendarData("", "Nameless", true, false, CalendarColor(0, 1, 0)));
    DeviceCalendarManager& manager = app.Start(true, false);
    EXPECT_EQ(CalendarIds(manager.GetAllCalendars()),
              (std::vector<std::string>{"local_000", "dev-work", "dev-holidays"}));
    // The title tells the two apart: an entry from the device that carries the local identifier
    // must not replace the app's own calendar.
    EXPECT_EQ(manager.GetCalendar("local_000").title(), "TALVORN");

    ScopedLogCapture capture;
    // From here the plugin answers with text that is not valid JSON. The reload then drops the
    // device calendars it held before and logs an error, instead of throwing or keeping the old
    // list.
    app.device.fake->SetAnswer("GetCalendarsJson", std::string("{\"calendars\": [ nope"));
    manager.LoadCalendars();
    EXPECT_EQ(CalendarIds(manager.GetAllCalendars()), std::vector<std::string>{"local_000"});
    EXPECT_TRUE(
        capture.ContainsPrefix(LogLevel::Error, "[DeviceCalendarManager.LoadCalendars] not a calendar list"));
}

TEST(DeviceCalendarManagerTest, UnknownCalendarsFallBackToTheLocalCalendar) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    EXPECT_EQ(manager.GetCalendar("dev-work").title(), "Work");
    // GetCalendar always has something to return here, so its result does not tell whether the
    // identifier was known. CheckValidCalendarID is the call that answers that.
    EXPECT_EQ(manager.GetCalendar("gone").id(), "local_000");
    EXPECT_EQ(manager.GetCalendar("").id(), "local_000");
    EXPECT_TRUE(manager.CheckValidCalendarID("dev-work"));
    EXPECT_FALSE(manager.CheckValidCalendarID("gone"));
    EXPECT_FALSE(manager.CheckValidCalendarID(""));

    // A default device calendar that is no longer present: new events go to the local calendar.
    Database::applicationSetting().SetDefaultCalendarId("dev-removed");
    EXPECT_EQ(manager.GetDefaultCalendarID(), "local_000");
    EventData event = MakeEvent("", manager.GetDefaultCalendarID(), 2024, 5, 6);
    // GetDefaultCalendarID has already turned the missing calendar into local_000, so the unknown
    // identifier is put back by hand to test the fallback inside SaveNewEvent itself.
    event.SetCalendarID("dev-removed");
    const std::string id = manager.SaveNewEvent(event);
    // Twelve characters mark an identifier from the local store; the fake device hands out short
    // ones such as "dev-1".
    EXPECT_EQ(id.size(), 12U);
    EXPECT_EQ(app.device.fake->CallCount("SaveNewEvent"), 0U);
    const EventData* stored = Database::localCalendarData().eventList().GetEvent(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->calendarID(), "local_000");
    // The caller's event still names dev-removed, because only the stored copy was changed to
    // local_000. The question is therefore answered through the same fallback and not by comparing
    // identifiers.
    EXPECT_TRUE(manager.IsLocalCalendarEvent(event));
}

TEST(DeviceCalendarManagerTest, HiddenCalendarsAreLeftOutOfEvents) {
    DeviceHarness app;
    app.device.Add(MakeEvent("meeting", "dev-work", 2024, 5, 6));
    app.device.Add(MakeWholeDay("holiday", "dev-holidays", 2024, 5, 6));
    DeviceCalendarManager& manager = app.Start(true, true);
    const std::string local = Database::SaveNewEvent(MakeEvent("", "local_000", 2024, 5, 6));
    const PeriodParam may(2024, 5);
    EXPECT_EQ(Ids(manager.GetEvents(may)), (std::vector<std::string>{local, "meeting", "holiday"}));

    // A reference is needed here: a copy would take the switches without the manager ever seeing
    // them. SwitchVisible toggles, so calling it twice restores the calendar.
    auto& display = Database::applicationSetting().calendarDisplaySetting();
    display.SwitchVisible("dev-work");
    EXPECT_EQ(CalendarIds(manager.GetVisibleDeviceCalendars()), std::vector<std::string>{"dev-holidays"});
    EXPECT_EQ(Ids(manager.GetEvents(may)), (std::vector<std::string>{local, "holiday"}));
    display.SwitchVisible("local_000");
    EXPECT_EQ(Ids(manager.GetEvents(may)), std::vector<std::string>{"holiday"});
    // Holidays switched off: the holiday calendar stays listed but shows nothing.
    Database::applicationSetting().SetDisplayHolidays(false);
    // The local and work calendars are already hidden at this point, so the holiday calendar was
    // the last one contributing and the list becomes empty.
    EXPECT_TRUE(manager.GetEvents(may).empty());
}

TEST(DeviceCalendarManagerTest, WithoutAccessOnlyLocalEventsComeAndTheAlertIsShown) {
    DeviceHarness app;
    app.device.Add(MakeEvent("meeting", "dev-work", 2024, 5, 6));
    DeviceCalendarManager& manager = app.Start(true, false);
    const std::string local = Database::SaveNewEvent(MakeEvent("", "local_000", 2024, 5, 6));
    // Start has already listed dev-work, so the calendar is still known. GetEvents must check the
    // access again on each query, or it would go on to read the device.
    app.device.status = 2; // withdrawn while running
    EXPECT_EQ(Ids(manager.GetEvents(PeriodParam(2024, 5))), std::vector<std::string>{local});
    EXPECT_EQ(app.device.fake->CallCount("ShowRejectedAlert"), 1U);
    EXPECT_EQ(app.device.fake->CallCount("GetEventsJson"), 0U);
}

TEST(DeviceCalendarManagerTest, EventsByStartLeaveOutEventsThatBeganEarlier) {
    DeviceHarness app;
    EventData early = MakeEvent("early", "dev-work", 2024, 4, 30, 22, 6);
    // The event now begins on April 30 and ends on May 1. It overlaps May, so GetEvents returns
    // it, but it starts before the period, so GetEventsByStart does not. Adding up by start keeps
    // such an event from being counted in two months.
    early.ChangeEndDate(2024, 5, 1);
    app.device.Add(early);
    app.device.Add(MakeEvent("inside", "dev-work", 2024, 5, 2));
    DeviceCalendarManager& manager = app.Start(true, false);
    EXPECT_EQ(Ids(manager.GetEvents(PeriodParam(2024, 5))), (std::vector<std::string>{"early", "inside"}));
    EXPECT_EQ(Ids(manager.GetEventsByStart(PeriodParam(2024, 5))), std::vector<std::string>{"inside"});
}

// ----- Holidays

TEST(DeviceCalendarManagerTest, HolidaysComeOnlyFromLoadedVisibleHolidayCalendars) {
    DeviceHarness app;
    app.device.Add(MakeWholeDay("may-day", "dev-holidays", 2024, 5, 1));
    app.device.Add(MakeWholeDay("june-day", "dev-holidays", 2024, 6, 3));
    app.device.Add(MakeEvent("meeting", "dev-work", 2024, 5, 2));
    DeviceCalendarManager& manager = app.Start(false, true);
    // IsHoliday answers from what has been loaded and never reads by itself, so without this call
    // even May 1 would be reported as an ordinary day.
    manager.GetEvents(PeriodParam(2024, 5)); // the month page loads its range

    EXPECT_TRUE(manager.IsHoliday(2024, 5, 1));
    EXPECT_FALSE(manager.IsHoliday(2024, 5, 2)); // only an ordinary event
    // June was never displayed: no holiday, and nothing is read for the question.
    const std::size_t reads = app.device.fake->CallCount("GetEventsJson");
    // A false answer can therefore mean "not loaded" as well as "no holiday". Code that needs
    // certainty must load the range first, as EnsureHolidaysLoaded does in the last test.
    EXPECT_FALSE(manager.IsHoliday(2024, 6, 3));
    EXPECT_EQ(app.device.fake->CallCount("GetEventsJson"), reads);
    EXPECT_FALSE(manager.IsHoliday(2024, 2, 30)); // not a date

    // Visibility is checked when the question is asked. Hiding the calendar changes the answer at
    // once, and showing it again brings the holiday back without another load.
    Database::applicationSetting().calendarDisplaySetting().SwitchVisible("dev-holidays");
    EXPECT_FALSE(manager.IsHoliday(2024, 5, 1));
    Database::applicationSetting().calendarDisplaySetting().SwitchVisible("dev-holidays");
    EXPECT_TRUE(manager.IsHoliday(2024, 5, 1));
    Database::applicationSetting().SetDisplayHolidays(false);
    EXPECT_FALSE(manager.IsHoliday(2024, 5, 1));
}

// ----- Colours

TEST(DeviceCalendarManagerTest, DeviceCalendarColoursAreTonedDown) {
    // Channels are worked out in whole steps of 255, with fractions cut off. For pure red 255 *
    // 0.363402 = 92.67 becomes 92, and at value 255 the two weaker channels end at 255 - 92 = 163.
    const struct {
        CalendarColor in;
        float r, g, b;
    } cases[] = {
        // Pure red: hue 0, saturation 255 * 0.363402 = 92, value 255 * 1.054124 clamped to 255.
        {CalendarColor(1, 0, 0), 1.0f, 163.0f / 255.0f, 163.0f / 255.0f},
        {CalendarColor(0, 0, 1), 163.0f / 255.0f, 163.0f / 255.0f, 1.0f},
        // Grey keeps hue 0 and no saturation: value trunc(127.5) = 127, trunc(127 * 1.054124) = 133.
        {CalendarColor(0.5f, 0.5f, 0.5f), 133.0f / 255.0f, 133.0f / 255.0f, 133.0f / 255.0f},
        {CalendarColor(0, 0, 0), 0.0f, 0.0f, 0.0f},
        // Half-transparent colours come back opaque.
        {CalendarColor(0, 1, 0, 0.25f), 163.0f / 255.0f, 1.0f, 163.0f / 255.0f},
    };
    for (const auto& c : cases) {
        const Color out = DeviceCalendarManager::CorrectDeviceCalendarColor(c.in);
        // One step of a channel is 1/255, about 0.0039, so this tolerance absorbs float rounding
        // but still catches a result that is off by a single step.
        EXPECT_NEAR(out.r, c.r, 1e-5) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_NEAR(out.g, c.g, 1e-5) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_NEAR(out.b, c.b, 1e-5) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_EQ(out.a, 1.0f);
    }
}

TEST(DeviceCalendarManagerTest, CalendarColoursAndTitlesReachColoursAndOrderings) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    const CalendarColor localColor = CalendarData::DEFAULT_LOCAL_CALENDAR_COLOR();
    // The local calendar keeps its colour as it is; only device calendars go through
    // CorrectDeviceCalendarColor.
    EXPECT_EQ(manager.GetCalendarColor("local_000"), (Color{localColor.r, localColor.g, localColor.b, 1.0f}));
    EXPECT_EQ(manager.GetCalendarColor("dev-work"),
              DeviceCalendarManager::CorrectDeviceCalendarColor(kWork.color()));

    // An event without its own colour takes the toned-down calendar colour; with one, the table's.
    EventData meeting = MakeEvent("meeting", "dev-work", 2024, 5, 6);
    EXPECT_EQ(manager.GetEventColor(meeting), manager.GetCalendarColor("dev-work"));
    // Side data is tied to the event by identifier alone, so the same meeting object changes
    // colour without being touched. The check above has to run before this line.
    Database::localData().eventAdditionalDataLinker().AddNewData("meeting").SetColorId(10005);
    EXPECT_EQ(manager.GetEventColor(meeting), Database::colorTable().GetColor(10005));

    // Ordering by calendar uses the device calendars' titles ("Holidays" < "TALVORN" < "Work").
    const auto directory = Marrowgate::Data::CalendarDirectory::Current();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->GetCalendar("dev-holidays").title(), "Holidays");
    // The identifiers a, b and c run against the expected order and the three events share a day,
    // so only the calendar titles can produce c, b, a.
    const EventData work = MakeEvent("a", "dev-work", 2024, 5, 6);
    const EventData local = MakeEvent("b", "local_000", 2024, 5, 6);
    const EventData holiday = MakeEvent("c", "dev-holidays", 2024, 5, 6);
    std::vector<EventData> list{work, local, holiday};
    EventData::SortEvents(list, Marrowgate::Data::DisplayOrderOfEvents::CALENDAR,
                          *Marrowgate::Data::EventContext::Current());
    EXPECT_EQ(Ids(EventList(list)), (std::vector<std::string>{"c", "b", "a"}));
}

// ----- Saving and moving

TEST(DeviceCalendarManagerTest, DeviceWritesNeedDeviceCalendarsSwitchedOn) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(false, true);
    // dev-work is unknown in holidays-only mode, so the event goes to the local calendar instead.
    EXPECT_EQ(manager.SaveNewEvent(MakeEvent("", "dev-work", 2024, 5, 6)).size(), 12U);
    // A known device calendar (the holiday one) with device calendars off: nothing written.
    EXPECT_EQ(manager.SaveNewEvent(MakeEvent("", "dev-holidays", 2024, 5, 6)), "");
    // This event was never added to the device. Deleting and changing it must return quietly, with
    // the switch checked before the plugin is called.
    const EventData device = MakeEvent("x", "dev-holidays", 2024, 5, 6);
    manager.DeleteEvent(device, false);
    manager.SaveModifiedEvent(device, MakeEvent("x", "dev-holidays", 2024, 5, 7), false);
    EXPECT_EQ(app.device.fake->CallCount("SaveNewEvent"), 0U);
    EXPECT_EQ(app.device.fake->CallCount("DeleteEvent"), 0U);
    EXPECT_EQ(app.device.fake->CallCount("SaveModifiedEvent"), 0U);
}

TEST(DeviceCalendarManagerTest, DeviceEventsGoToThePluginAsIndentedEventJson) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    const std::string id = manager.SaveNewEvent(MakeEvent("", "dev-work", 2024, 5, 6));
    EXPECT_EQ(id, "dev-1");
    const std::string sent =
        std::get<std::string>(app.device.fake->CallsOf("SaveNewEvent").front().args.at(0));
    // The line break and the space after the colon below both belong to the indented form; compact
    // JSON would fail either check.
    EXPECT_NE(sent.find("\n"), std::string::npos);
    EXPECT_NE(sent.find("\"_calendarID\": \"dev-work\""), std::string::npos);

    // Taken as a copy, because the fake's own entry changes on saving and the manager needs the
    // state from before the edit.
    EventData previous = app.device.events.at(id);
    EventData modified = previous;
    modified.SetTitle("moved");
    manager.SaveModifiedEvent(previous, modified, true);
    const PluginCall change = app.device.fake->CallsOf("SaveModifiedEvent").front();
    // The caller's flag has to reach the plugin unchanged, as its third argument.
    EXPECT_EQ(std::get<bool>(change.args.at(2)), true);
    EXPECT_EQ(app.device.events.at(id).title(), "moved");
    manager.DeleteEvent(modified, false);
    EXPECT_TRUE(app.device.events.empty());
}

TEST(DeviceCalendarManagerTest, MovingBetweenLocalAndDeviceKeepsColourAndShiftData) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    const std::string localId = Database::SaveNewEvent(MakeEvent("", "local_000", 2024, 5, 6));
    Database::localData().eventAdditionalDataLinker().SetData(
        localId,
        {{EventAdditionalData::KEY_COLOR_ID, 10005}, {EventAdditionalData::KEY_IS_SHIFT_EVENT, true}});
    // Copied out of the store on purpose: the move below removes the stored event, and the pointer
    // from GetEvent would no longer be valid.
    const EventData local = *Database::localCalendarData().eventList().GetEvent(localId);

    EventData toDevice = local;
    toDevice.SetCalendarID("dev-work");
    // The two events differ in calendar, which turns the edit into a move: a new event on the
    // device, removal of the local one, and side data carried to the new identifier. The return
    // value is that new identifier, and callers must use it from now on.
    const std::string deviceId = manager.SaveModifiedEvent(local, toDevice, false);
    ASSERT_EQ(deviceId, "dev-1");
    EXPECT_EQ(Database::localCalendarData().eventList().GetEvent(localId), nullptr);
    const auto& linker = Database::localData().eventAdditionalDataLinker();
    // The old entry has to go along with the event, otherwise side data would remain for an
    // identifier that no longer exists.
    EXPECT_EQ(linker.GetData(localId), nullptr);
    EXPECT_EQ(linker.GetEventColor(deviceId), 10005);
    EXPECT_TRUE(linker.IsShiftEvent(deviceId));

    // Read back from the device, it is still a shift in its own colour.
    const EventList shown = manager.GetEvents(PeriodParam(2024, 5));
    ASSERT_EQ(Ids(shown), std::vector<std::string>{deviceId});
    EXPECT_TRUE(Marrowgate::Data::Util::IsShiftEvent(shown.events[0]));
    EXPECT_EQ(manager.GetEventColor(shown.events[0]), Database::colorTable().GetColor(10005));

    // And back to the local calendar under a new identifier.
    EventData back = shown.events[0];
    back.SetCalendarID("local_000");
    // The reverse direction follows the same rules. The event as read from the device serves as
    // the previous state, so its identifier names what to delete there and which side data to
    // carry over.
    const std::string newLocalId = manager.SaveModifiedEvent(shown.events[0], back, false);
    EXPECT_EQ(newLocalId.size(), 12U);
    EXPECT_TRUE(app.device.events.empty());
    EXPECT_NE(Database::localCalendarData().eventList().GetEvent(newLocalId), nullptr);
    EXPECT_EQ(linker.GetData(deviceId), nullptr);
    EXPECT_EQ(linker.GetEventColor(newLocalId), 10005);
    EXPECT_TRUE(linker.IsShiftEvent(newLocalId));
}

// The rule behind the three cases is that the source event may disappear only once the target has
// accepted the event, and that a failed move must not leave it in both calendars.
TEST(DeviceCalendarManagerTest, AFailedMoveLosesNothing) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    const std::string localId = Database::SaveNewEvent(MakeEvent("", "local_000", 2024, 5, 6));
    const EventData local = *Database::localCalendarData().eventList().GetEvent(localId);
    EventData toDevice = local;
    toDevice.SetCalendarID("dev-work");

    // The device refuses the write: the local event stays.
    app.device.fake->SetThrow("SaveNewEvent", "provider gone");
    EXPECT_THROW(manager.SaveModifiedEvent(local, toDevice, false), std::runtime_error);
    EXPECT_NE(Database::localCalendarData().eventList().GetEvent(localId), nullptr);
    // The device answers without an identifier: the local event stays, nothing is reported as moved.
    app.device.fake->SetAnswer("SaveNewEvent", std::string());
    // An empty identifier counts as a failure without an exception, so callers have to check the
    // returned string as well as catch errors.
    EXPECT_EQ(manager.SaveModifiedEvent(local, toDevice, false), "");
    EXPECT_NE(Database::localCalendarData().eventList().GetEvent(localId), nullptr);

    // The device refuses the delete of a device event moving to the local calendar: no local copy stays.
    const EventData device = MakeEvent("dev-keep", "dev-work", 2024, 5, 7);
    app.device.Add(device);
    app.device.fake->SetThrow("DeleteEvent", "read-only");
    EventData back = device;
    back.SetCalendarID("local_000");
    // The local event from the first two cases is still stored, so the count is compared with its
    // value before the move and not with zero.
    const std::size_t before = Database::localCalendarData().eventList().size();
    EXPECT_THROW(manager.SaveModifiedEvent(device, back, false), std::runtime_error);
    EXPECT_EQ(Database::localCalendarData().eventList().size(), before);
    EXPECT_EQ(app.device.events.count("dev-keep"), 1U);
}

TEST(DeviceCalendarManagerTest, ALaterOccurrenceMovedToTheDeviceCopiesTheSeriesSideData) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    EventData series = MakeEvent("", "local_000", 2024, 5, 6);
    series.SetRecurrenceRule(
        Marrowgate::Data::RecurrenceRule(Marrowgate::Data::RecurrenceRule::FREQUENCY_DAILY, 1));
    const std::string seriesId = Database::SaveNewEvent(series);
    Database::localData().eventAdditionalDataLinker().SetData(seriesId,
                                                              {{EventAdditionalData::KEY_COLOR_ID, 10003}});

    // The daily series starts on May 6, so a period of just May 8 yields its third occurrence and
    // nothing else.
    const EventList occurrences = Database::GetEvents("local_000", PeriodParam(2024, 5, 8, 2024, 5, 8));
    ASSERT_EQ(occurrences.size(), 1U);
    const EventData third = occurrences.events[0];
    ASSERT_TRUE(third.IsRepeatInstance());
    EventData moved = third;
    moved.SetCalendarID("dev-work");
    // Moving one occurrence splits the series: May 8 and what follows leave for the device, and
    // the local rule ends before it. The side data is copied here and not moved, because the
    // remaining days still need it.
    const std::string deviceId = manager.SaveModifiedEvent(third, moved, true);

    const auto& linker = Database::localData().eventAdditionalDataLinker();
    EXPECT_EQ(linker.GetEventColor(deviceId), 10003);
    // The earlier occurrences stay local and keep their colour.
    EXPECT_EQ(linker.GetEventColor(seriesId), 10003);
    // May 6 and May 7 remain. Had the series not been cut short, the days up to May 31 would give
    // 26 occurrences.
    EXPECT_EQ(Database::GetEvents("local_000", PeriodParam(2024, 5)).size(), 2U);
}

TEST(DeviceCalendarManagerTest,
     ALaterOccurrenceEditedInTheLocalCalendarReportsItsNewIdentifierWithTheSideData) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, false);
    EventData series = MakeEvent("", "local_000", 2024, 5, 6);
    series.SetRecurrenceRule(
        Marrowgate::Data::RecurrenceRule(Marrowgate::Data::RecurrenceRule::FREQUENCY_DAILY, 1));
    const std::string seriesId = Database::SaveNewEvent(series);
    auto& linker = Database::localData().eventAdditionalDataLinker();
    linker.AddNewData(seriesId).SetIsShiftEvent(true);
    // The shift flag set just before must survive this call: SetData adds the colour beside it,
    // and both are expected on the new identifier below.
    linker.SetData(seriesId, {{EventAdditionalData::KEY_COLOR_ID, 10003}});

    const EventData third =
        Database::GetEvents("local_000", PeriodParam(2024, 5, 8, 2024, 5, 8)).events.at(0);
    ASSERT_TRUE(third.IsRepeatInstance());
    EventData edited = third;
    edited.SetTitle("Renamed");
    // Both events are in the local calendar, so this is a split inside the store and not a move.
    // The store creates a new event for May 8 onwards, and the manager has to report that event's
    // identifier instead of the one passed in.
    const std::string id = manager.SaveModifiedEvent(third, edited, false);

    // The split part is an event of its own: its identifier is the one the store gave it, and it
    // carries the series' side data; the earlier days keep theirs.
    EXPECT_FALSE(id.empty());
    EXPECT_NE(id, seriesId);
    // The returned identifier names the whole new series, so it must not contain the part that
    // marks a single occurrence. A caller could not find the stored event with such a part
    // attached.
    EXPECT_FALSE(Marrowgate::Util::RepeatEventIdConverter::ExistRepeatID(id));
    const EventList later = Database::GetEvents("local_000", PeriodParam(2024, 5, 8, 2024, 5, 8));
    // Exactly one event on May 8 shows that the old series stops before it; otherwise the old and
    // the renamed occurrence would both appear.
    ASSERT_EQ(later.size(), 1U);
    // Occurrences read back carry a repeat part in their identifier, which has to be removed
    // before comparing with the stored one.
    EXPECT_EQ(Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(later.events[0].id()), id);
    EXPECT_EQ(later.events[0].title(), "Renamed");
    EXPECT_TRUE(linker.IsShiftEvent(id));
    EXPECT_EQ(linker.GetEventColor(id), 10003);
    EXPECT_TRUE(linker.IsShiftEvent(seriesId));

    // An event without a rule keeps its identifier.
    const std::string single = Database::SaveNewEvent(MakeEvent("", "local_000", 2024, 4, 1));
    // April 1 lies before the daily series begins, so the first entry can only be the single
    // event.
    EventData one = Database::GetEvents("local_000", PeriodParam(2024, 4, 1, 2024, 4, 1)).events.at(0);
    EventData renamed = one;
    renamed.SetTitle("Other");
    EXPECT_EQ(manager.SaveModifiedEvent(one, renamed, false), single);
}

// ----- Display helpers

TEST(DeviceCalendarManagerTest, ShiftsSpanningMidnightShowOnTheirStartDayOnlyInTheOneDayStyle) {
    DeviceHarness app;
    // The side data can be attached before the device event exists, since the two are linked only
    // by the identifier "night".
    Database::localData().eventAdditionalDataLinker().AddNewData("night").SetIsShiftEvent(true);
    EventData night = MakeEvent("night", "dev-work", 2024, 5, 6, 22, 6);
    night.ChangeEndDate(2024, 5, 7);
    app.device.Add(night);
    DeviceCalendarManager& manager = app.Start(true, false);
    const auto day = [](int d) { return Talvorn::Platform::DateTime::FromFieldsClamped(2024, 5, d); };

    // Style 0 shows a shift only on the day it starts, while style 1 shows it on each day it
    // touches. HasDisplayEvents has to agree with GetDisplayEvents in both styles.
    Database::applicationSetting().SetShiftDisplayStyle(0);
    EXPECT_EQ(Ids(manager.GetDisplayEvents(day(6))), std::vector<std::string>{"night"});
    EXPECT_TRUE(manager.GetDisplayEvents(day(7)).empty());
    // GetEventsOneDay does not apply the style: the shift runs into May 7 and is returned for it,
    // although the display list for that day is empty.
    EXPECT_EQ(Ids(manager.GetEventsOneDay(day(7))), std::vector<std::string>{"night"});
    EXPECT_TRUE(manager.HasDisplayEvents(day(6)));
    EXPECT_FALSE(manager.HasDisplayEvents(day(7)));

    Database::applicationSetting().SetShiftDisplayStyle(1);
    EXPECT_EQ(Ids(manager.GetDisplayEvents(day(7))), std::vector<std::string>{"night"});
    EXPECT_TRUE(manager.HasDisplayEvents(day(7)));
    EXPECT_FALSE(manager.HasDisplayEvents(day(8)));
}

TEST(DeviceCalendarManagerTest, ReloadingAndDroppingTheCacheReadsTheDeviceAgain) {
    DeviceHarness app;
    app.device.Add(MakeEvent("meeting", "dev-work", 2024, 5, 6));
    DeviceCalendarManager& manager = app.Start(true, false);
    const PeriodParam may(2024, 5);
    // This first query loads May into memory. The event added next is therefore missing from the
    // following answer until something forces a new read.
    manager.GetEvents(may);
    app.device.Add(MakeEvent("added", "dev-work", 2024, 5, 7));
    EXPECT_EQ(Ids(manager.GetEvents(may)), std::vector<std::string>{"meeting"}); // from memory

    // Reloads a single day within a month that is already held. The rest of the month must stay,
    // so "meeting" on May 6 is still there beside the newly found event.
    manager.LoadEventsToCache("dev-work", PeriodParam(2024, 5, 7, 2024, 5, 7));
    EXPECT_EQ(Ids(manager.GetEvents(may)), (std::vector<std::string>{"meeting", "added"}));
    manager.LoadEventsToCache("local_000", may); // not a device calendar: nothing read
    // The two reads are the first query and the one-day reload. The queries in between and after
    // came from memory, and the holiday calendar is not read because holidays are off.
    EXPECT_EQ(ReadCalendars(*app.device.fake).size(), 2U);

    app.device.events.erase("meeting");
    manager.ClearEventCache("dev-work");
    // With the cache dropped the month is read again, so the event erased on the device is gone
    // from the answer too.
    EXPECT_EQ(Ids(manager.GetEvents(may)), std::vector<std::string>{"added"});
}

TEST(DeviceCalendarManagerTest, APreloadedRangeAnswersTheRangesInsideItAsAReadOfEachWould) {
    DeviceHarness app;
    app.device.Add(MakeEvent("april", "dev-work", 2024, 4, 29));
    app.device.Add(MakeEvent("may", "dev-work", 2024, 5, 6));
    app.device.Add(MakeWholeDay("june-day", "dev-holidays", 2024, 6, 3));
    app.device.Add(MakeEvent("july", "dev-work", 2024, 7, 1));
    app.device.Add(MakeEvent("august", "dev-work", 2024, 8, 20));
    DeviceCalendarManager& manager = app.Start(true, true);
    // The three pages around May 2024 (a Sunday start): March 31 to July 6.
    manager.PreloadDeviceEvents(PeriodParam(2024, 3, 31, 2024, 7, 6));
    // One read per visible device calendar covers the whole range, instead of one per calendar and
    // page.
    EXPECT_EQ(ReadCalendars(*app.device.fake), (std::vector<std::string>{"dev-work", "dev-holidays"}));
    manager.PreloadDeviceEvents(PeriodParam(2024, 4, 28, 2024, 6, 8)); // held already: nothing read
    EXPECT_EQ(app.device.fake->CallCount("GetEventsJson"), 2U);

    // The pages are six weeks long and overlap, as neighbouring month views do. June 3 lies in the
    // last two of them, so the stored range has to be filtered for each page and not handed out
    // once.
    const PeriodParam pages[] = {PeriodParam(2024, 3, 31, 2024, 5, 11), PeriodParam(2024, 4, 28, 2024, 6, 8),
                                 PeriodParam(2024, 5, 26, 2024, 7, 6)};
    std::vector<std::vector<std::string>> preloaded;
    for (const PeriodParam& page : pages) {
        preloaded.push_back(Ids(manager.GetEvents(page)));
    }
    EXPECT_EQ(app.device.fake->CallCount("GetEventsJson"), 2U); // every page from memory
    // July 1 was preloaded but lies after June 8, so it must not slip into this page.
    EXPECT_EQ(preloaded[1], (std::vector<std::string>{"april", "may", "june-day"}));
    // A page beyond the preloaded range reads the device as before.
    EXPECT_EQ(Ids(manager.GetEvents(PeriodParam(2024, 7, 28, 2024, 9, 7))),
              std::vector<std::string>{"august"});

    // The same answers as a bridge that reads each page on its own.
    manager.ClearEventCache();
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        EXPECT_EQ(Ids(manager.GetEvents(pages[i])), preloaded[i]) << "page " << i;
        // Clearing after each page makes the next one depend on its own read; otherwise an
        // overlapping page could be answered partly from the one before.
        manager.ClearEventCache();
    }
}

TEST(DeviceCalendarManagerTest, APreloadWithoutAccessOrWithAFailingDeviceReadsNothingAndShowsNothing) {
    DeviceHarness app;
    app.device.Add(MakeEvent("may", "dev-work", 2024, 5, 6));
    DeviceCalendarManager& manager = app.Start(true, false);
    app.device.status = 2;
    manager.PreloadDeviceEvents(PeriodParam(2024, 5));
    EXPECT_EQ(app.device.fake->CallCount("GetEventsJson"), 0U);
    // A preload happens without the user asking, so missing access stays silent here, whereas
    // GetEvents shows the alert in the same situation.
    EXPECT_EQ(app.device.fake->CallCount("ShowRejectedAlert"), 0U);

    app.device.status = 1;
    app.device.fake->SetThrow("GetEventsJson", "provider died");
    // The capture has to exist before the call whose log output it is meant to collect. The
    // preload turns the plugin's exception into a warning that names the calendar.
    ScopedLogCapture capture;
    manager.PreloadDeviceEvents(PeriodParam(2024, 5));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[DeviceCalendarManager.PreloadDeviceEvents] dev-work: provider died"));
    // Nothing was taken as loaded: the query reads, and fails, as it did before.
    EXPECT_THROW(manager.GetEvents(PeriodParam(2024, 5)), std::runtime_error);
}

TEST(DeviceCalendarManagerTest, ABrokenDeviceAtBootLeavesTheLocalCalendarAndDoesNotStopTheBoot) {
    DeviceHarness app;
    DeviceCalendarManager& manager = app.Start(true, true);
    // Confirms that the device calendars were loaded, so that the single calendar found after the
    // failure is a real change.
    ASSERT_EQ(manager.GetAllCalendars().size(), 3U);

    app.device.fake->SetThrow("GetCalendarsJson", "provider died");
    ScopedLogCapture capture;
    Marrowgate::Boot::BootInitializeContext context;
    // Initialize is a step that runs over several ticks, so it is started here and driven by
    // TickUntil until its handle stops running. Nothing can be checked before that.
    const auto handle = manager.StartStep(manager.Initialize(context));
    ASSERT_TRUE(Talvorn::Testing::TickUntil(app.runtime, [&] { return !handle.IsRunning(); }));
    // The failure is logged but not entered in the boot context, which is what lets the start
    // continue with the local calendar alone.
    EXPECT_FALSE(context.hasError);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "[DeviceCalendarManager.Initialize] device calendars unavailable: provider died"));
    EXPECT_EQ(CalendarIds(manager.GetAllCalendars()), std::vector<std::string>{"local_000"});
    // Outside the boot a failing plugin call reaches the caller.
    EXPECT_THROW(manager.LoadCalendars(), std::runtime_error);
}

TEST(DeviceCalendarManagerTest, PayPeriodsLoadTheirHolidaysBeforeAsking) {
    DeviceHarness app;
    app.device.Add(MakeWholeDay("june-day", "dev-holidays", 2024, 6, 3));
    app.device.Add(MakeEvent("shift", "dev-work", 2024, 6, 3));
    EventData officeShift = MakeEvent("office-shift", "dev-work", 2024, 6, 4);
    officeShift.SetLocation("Harbour", 30);
    app.device.Add(officeShift);
    DeviceCalendarManager& manager = app.Start(true, true);
    Marrowgate::Data::DeviceSalaryEventSource source(manager);
    const PeriodParam june(2024, 6);
    // The holiday is already on the device but not yet loaded, so the answer is false. Pay worked
    // out at this point would miss it.
    EXPECT_FALSE(source.IsHoliday(2024, 6, 3));
    source.EnsureHolidaysLoaded(june);
    EXPECT_TRUE(source.IsHoliday(2024, 6, 3));
    // Checked before the next query on purpose, because GetEventsByStart also reads dev-work.
    // Loading holidays has to leave ordinary calendars alone.
    EXPECT_EQ(ReadCalendars(*app.device.fake), std::vector<std::string>{"dev-holidays"});
    // The list is grouped by calendar and not sorted by date: "office-shift" on June 4 comes ahead
    // of "shift" on June 3. Code that depends on dates in order has to sort for itself.
    EXPECT_EQ(Ids(manager.GetEventsByStart(june)),
              (std::vector<std::string>{"office-shift", "shift", "june-day"}));
    // The pay computation is handed only the events at the office, local and device ones alike.
    Database::SaveNewEvent([] {
        EventData local = MakeEvent("", "local_000", 2024, 6, 5);
        local.SetLocation("Harbour", 0);
        return local;
    }());
    const std::vector<EventData> atOffice = source.GetOfficeEventsByStart(june, "Harbour");
    // "shift" has no location and is left out. The local event and "office-shift" differ in the
    // second value of SetLocation, yet both match, so the office name alone decides.
    ASSERT_EQ(atOffice.size(), 2U);
    EXPECT_EQ(atOffice[0].calendarID(), "local_000");
    EXPECT_EQ(atOffice[1].id(), "office-shift");
    // The name must match as a whole; a beginning such as "Harb" finds nothing.
    EXPECT_TRUE(source.GetOfficeEventsByStart(june, "Harb").empty());

    // Holidays off: nothing is read for them.
    Database::applicationSetting().SetDisplayHolidays(false);
    // Without this the holidays would still be in memory, and an unchanged number of reads would
    // prove nothing.
    manager.ClearEventCache();
    source.EnsureHolidaysLoaded(june);
    // The two reads are the earlier ones, dev-holidays from EnsureHolidaysLoaded and dev-work from
    // GetEventsByStart.
    EXPECT_EQ(ReadCalendars(*app.device.fake).size(), 2U);
}
