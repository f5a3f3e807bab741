// The event editor over the booted month screen: when it asks before closing, how colours, calendars and
// the rows of shift events behave, what a save and a delete write, and that a save the calendar does not
// take loses nothing and writes no side data under an empty identifier.

#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/editor/EditorTestSupport.h"
#include "calendar/EventAdditionalData.h"
#include "calendar/PeriodParam.h"
#include "calendar/RecurrenceRule.h"
#include "calendar/RepeatEventIdConverter.h"
#include "data/GlobalConstant.h"
#include "engine/render/ScrollView.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace EditorTest {
namespace {

using Marrowgate::Data::Alarm;
using Marrowgate::Data::CalendarData;
using Marrowgate::Data::EventAdditionalData;
using Marrowgate::Data::GlobalConstant;
using Marrowgate::Data::PeriodParam;
using Marrowgate::Data::RecurrenceRule;
using Marrowgate::Data::SalaryAmount;
using Marrowgate::MonthCalendar::MainScreen;
using Marrowgate::Util::RepeatEventIdConverter;

// Reads the palette from the settings at each call, so expectations hold whatever colours it
// contains. The index is the one ColorCircleName takes and must lie within the palette, as it is
// not checked here.
int PaletteColor(int index) {
    return Database::applicationSetting()
        .colorPaletteForEvent()
        .items()[static_cast<std::size_t>(index)]
        .colorID;
}

// Asks the database for the local calendar alone. An event that has moved to a device calendar
// therefore no longer counts, which the tests of moves and failed saves depend on.
std::vector<EventData> LocalEventsOn(int day) {
    return Database::GetEvents(kLocal, PeriodParam(2026, 3, day, 2026, 3, day)).events;
}

// Writes the colour straight into the side data, past the editor, to set up an event that already
// has its own colour when it is opened.
void SetColor(EditorApp& app, const std::string& id, int colorId) {
    app.linker().SetData(id, {{EventAdditionalData::KEY_COLOR_ID, colorId}});
}

// A stamped shift at the Depot on 9 March, with its side data.
std::string SaveShift(EditorApp& app, bool holiday, double amount) {
    EventData shift = MakeEvent("Early shift", 9, 6, 14);
    shift.SetLocation("Depot", 60);
    const std::string id = app.manager().SaveNewEvent(shift);
    // Side data is filed under the identifier that the save returns, so the event has to be saved
    // first. The reference matters too: setting the marks on a copy would leave the stored entry
    // an ordinary one.
    auto& data = app.linker().AddNewData(id);
    data.SetIsShiftEvent(true);
    data.SetIsHolidayShift(holiday);
    data.salaryAmount().SetSpecifiedAmount(true, amount);
    return id;
}

TEST(EditEventWindow, AnUnchangedEventClosesAtOnceAndAChangedOneAsksFirstByEveryWayOut) {
    EditorApp app;
    const std::string id = app.manager().SaveNewEvent(MakeEvent("Dentist", 9, 10, 11));

    EditEventWindow* editor = &app.Open(*app.Find(9, "Dentist"));
    EXPECT_FALSE(editor->IsSaveButtonShown());
    EXPECT_TRUE(editor->IsRowShown(EditEventWindow::kDeleteName));
    ASSERT_TRUE(app.host.Key("escape"));
    app.host.Wait(0.5);
    EXPECT_EQ(app.editor(), nullptr);
    EXPECT_EQ(app.OpenDialog(), "");
    // Counts finished editor sessions. The total is checked again at the end of the test, where it
    // is 2: the four times the user chose to stay added nothing.
    EXPECT_EQ(app.ended, 1);

    // Only the colour changes: the save button shows, and every way out asks.
    editor = &app.Open(*app.Find(9, "Dentist"));
    ASSERT_TRUE(app.TapName(EditEventWindow::ColorCircleName(2)));
    EXPECT_TRUE(editor->IsSaveButtonShown());
    EXPECT_EQ(editor->checkedColorId(), PaletteColor(2));
    for (const char* way : {"escape", "back", "close-button"}) {
        // Compares the characters; two plain char pointers would be compared by address. The close
        // button is not a key, so it is tapped by its text.
        if (std::string_view(way) == "close-button") {
            ASSERT_TRUE(app.TapText("Close"));
        } else {
            ASSERT_TRUE(app.host.Key(way));
            app.host.Wait(0.5);
        }
        EXPECT_EQ(app.OpenDialog(), "DISCARD_CHANGE") << way;
        app.Answer(eDialogButton::Negative);
        // The same object as before the question, so the editor was never closed and reopened, and
        // the colour picked stays picked for the next way out.
        EXPECT_EQ(app.editor(), editor) << way << ": back in the editor";
    }
    // The window's close button asks too, and staying keeps the app running.
    app.runtime.RequestClose();
    EXPECT_EQ(app.OpenDialog(), "DISCARD_CHANGE");
    app.Answer(eDialogButton::Negative);
    EXPECT_FALSE(app.runtime.IsQuitting());

    ASSERT_TRUE(app.host.Key("escape"));
    app.host.Wait(0.5);
    app.Answer(eDialogButton::Positive);
    EXPECT_EQ(app.editor(), nullptr);
    EXPECT_EQ(app.ended, 2);
    // The event had no side data to begin with, so an entry here could only come from the tapped
    // circle. A tap changes the editor's own state, and only a save writes it.
    EXPECT_EQ(app.linker().GetData(id), nullptr) << "thrown away: no colour written";
}

TEST(EditEventWindow, TheColourOfOneOccurrenceColoursEveryOccurrence) {
    EditorApp app;
    EventData daily = MakeEvent("Stand-up", 2, 9, 10);
    daily.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1));
    const std::string id = app.manager().SaveNewEvent(daily);
    const EventData occurrence = *app.Find(4, "Stand-up");
    // Guards the premise: the identifier must carry a repeat part. If it were the bare series
    // identifier, the test would edit the series directly and show nothing about occurrences.
    ASSERT_TRUE(RepeatEventIdConverter::ExistRepeatID(occurrence.id()));

    app.Open(occurrence);
    ASSERT_TRUE(app.TapName(EditEventWindow::ColorCircleName(3)));
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.editor(), nullptr);
    // The colour is looked up under the series' identifier, not the occurrence's. That is why one
    // save recolours all the days checked below.
    EXPECT_EQ(app.linker().GetEventColor(id), PaletteColor(3));
    const auto expected = Database::colorTable().GetColor(PaletteColor(3));
    for (int day : {2, 4, 6}) {
        const auto shown = app.manager().GetEventColor(*app.Find(day, "Stand-up"));
        EXPECT_TRUE(shown == expected) << "2 March is the series itself; the 4th and 6th occurrences";
    }
    EXPECT_EQ(LocalEventsOn(4).size(), 1u) << "a colour alone does not split the series";
}

TEST(EditEventWindow, ACalendarChosenAfterAPaletteColourBringsTheCalendarColourBack) {
    EditorApp app;
    const std::string id = app.manager().SaveNewEvent(MakeEvent("Dentist", 9, 10, 11));
    SetColor(app, id, PaletteColor(4));
    // Stands in for the calendar panel and answers at once, inside the tap, with the calendar the
    // event is already in. Picking the same calendar again must still drop the event's own colour.
    app.panels.calendar = [&app](const std::string&, std::function<void(std::optional<CalendarData>)> onEnd) {
        onEnd(app.manager().GetCalendar(kLocal));
    };
    EditEventWindow& editor = app.Open(*app.Find(9, "Dentist"));
    EXPECT_EQ(editor.checkedColorId(), PaletteColor(4));
    EXPECT_FALSE(editor.IsCalendarCheckShown());

    ASSERT_TRUE(app.TapName(EditEventWindow::ColorCircleName(1)));
    ASSERT_TRUE(app.TapName(EditEventWindow::kCalendarName));
    // The null colour id means that the event has no colour of its own and takes its calendar's,
    // so no circle is checked and the calendar's check mark shows instead.
    EXPECT_EQ(editor.checkedColorId(), GlobalConstant::COLOR_ID_NULL);
    EXPECT_TRUE(editor.IsCalendarCheckShown());
    const auto calendarColor = Talvorn::Ui::ToEngineColor(app.manager().GetCalendarColor(kLocal));
    EXPECT_TRUE(editor.headerColor() == calendarColor);
    // Modified is judged against the state at opening: the event came with palette colour 4 and
    // now has none. The detour through circle 1 plays no part.
    EXPECT_TRUE(editor.IsSaveButtonShown()) << "from an own colour to the calendar's";

    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.linker().GetEventColor(id), GlobalConstant::COLOR_ID_NULL);
    EXPECT_TRUE(app.manager().GetEventColor(*app.Find(9, "Dentist")) ==
                app.manager().GetCalendarColor(kLocal));
}

TEST(EditEventWindow, ShiftRowsDependOnTheKindOfEventAndAHolidayShiftsPayNeverCounts) {
    struct Case {
        const char* what;
        bool holiday;
        bool breakAndPay;
    };
    // Each case boots its own app, so the events and side data of the first cannot show up in the
    // second.
    for (const Case& c : {Case{"a shift", false, true}, Case{"a holiday shift", true, false}}) {
        EditorApp app;
        const std::string id = SaveShift(app, c.holiday, 9000.0);
        app.manager().SaveNewEvent(MakeEvent("Dentist", 9, 18, 19));
        // Reports a new amount as soon as the row is tapped and leaves the cancel callback unused,
        // so the tap on the pay row is already the whole edit.
        app.panels.payAmount = [](const SalaryAmount&, std::function<void(bool, double)> onSave,
                                  std::function<void()>) { onSave(false, 12000.0); };

        EditEventWindow* editor = &app.Open(*app.Find(9, "Early shift"));
        EXPECT_TRUE(editor->IsShiftEvent()) << c.what;
        EXPECT_EQ(editor->IsHolidayShiftEvent(), c.holiday) << c.what;
        EXPECT_EQ(editor->IsRowShown(EditEventWindow::kBreakTimeName), c.breakAndPay) << c.what;
        EXPECT_EQ(editor->IsRowShown(EditEventWindow::kPayAmountName), c.breakAndPay) << c.what;
        EXPECT_FALSE(editor->IsRowShown(EditEventWindow::kRepeatName)) << c.what;
        EXPECT_TRUE(editor->IsRowShown(EditEventWindow::kDeleteName)) << c.what;
        // Filling the rows from the side data must not count as an edit, or a shift that was only
        // looked at would ask before closing.
        EXPECT_FALSE(editor->CheckEventModified()) << c.what;
        EXPECT_TRUE(app.Shows("Depot")) << c.what << ": the workplace row names it";
        if (c.breakAndPay) {
            EXPECT_EQ(editor->RowText(EditEventWindow::kBreakTimeName), "1h 00m");
            ASSERT_TRUE(app.TapName(EditEventWindow::kPayAmountName));
            EXPECT_TRUE(editor->IsSaveButtonShown());
            ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
            // Read back from the side data by the event's identifier: 12000 has replaced the 9000
            // the shift was saved with.
            EXPECT_EQ(app.linker().GetSalaryAmount(id)->specifiedAmount(), 12000.0);
        } else {
            // Not being shown is not enough: the hidden row must also offer nothing to tap.
            EXPECT_EQ(app.Query().Targets(app.Query().WithName(EditEventWindow::kPayAmountName)).size(), 0u);
        }
        // The holiday shift's editor is still open here and unchanged, so Escape closes it without
        // a question. In the other case the save has closed it already.
        app.host.Key("escape");
        app.host.Wait(0.5);

        // An ordinary event: the free location and the repeat row, no shift rows.
        editor = &app.Open(*app.Find(9, "Dentist"));
        EXPECT_FALSE(editor->IsShiftEvent());
        EXPECT_FALSE(editor->IsRowShown(EditEventWindow::kBreakTimeName));
        EXPECT_FALSE(editor->IsRowShown(EditEventWindow::kPayAmountName));
        EXPECT_TRUE(editor->IsRowShown(EditEventWindow::kRepeatName));
    }
}

TEST(EditEventWindow, ATimedEventMovedToALaterDayKeepsItsRemindersAndAWholeDayRetitlesThem) {
    EditorApp app;
    EventData event = MakeEvent("Dentist", 9, 10, 11);
    event.SetAlarms({Alarm(-900)});
    app.manager().SaveNewEvent(event);
    // Captured by reference below, so setting it later in the test changes what the panel already
    // installed does at its next opening.
    bool wholeday = false;
    // The period panel edits the work copy in place: two days later, or the same day as a whole day.
    app.panels.period = [&wholeday](EventData& work, std::function<void()> onEnd) {
        Period period = work.period();
        if (wholeday) {
            period.wholeday = true;
        } else {
            period.AddDays(2);
        }
        // The period above is a copy, so the change reaches the work copy only through this call.
        // It must come before onEnd, after which the editor's rows are expected to show the new
        // date.
        work.SetupDate(period);
        onEnd();
    };

    EditEventWindow* editor = &app.Open(*app.Find(9, "Dentist"));
    EXPECT_EQ(editor->RowText(EditEventWindow::kRemindersName), "15 min before");
    ASSERT_TRUE(app.TapName(EditEventWindow::kPeriodName));
    // 9 March 2026 is a Monday, so two days later is Wednesday the 11th.
    EXPECT_NE(editor->RowText(EditEventWindow::kPeriodName).find("Wednesday, Mar 11"), std::string::npos)
        << editor->RowText(EditEventWindow::kPeriodName);
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_TRUE(LocalEventsOn(9).empty());
    const std::vector<EventData> moved = LocalEventsOn(11);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(moved[0].alarms().size(), 1u);
    // The offset is relative to the start, so it stays at -900 and the reminder moves along with
    // the event.
    EXPECT_EQ(moved[0].alarms()[0]._relativeOffset, -900.0);

    wholeday = true;
    // Opens the event as it was read back after the move; the copy from the 9th no longer
    // describes what is stored.
    editor = &app.Open(moved[0]);
    ASSERT_TRUE(app.TapName(EditEventWindow::kPeriodName));
    // Counted from midnight, -900 means 23:45 on the day before, which has no title in the
    // whole-day list. The offset is kept and only its title changes.
    EXPECT_EQ(editor->RowText(EditEventWindow::kRemindersName), "Custom")
        << "15 minutes before a whole day is none of the whole-day reminders";
}

TEST(EditEventWindow, ANewEventFromTheMenuNeedsATitleAndIsThenShownOnTheMonth) {
    EditorApp app;
    app.InstallPanels();
    ASSERT_TRUE(app.TapName(MainScreen::kMenuAddNewEvent));
    app.host.Wait(0.5);
    EditEventWindow* editor = app.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsNewEvent());
    EXPECT_TRUE(editor->IsSaveButtonShown());
    EXPECT_FALSE(editor->IsRowShown(EditEventWindow::kDeleteName));
    EXPECT_EQ(editor->work().calendarID(), kLocal);
    EXPECT_EQ(editor->checkedColorId(), GlobalConstant::DefaultEventColorID);
    EXPECT_EQ(editor->RowText(EditEventWindow::kPeriodName), "09:00 - 10:00 Thursday, Mar 5")
        << "today (nothing selected), the next full hour";

    // The save button shows from the start on a new event, so an empty title is caught only when
    // saving. The editor must survive the message and nothing may be written.
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.OpenDialog(), "TITLE_EMPTY");
    app.Answer(eDialogButton::Positive);
    EXPECT_EQ(app.editor(), editor);
    EXPECT_TRUE(LocalEventsOn(5).empty());

    ASSERT_TRUE(app.TapName("EditTitle"));
    app.host.Type("Team lunch");
    app.host.Key("return");
    EXPECT_FALSE(app.host.TextInputActive()) << "Enter ends the title's edit";
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.editor(), nullptr);
    const std::vector<EventData> saved = LocalEventsOn(5);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].title(), "Team lunch");
    // A new event has no identifier until it is saved, so its colour has to be written afterwards,
    // under the one the save gave.
    EXPECT_EQ(app.linker().GetEventColor(saved[0].id()), GlobalConstant::DefaultEventColorID);
    EXPECT_TRUE(app.Shows("Team lunch")) << "the month page draws its bar";
}

TEST(EditEventWindow, TheMemoPanelStartsEditingByItselfAndAMissingPanelSaysSo) {
    EditorApp app;
    EXPECT_TRUE(app.runtime.FindObjectsOfType<EditEventWindow>(true).empty()) << "the warm-up editor is gone";
    app.manager().SaveNewEvent(MakeEvent("Dentist", 9, 10, 11));
    EditEventWindow& editor = app.Open(*app.Find(9, "Dentist"));
    // With no memo, the row shows its placeholder text.
    EXPECT_EQ(editor.RowText(EditEventWindow::kMemoName), "Notes");

    ASSERT_TRUE(app.TapName(EditEventWindow::kMemoName));
    app.host.Wait(0.3);
    EXPECT_TRUE(app.host.TextInputActive()) << "half a second after it opened, the field is being edited";
    app.host.Type("Bring the card");
    // In the memo, Return adds a line break and the edit goes on, unlike in the title, where it
    // ends the edit. The second line typed below depends on that.
    app.host.Key("return");
    app.host.Type("and the letter");
    ASSERT_TRUE(app.host.Key("escape"));
    app.host.Wait(0.6);
    EXPECT_EQ(editor.work().memo(), "Bring the card\nand the letter");
    // The row has a single line and shows the break as a space, while the work copy keeps the real
    // line break.
    EXPECT_EQ(editor.RowText(EditEventWindow::kMemoName), "Bring the card and the letter");
    EXPECT_TRUE(editor.IsSaveButtonShown());
    EXPECT_EQ(app.editor(), &editor) << "the escape ended the memo's edit and closed its panel only";

    // The repeat row by its text: its panel is not there, and the row says so.
    ASSERT_TRUE(app.TapText("Does not repeat"));
    // Checked before the message is read, since without an open dialog the pointer would be null.
    ASSERT_NE(app.dialogs->TopOpen(), nullptr);
    EXPECT_EQ(app.dialogs->TopOpen()->message, "Not available yet.");
    app.Answer(eDialogButton::Positive);
    EXPECT_EQ(app.editor(), &editor);

    ASSERT_TRUE(app.host.Key("ctrl+return"));
    app.host.Wait(0.5);
    EXPECT_EQ(app.editor(), nullptr) << "Ctrl+Enter saves";
    // Read again through the manager, so this is the stored memo and not the editor's work copy.
    // The line break must survive the save.
    EXPECT_EQ(app.Find(9, "Dentist")->memo(), "Bring the card\nand the letter");
}

TEST(EditEventWindow, OnAShortWindowTheRowsScrollByKeys) {
    EditorApp app("en-US", 1400);
    SaveShift(app, false, 9000.0);
    EditEventWindow& editor = app.Open(*app.Find(9, "Early shift"));
    auto* scroll = dynamic_cast<Talvorn::Engine::ScrollView*>(editor.Find("Sheet/RowsGroup/Rows"));
    ASSERT_NE(scroll, nullptr);
    // Guards the premise: if all the rows fitted, the largest offset would be 0 and the scrolling
    // checks below would prove nothing.
    ASSERT_GT(scroll->MaxOffset().y, 0.0f);
    EXPECT_EQ(app.Query().Targets(app.Query().WithName(EditEventWindow::kDeleteName)).size(), 0u)
        << "below the fold at first";
    ASSERT_TRUE(app.host.Key("pagedown"));
    ASSERT_TRUE(app.host.Key("pagedown"));
    app.host.Wait(0.5);
    // Two pages are more than enough for these rows, so the offset stops exactly at the end and
    // does not run past it.
    EXPECT_FLOAT_EQ(scroll->Offset().y, scroll->MaxOffset().y);
    EXPECT_EQ(app.Query().Targets(app.Query().WithName(EditEventWindow::kDeleteName)).size(), 1u);
    ASSERT_TRUE(app.host.Key("up"));
    app.host.Wait(0.5);
    // One arrow key moves by one row. Starting from the very end makes the expected offset exact.
    EXPECT_FLOAT_EQ(scroll->Offset().y, scroll->MaxOffset().y - Talvorn::Ui::Theme::EditorRowHeight);
    ASSERT_TRUE(app.host.Key("pageup"));
    ASSERT_TRUE(app.host.Key("pageup"));
    app.host.Wait(0.5);
    // The same stop applies at the top: the offset does not go below 0.
    EXPECT_FLOAT_EQ(scroll->Offset().y, 0.0f);
}

TEST(EditEventWindow, ARowOfTheDayDetailOpensTheEventAndDeletingAsksFirst) {
    EditorApp app;
    const std::string id = app.manager().SaveNewEvent(MakeEvent("Dentist", 9, 10, 11));
    SetColor(app, id, PaletteColor(2));
    // The event and its colour were written behind the month screen's back, so it has to be
    // redrawn before the day and its detail can list them.
    app.calendar()->UpdateDispAll(true);
    app.host.Wait(0.5);
    ASSERT_TRUE(app.TapName("Day-2026-03-09"));
    app.host.Wait(0.5);
    app.InstallPanels();
    ASSERT_TRUE(app.TapName("EventItem-0"));
    app.host.Wait(0.5);
    ASSERT_NE(app.editor(), nullptr);
    EXPECT_EQ(app.editor()->work().id(), id);

    ASSERT_TRUE(app.TapName(EditEventWindow::kDeleteName));
    EXPECT_EQ(app.OpenDialog(), "DELETE_EVENT");
    ASSERT_TRUE(app.dialogs->TopOpen()->positive.has_value());
    // The button that deletes must be marked as destructive; having a positive button at all is
    // checked first because the value is read from an optional.
    EXPECT_TRUE(app.dialogs->TopOpen()->positive->destructive);
    app.Answer(eDialogButton::Negative);
    EXPECT_NE(app.editor(), nullptr);
    EXPECT_EQ(LocalEventsOn(9).size(), 1u);

    ASSERT_TRUE(app.TapName(EditEventWindow::kDeleteName));
    app.Answer(eDialogButton::Positive);
    EXPECT_EQ(app.editor(), nullptr);
    EXPECT_TRUE(LocalEventsOn(9).empty());
    // The colour set at the start made sure there was an entry, so its absence shows that deleting
    // an event removes its side data too.
    EXPECT_EQ(app.linker().GetData(id), nullptr);
    EXPECT_FALSE(app.Shows("Dentist")) << "gone from the month and from the day detail";
}

TEST(EditEventWindow, AnOccurrenceOfADeviceSeriesIsEditedAndDeletedWithTheFollowingOnes) {
    EditorApp app;
    // A weekly series without an end, starting on Monday 2 March, so it falls on the 2nd, 9th,
    // 16th, 23rd and 30th. It is written straight to the calendar's folder, as another program
    // would do it.
    WriteFile(app.calendarsFolder() / kWork / "weekly.ics",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\nBEGIN:VEVENT\r\n"
              "UID:weekly-meeting\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260302T090000\r\n"
              "DTEND:20260302T100000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Weekly meeting\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
    // The manager caches events and does not know about the file just written. The later calls
    // serve the opposite end: they make the checks read what the editor really stored.
    app.manager().ClearEventCache();
    ASSERT_TRUE(app.Find(16, "Weekly meeting").has_value());

    // A new title from the 16th on: the earlier meetings keep theirs, without a question.
    app.Open(*app.Find(16, "Weekly meeting"));
    ASSERT_TRUE(app.TapName("EditTitle"));
    // Selects the old title so that typing replaces it; otherwise the new text would be added to
    // it.
    app.host.Key("ctrl+a");
    app.host.Type("Planning");
    app.host.Key("return");
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.editor(), nullptr);
    EXPECT_EQ(app.OpenDialog(), "");
    app.manager().ClearEventCache();
    EXPECT_TRUE(app.Find(9, "Weekly meeting").has_value());
    EXPECT_TRUE(app.Find(16, "Planning").has_value());
    EXPECT_TRUE(app.Find(23, "Planning").has_value());

    // Deleting the 23rd asks once, then takes it and the following ones.
    app.Open(*app.Find(23, "Planning"));
    ASSERT_TRUE(app.TapName(EditEventWindow::kDeleteName));
    EXPECT_EQ(app.OpenDialog(), "DELETE_EVENT");
    app.Answer(eDialogButton::Positive);
    EXPECT_EQ(app.editor(), nullptr);
    // No second question about the series follows the first, although later occurrences go as
    // well.
    EXPECT_EQ(app.OpenDialog(), "");
    app.manager().ClearEventCache();
    EXPECT_TRUE(app.Find(16, "Planning").has_value());
    EXPECT_FALSE(app.Find(23, "Planning").has_value());
    // The 30th was never opened. It goes because deleting an occurrence takes the following ones
    // with it, while the 16th stays.
    EXPECT_FALSE(app.Find(30, "Planning").has_value());
}

// A daily device series with two exceptions written by another program: the 4th left out (EXDATE) and the
// 5th moved to 11:00 under its own title (RECURRENCE-ID). Editing the 7th "this and following" retitles
// the 7th on; the days before keep their titles and both exceptions stay as they were.
TEST(EditEventWindow, ThisAndFollowingOnADeviceSeriesWithExceptionsKeepsTheExceptions) {
    EditorApp app;
    WriteFile(app.calendarsFolder() / kWork / "daily.ics",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\n"
              "BEGIN:VEVENT\r\nUID:daily-standup\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260302T090000\r\n"
              "DTEND:20260302T093000\r\nRRULE:FREQ=DAILY;COUNT=10\r\nEXDATE:20260304T090000\r\n"
              "SUMMARY:Standup\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:daily-standup\r\nDTSTAMP:20260101T000000Z\r\n"
              "RECURRENCE-ID:20260305T090000\r\nDTSTART:20260305T110000\r\nDTEND:20260305T113000\r\n"
              "SUMMARY:Late standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The checks after this call establish the starting state: both exceptions must have been
    // understood before the edit, or their survival afterwards would mean nothing.
    app.manager().ClearEventCache();
    ASSERT_TRUE(app.Find(7, "Standup").has_value());
    ASSERT_FALSE(app.Find(4, "Standup").has_value());
    ASSERT_TRUE(app.Find(5, "Late standup").has_value());

    app.Open(*app.Find(7, "Standup"));
    ASSERT_TRUE(app.TapName("EditTitle"));
    app.host.Key("ctrl+a");
    app.host.Type("Daily sync");
    app.host.Key("return");
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.editor(), nullptr);
    app.manager().ClearEventCache();

    for (int day : {2, 3, 6}) {
        EXPECT_TRUE(app.Find(day, "Standup").has_value()) << "March " << day << " keeps its title";
    }
    EXPECT_FALSE(app.Find(4, "Standup").has_value()) << "the left-out day stays out";
    // The left-out day must not come back under the new title either, so both titles are looked
    // for.
    EXPECT_FALSE(app.Find(4, "Daily sync").has_value());
    const auto late = app.Find(5, "Late standup");
    ASSERT_TRUE(late.has_value()) << "the moved occurrence stays";
    // The moved occurrence keeps its own time, 11:00, and has not fallen back to the 09:00 of the
    // series.
    EXPECT_EQ(late->period().startHour, 11);
    for (int day = 7; day <= 11; ++day) {
        EXPECT_TRUE(app.Find(day, "Daily sync").has_value()) << "March " << day;
        EXPECT_FALSE(app.Find(day, "Standup").has_value()) << "March " << day;
    }
    // COUNT=10 covers the 2nd to the 11th, and the day left out still counts. Five of the ten lie
    // before the 7th, so five remain, the 7th to the 11th. A split that took over the full count
    // would run on to the 16th.
    EXPECT_FALSE(app.Find(12, "Daily sync").has_value())
        << "ten days, of which one left out, end on the 11th";
}

TEST(EditEventWindow, ASaveTheCalendarDoesNotTakeKeepsTheEditorOpenAndWritesNoSideData) {
    EditorApp app;
    // Fetched while device calendars are still on and captured by value, so the panel can offer
    // this calendar even after they are turned off or its folder is gone.
    const CalendarData work = app.manager().GetCalendar(kWork);
    ASSERT_EQ(work.id(), kWork);
    app.panels.calendar = [work](const std::string&, std::function<void(std::optional<CalendarData>)> onEnd) {
        onEnd(work);
    };
    // Compared after each failed save of the new event. The count also catches an entry written
    // under some other key, which a lookup by one identifier would miss.
    const std::size_t entries = app.linker().Count();

    // A device calendar chosen while device calendars are off: the bridge gives no identifier.
    Database::applicationSetting().SetUseDeviceCalendar(false);
    app.InstallPanels();
    ASSERT_TRUE(app.TapName(MainScreen::kMenuAddNewEvent));
    app.host.Wait(0.5);
    ASSERT_TRUE(app.TapName("EditTitle"));
    app.host.Type("Review");
    app.host.Key("return");
    ASSERT_TRUE(app.TapName(EditEventWindow::kCalendarName));
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.OpenDialog(), EditEventWindow::kNotSavedKey);
    app.Answer(eDialogButton::Positive);
    ASSERT_NE(app.editor(), nullptr) << "the editor stays with what was entered";
    EXPECT_EQ(app.editor()->work().title(), "Review");
    EXPECT_EQ(app.linker().GetData(""), nullptr);
    EXPECT_EQ(app.linker().Count(), entries);

    // Device calendars on, but the calendar's folder has gone: the write throws.
    Database::applicationSetting().SetUseDeviceCalendar(true);
    std::filesystem::remove_all(app.calendarsFolder() / kWork);
    // The same editor tries again after the first failure, so the title and the chosen calendar
    // must still be in it. An exception from the write has to end in the same message as a missing
    // identifier.
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.OpenDialog(), EditEventWindow::kNotSavedKey);
    app.Answer(eDialogButton::Positive);
    ASSERT_NE(app.editor(), nullptr);
    EXPECT_EQ(app.linker().Count(), entries);
    // Two failed saves, and the session has still not ended.
    EXPECT_EQ(app.ended, 0);

    // The same for an existing local event moved there: it stays where it was, with its colour.
    app.host.Key("escape");
    app.host.Wait(0.5);
    const std::string id = app.manager().SaveNewEvent(MakeEvent("Dentist", 9, 10, 11));
    SetColor(app, id, PaletteColor(2));
    app.Open(*app.Find(9, "Dentist"));
    ASSERT_TRUE(app.TapName(EditEventWindow::kCalendarName));
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.OpenDialog(), EditEventWindow::kNotSavedKey);
    app.Answer(eDialogButton::Positive);
    EXPECT_NE(app.editor(), nullptr);
    // Moving an event to another calendar means a new event there and the old one gone. When the
    // first part fails, the second must not happen: exactly one event is left, under its old
    // identifier.
    ASSERT_EQ(LocalEventsOn(9).size(), 1u);
    EXPECT_EQ(LocalEventsOn(9)[0].id(), id);
    EXPECT_EQ(app.linker().GetEventColor(id), PaletteColor(2));
}

TEST(EditEventWindow, SideDataFollowsTheEventToItsFinalIdentifier) {
    EditorApp app;
    // A shift moved from the local calendar to a device calendar keeps its marker and pay.
    const std::string shiftId = SaveShift(app, false, 9000.0);
    const CalendarData work = app.manager().GetCalendar(kWork);
    app.panels.calendar = [work](const std::string&, std::function<void(std::optional<CalendarData>)> onEnd) {
        onEnd(work);
    };
    app.Open(*app.Find(9, "Early shift"));
    ASSERT_TRUE(app.TapName(EditEventWindow::kCalendarName));
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.editor(), nullptr);
    EXPECT_TRUE(LocalEventsOn(9).empty());
    const std::optional<EventData> moved = app.Find(9, "Early shift");
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->calendarID(), kWork);
    // The move gives the shift a new identifier, so its side data has to move too. Nothing may
    // remain under the old one, and the marker and the 9000 must be found under the new one.
    EXPECT_EQ(app.linker().GetData(shiftId), nullptr);
    EXPECT_TRUE(app.linker().IsShiftEvent(moved->id()));
    ASSERT_TRUE(app.linker().GetSalaryAmount(moved->id()).has_value());
    EXPECT_EQ(app.linker().GetSalaryAmount(moved->id())->specifiedAmount(), 9000.0);

    // A later occurrence of a local series whose time changes becomes an event of its own, which gets
    // the colour chosen with the edit; the days before keep the series' colour.
    EventData daily = MakeEvent("Stand-up", 2, 9, 10);
    daily.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1));
    const std::string seriesId = app.manager().SaveNewEvent(daily);
    SetColor(app, seriesId, PaletteColor(1));
    // Moves the start to 08:00 in the work copy. Changing the time, unlike changing only the
    // colour, separates this occurrence from the series.
    app.panels.period = [](EventData& edited, std::function<void()> onEnd) {
        edited.ChangeStartHour(8);
        onEnd();
    };
    app.Open(*app.Find(6, "Stand-up"));
    ASSERT_TRUE(app.TapName(EditEventWindow::kPeriodName));
    ASSERT_TRUE(app.TapName(EditEventWindow::ColorCircleName(5)));
    ASSERT_TRUE(app.TapName(EditEventWindow::kSaveName));
    EXPECT_EQ(app.editor(), nullptr);
    // Looks at the 7th although the 6th was edited, so the check also covers the days after the
    // one opened.
    const std::optional<EventData> split = app.Find(7, "Stand-up");
    ASSERT_TRUE(split.has_value());
    // Side data is kept under the identifier without its repeat part, so that part is removed
    // before the colour is looked up and the two series are compared.
    const std::string splitId = RepeatEventIdConverter::RemoveRepeatID(split->id());
    EXPECT_NE(splitId, seriesId);
    EXPECT_EQ(split->period().startHour, 8);
    EXPECT_EQ(app.linker().GetEventColor(splitId), PaletteColor(5));
    // The new colour must not reach back to the old series, which keeps colour 1, both in its side
    // data and as shown on the 4th.
    EXPECT_EQ(app.linker().GetEventColor(seriesId), PaletteColor(1));
    EXPECT_TRUE(app.manager().GetEventColor(*app.Find(4, "Stand-up")) ==
                Database::colorTable().GetColor(PaletteColor(1)));
}

} // namespace
} // namespace EditorTest
