// The shift settings over a booted app: the list, the shift editor on it, delete mode and the sort panel,
// with the real store and the headless dialog service. The editor's panels are fakes that answer the way
// the real ones do.

#include "app/ui/editor/EditEventItemTitle.h"
#include "app/ui/editor/EditEventPanels.h"
#include "app/ui/editor/lists/ChoiceListTestSupport.h"
#include "app/ui/shift/AddNewShiftPanel.h"
#include "app/ui/shift/EditShiftView.h"
#include "app/ui/shift/EnterManuallyShiftPanel.h"
#include "app/ui/shift/SettingOfShift.h"
#include "app/ui/shift/ShiftItem.h"
#include "app/ui/shift/ShiftListView.h"
#include "app/ui/shift/SortListItem.h"
#include "app/ui/shift/SortListPanel.h"
#include "data/GlobalConstant.h"
#include "data/dialog/HeadlessDialogWrapper.h"
#include "engine/Ref.h"
#include "engine/render/ScrollView.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "savedata/SaveDataManager.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/frame/NavigationHeader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ChoiceListTest {
namespace {

using Marrowgate::Data::Alarm;
using Marrowgate::Data::GlobalConstant;
using Marrowgate::Data::Period;
using Marrowgate::Data::SalaryAmount;
using Marrowgate::Data::Shift;
using Marrowgate::Dialog::eDialogButton;
using Marrowgate::Dialog::HeadlessDialogWrapper;
using Marrowgate::EventEditor::EditEventPanels;
using Marrowgate::SaveData::eSaveFile;
using Marrowgate::SaveData::SaveDataManager;
using namespace Marrowgate::ShiftSetting;

// Runs the shift settings as a user would, by taps, keys and dialog answers, and checks the views,
// the stored shifts and whether a save is pending. ShiftScreen seeds the store with three shifts
// made by MakeShift, installs editor panels that answer at once and flushes, so a save found
// pending later comes from what the test did. A test first adjusts the store or the prepared
// answers, then calls Open(), and reaches the list, editor or sort panel through the accessors.
// Edits live in the editor's own shift until they are saved, and a new order stays in the sort
// panel until it closes, so several tests check the store both before and after.
Shift MakeShift(const std::string& title, int startHour, int endHour) {
    Shift shift = Shift::CreateNewShift("local_000", "Cafe");
    shift.eventData.SetTitle(title);
    shift.eventData.SetupDate(Period(2026, 3, 5, startHour, 0, endHour, 0));
    return shift;
}

// Fixture that owns the booted screen, the dialog service and the fake panels. Its lambdas capture
// this, so it must not be copied or moved while they are installed.
class ShiftScreen {
public:
    explicit ShiftScreen(const std::string& locale = "en-US") : screen(locale) {
        // The answer is read when the panel is asked for, not here, so a test can set
        // calendarAnswer after construction. Left alone, it answers with no calendar.
        m_Panels.calendar = [this](const std::string&,
                                   std::function<void(std::optional<Marrowgate::Data::CalendarData>)> onEnd) {
            onEnd(calendarAnswer);
        };
        m_Panels.breakTime = [](const std::string&, std::function<void(std::string)> onEnd) {
            onEnd("00:45");
        };
        // Saves at once with true and 0.0, after which the discard test finds that a shift with an
        // amount of 5000 no longer has a specified one.
        m_Panels.payAmount = [](const SalaryAmount&, std::function<void(bool, double)> onSave,
                                std::function<void()>) { onSave(true, 0.0); };
        // Answers with an empty list, which takes away the alarms the shift had.
        m_Panels.reminders = [](const Marrowgate::Data::EventData&,
                                std::function<void(std::vector<Alarm>)> onEnd) { onEnd({}); };
        m_Panels.workplace = [this](const std::string&,
                                    std::function<void(std::optional<std::string>)> onEnd) {
            onEnd(officeAnswer);
        };
        EditEventPanels::SetCurrent(m_Panels);
        Marrowgate::Data::Office office;
        office.name = "Cafe";
        Database::localData().offices.push_back(office);
        auto& shifts = Database::localData().GetAllShifts();
        // Whatever the booted app holds is dropped, so the tests can count on index 0 being Early,
        // 1 Late and 2 Night.
        shifts.clear();
        shifts.push_back(MakeShift("Early", 6, 14));
        shifts.push_back(MakeShift("Late", 14, 22));
        shifts.push_back(MakeShift("Night", 22, 6));
        shifts.back().eventData.SetMemo("Late bus");
        // Filling the store may leave a save waiting; it is written out now so that SavePending()
        // starts out false.
        Flush();
    }
    // The installed panels point back at this object, so they are replaced by empty ones before it
    // goes.
    ~ShiftScreen() { EditEventPanels::SetCurrent({}); }

    static void Flush() { SaveDataManager::Instance()->FlushPendingSaves(); }
    // Looks at the local data file alone; a pending save of another file does not count.
    static bool SavePending() { return SaveDataManager::Instance()->HasPendingSave(eSaveFile::LocalData); }
    static std::vector<Shift>& Shifts() { return Database::localData().GetAllShifts(); }
    // Titles come in stored order, so one comparison covers which shifts exist and how they are
    // sorted.
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const Shift& shift : Shifts()) {
            titles.push_back(shift.eventData.title());
        }
        return titles;
    }

    // The Ref is what lets a test see the view go: it reads null after closing. The reference
    // returned here is good only until then.
    SettingOfShift& Open() {
        settings = Talvorn::Engine::Ref<SettingOfShift>::From(SettingOfShift::Show([this] { ++ended; }));
        screen.host.Wait(0.6);
        return *settings.Get();
    }
    ShiftListView& List() { return settings.Get()->List(); }
    Talvorn::Ui::NavigationHeader& Header() { return settings.Get()->Header(); }
    // Null when the view on top is not an editor, for instance when only the list is there, so
    // callers check it before use.
    EditShiftView* Editor() { return dynamic_cast<EditShiftView*>(Header().TopView()); }
    void Tap(const Talvorn::Engine::ScreenObject& object) {
        screen.host.Tap(screen.CentreOf(object));
        screen.host.Wait(0.6);
    }
    // A missing path fails the test but returns only from this helper, without tapping anything.
    void TapIn(const Talvorn::Engine::ScreenObject& root, std::string_view path) {
        const Talvorn::Engine::ScreenObject* found = root.Find(path);
        ASSERT_NE(found, nullptr) << path;
        Tap(*found);
    }
    // Gives the title key, not the translated text, and an empty string when no dialog is open.
    std::string OpenDialog() const {
        const auto* top = dialogs->TopOpen();
        return top != nullptr ? top->titleKey : std::string();
    }
    // The wait gives the dialog's answer time to take effect, such as a view closing. A test that
    // needs the state right after the press calls PressTop() itself.
    void Answer(eDialogButton button) {
        dialogs->PressTop(button);
        screen.host.Wait(0.8);
    }
    SortListPanel* Sort() { return screen.Find<SortListPanel>(); }

    ListScreen screen;
    std::shared_ptr<HeadlessDialogWrapper> dialogs = std::make_shared<HeadlessDialogWrapper>();
    // Declared after screen and dialogs, so it is destroyed before them and the override ends
    // while both still exist.
    Marrowgate::Dialog::ScopedDialogWrapperOverride dialogScope{dialogs};
    std::optional<Marrowgate::Data::CalendarData> calendarAnswer;
    std::optional<std::string> officeAnswer;
    Talvorn::Engine::Ref<SettingOfShift> settings;
    // Counts the end callback of the settings, so a test can tell one call from two.
    int ended = 0;

private:
    EditEventPanels m_Panels;
};

TEST(ShiftSetting, TheListShowsEveryShiftAndTheButtonReadsBackOrClose) {
    ShiftScreen app;
    // These changes go straight into the store and must come before Open(), which builds the rows
    // from it.
    ShiftScreen::Shifts()[2].SetIsHoliday(true);
    ShiftScreen::Shifts()[0].eventData.SetAlarms({Alarm(-600)});
    ShiftScreen::Shifts()[1].eventData.SetMemo("bring\nkeys");
    app.Open();
    const auto& items = app.List().Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->TitleText(), "Early");
    EXPECT_EQ(items[0]->TimesText(), "06:00 - 14:00");
    EXPECT_TRUE(items[0]->IsAlarmIconShown());
    EXPECT_FALSE(items[1]->IsAlarmIconShown());
    // The workplace comes first in brackets, and the memo's line break is dropped with no space in
    // its place: bring and keys become bringkeys.
    EXPECT_EQ(items[1]->SubTitleText(), "[Cafe] bringkeys");
    // A day off shows the whole-day text in place of its stored 22 to 6 hours.
    EXPECT_EQ(items[2]->TimesText(), Talvorn::Platform::TextSource::GetLocalizedString("WHOLEDAY"));
    EXPECT_NE(app.List().Find("Group/Rows/Column/ShiftAddRow"), nullptr);
    EXPECT_EQ(app.List().title(), "Shift settings");

    // The same button serves both views, so this pointer stays in use while its title goes from
    // Close to Back and to Close again.
    auto* bar = app.settings.Get()->GetBottomBarButton();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Title(), "Close");
    app.Tap(*items[1]);
    ASSERT_NE(app.Editor(), nullptr);
    EXPECT_EQ(app.Editor()->title(), "Edit shift");
    EXPECT_EQ(bar->Title(), "Back");
    EXPECT_FALSE(app.Editor()->IsSaveButtonShown()) << "nothing changed yet";
    // The first escape only takes the editor off the stack, leaving depth 1, the list. The second
    // one closes the settings and fires the end callback.
    ASSERT_TRUE(app.screen.host.Key("escape"));
    app.screen.host.Wait(0.6);
    EXPECT_EQ(app.Header().Depth(), 1u);
    EXPECT_EQ(bar->Title(), "Close");
    ASSERT_TRUE(app.screen.host.Key("escape"));
    app.screen.host.Wait(1.0);
    EXPECT_EQ(app.ended, 1);
    EXPECT_EQ(app.settings.Get(), nullptr);
    EXPECT_FALSE(ShiftScreen::SavePending());
}

TEST(ShiftSetting, AnEmptyNameIsRefusedButBlanksAreAName) {
    ShiftScreen app;
    app.Open();
    app.TapIn(app.List(), "Group/Rows/Column/ShiftAddRow");
    EditShiftView* editor = app.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "New shift");
    // A new shift can be saved from the start, unlike an existing one, whose button waits for a
    // change.
    EXPECT_TRUE(editor->IsSaveButtonShown());
    app.TapIn(*editor, "Group/EditShiftSave");
    EXPECT_EQ(app.OpenDialog(), "TITLE_EMPTY");
    app.Answer(eDialogButton::Positive);
    // Comparing the pointer shows that it is the same editor, not a fresh one opened after the
    // dialog.
    EXPECT_EQ(app.Editor(), editor) << "the editor stays";
    EXPECT_EQ(ShiftScreen::Shifts().size(), 3u);

    auto* title = app.screen.Find<Marrowgate::EventEditor::EditEventItemTitle>();
    ASSERT_NE(title, nullptr);
    // Three blanks are not trimmed: the return key saves the shift, no dialog comes up and the
    // title is stored as typed.
    title->SetText("   ");
    ASSERT_TRUE(app.screen.host.Key("return"));
    app.screen.host.Wait(0.8);
    EXPECT_EQ(app.OpenDialog(), "");
    EXPECT_EQ(app.Header().Depth(), 1u);
    EXPECT_EQ(ShiftScreen::Titles(), (std::vector<std::string>{"Early", "Late", "Night", "   "}));
    EXPECT_TRUE(ShiftScreen::SavePending());
    EXPECT_EQ(app.List().Items().size(), 4u);
}

TEST(ShiftSetting, TheDayOffSwitchHidesTheWorkingRowsAndLeavesThePeriod) {
    ShiftScreen app;
    app.Open();
    // Taken by value, so nothing the editor does can change what the period is compared with at
    // the end.
    const Period before = ShiftScreen::Shifts()[0].eventData.period();
    app.Tap(*app.List().Items()[0]);
    EditShiftView& editor = *app.Editor();
    EXPECT_TRUE(editor.IsRowShown(EditShiftView::kBreakTimeName));
    app.TapIn(editor, "Group/Rows/Column/HolidayRow/EditShiftHoliday");
    EXPECT_TRUE(editor.shift().isHoliday());
    // The switch sets the whole-day flag along with the day off, and switching back has to clear
    // both.
    EXPECT_TRUE(editor.shift().eventData.wholeday());
    for (const char* row :
         {EditShiftView::kPeriodName, EditShiftView::kBreakTimeName, EditShiftView::kSalaryName}) {
        EXPECT_FALSE(editor.IsRowShown(row)) << row;
    }
    EXPECT_TRUE(editor.IsSaveButtonShown());
    app.TapIn(editor, "Group/Rows/Column/HolidayRow/EditShiftHoliday");
    EXPECT_FALSE(editor.shift().isHoliday());
    EXPECT_FALSE(editor.shift().eventData.wholeday());
    // The hours survive the time as a day off, so the period row can show 06:00 - 14:00 again.
    EXPECT_TRUE(Period::Equal(editor.shift().eventData.period(), before));
    EXPECT_TRUE(editor.IsRowShown(EditShiftView::kBreakTimeName));
    EXPECT_EQ(editor.RowText(EditShiftView::kPeriodName), "06:00 - 14:00");
    // The button follows the difference from the shift as it was opened, not whether anything was
    // touched, so two taps on the switch hide it again.
    EXPECT_FALSE(editor.IsSaveButtonShown()) << "back as it was";
}

TEST(ShiftSetting, ACalendarChosenAfterAColourDropsTheColour) {
    ShiftScreen app;
    // This is what the fake calendar panel will hand over when the calendar row is tapped further
    // down.
    app.calendarAnswer = DeviceCalendarManager::Instance()->GetCalendar("work");
    ASSERT_EQ(app.calendarAnswer->id(), "work");
    app.Open();
    app.Tap(*app.List().Items()[1]);
    EditShiftView& editor = *app.Editor();
    EXPECT_FALSE(editor.IsCalendarCheckShown()) << "the default colour is a palette colour";
    app.TapIn(editor, "Group/Rows/Column/Palette/" + EditShiftView::ColorCircleName(3));
    const int chosen = editor.checkedColorId();
    EXPECT_NE(chosen, GlobalConstant::COLOR_ID_NULL);
    EXPECT_EQ(editor.shift().eventColorID, chosen);
    // Colour and calendar replace each other as the source of the bar's colour: taking the
    // calendar must clear the colour's id and name, or the old colour would still win.
    app.TapIn(editor, std::string("Group/Rows/Column/") + EditShiftView::kCalendarName);
    EXPECT_EQ(editor.checkedColorId(), GlobalConstant::COLOR_ID_NULL);
    EXPECT_TRUE(editor.IsCalendarCheckShown());
    EXPECT_EQ(editor.shift().eventColorID, GlobalConstant::COLOR_ID_NULL);
    EXPECT_EQ(editor.shift().eventColorName, "");
    EXPECT_EQ(editor.shift().eventData.calendarID(), "work");
    app.TapIn(editor, "Group/EditShiftSave");
    EXPECT_EQ(app.Header().Depth(), 1u);
    EXPECT_TRUE(ShiftScreen::SavePending());
    // The expected colour is asked of the calendar manager and converted as the engine needs it,
    // so the test does not depend on a particular shade.
    const auto calendarColour =
        Talvorn::Ui::ToEngineColor(DeviceCalendarManager::Instance()->GetCalendarColor("work"));
    EXPECT_EQ(app.List().Items()[1]->BarColor(), calendarColour) << "the row shows its calendar's colour";
}

TEST(ShiftSetting, DiscardingPutsEveryFieldBack) {
    ShiftScreen app;
    Shift& stored = ShiftScreen::Shifts()[0];
    stored.salaryAmount().SetSpecifiedAmount(true, 5000.0);
    stored.eventData.SetAlarms({Alarm(-600), Alarm(-3600)});
    stored.breakTime = "00:30";
    // A copy made after the amount, alarms and break time are set and before the editor opens:
    // exactly the state that discarding has to bring back.
    const Shift before = stored;
    app.officeAnswer = "Bakery";
    app.calendarAnswer = DeviceCalendarManager::Instance()->GetCalendar("work");
    app.Open();
    app.Tap(*app.List().Items()[0]);
    EditShiftView& editor = *app.Editor();
    auto* title = app.screen.Find<Marrowgate::EventEditor::EditEventItemTitle>();
    title->SetText("Renamed");
    editor.SetTitle("Renamed");
    // Each tap gets its answer from a fake panel at once, so every one of these rows has changed
    // its field when the loop ends.
    for (const char* row :
         {EditShiftView::kBreakTimeName, EditShiftView::kSalaryName, EditShiftView::kNotificationName,
          EditShiftView::kCalendarName, EditShiftView::kLocationName}) {
        app.TapIn(editor, std::string("Group/Rows/Column/") + row);
    }
    // The switch has to come last, as a day off hides the break time and salary rows the loop
    // taps.
    app.TapIn(editor, "Group/Rows/Column/HolidayRow/EditShiftHoliday");
    const Shift& edited = editor.shift();
    EXPECT_EQ(edited.breakTime, "00:45");
    EXPECT_FALSE(edited.salaryAmount().isSpecified());
    EXPECT_FALSE(edited.eventData.hasAlarms());
    EXPECT_EQ(edited.eventData.GetLocation(), "Bakery");
    EXPECT_TRUE(edited.isHoliday());

    // With changes made, escape asks before leaving. The editor stays at depth 2 until the
    // positive answer.
    ASSERT_TRUE(app.screen.host.Key("escape"));
    app.screen.host.Wait(0.6);
    EXPECT_EQ(app.OpenDialog(), "DISCARD_CHANGE");
    EXPECT_EQ(app.Header().Depth(), 2u) << "asked first";
    app.Answer(eDialogButton::Positive);
    EXPECT_EQ(app.Header().Depth(), 1u);
    const Shift& after = ShiftScreen::Shifts()[0];
    EXPECT_TRUE(after.IsEqual(before));
    // The amount, alarms and title are checked one by one as well, so the result does not rest on
    // IsEqual() alone.
    EXPECT_TRUE(after.salaryAmount().isSpecified());
    EXPECT_EQ(after.salaryAmount().specifiedAmount(), 5000.0);
    EXPECT_EQ(after.eventData.alarms().size(), 2u);
    EXPECT_EQ(after.eventData.title(), "Early");
    EXPECT_FALSE(ShiftScreen::SavePending());
}

TEST(ShiftSetting, AWorkplaceWhoseNameHoldsASemicolonIsRefused) {
    ShiftScreen app;
    app.Open();
    app.Tap(*app.List().Items()[0]);
    EditShiftView& editor = *app.Editor();
    // ChooseOffice() is called directly, not through the fake workplace panel, so that its return
    // value can be checked. A refusal returns false, opens the dialog and leaves Cafe in place.
    for (const char* name : {"Bar;BT=30;", "A;B"}) {
        EXPECT_FALSE(editor.ChooseOffice(name)) << name;
        EXPECT_EQ(app.OpenDialog(), EditShiftView::kOfficeNameUnusableKey);
        app.Answer(eDialogButton::Positive);
        EXPECT_EQ(editor.shift().eventData.GetLocation(), "Cafe");
    }
    EXPECT_TRUE(editor.ChooseOffice("Bakery"));
    EXPECT_EQ(editor.shift().eventData.GetLocation(), "Bakery");
}

TEST(ShiftSetting, DeleteModeDeletesAfterTheQuestionAndSaves) {
    ShiftScreen app;
    app.Open();
    ShiftListView& list = app.List();
    app.TapIn(list, "Group/Tools/ShiftDeleteMode");
    EXPECT_TRUE(list.IsDeleteMode());
    EXPECT_EQ(list.DeleteButton().Text(), "Done");
    for (ShiftItem* item : list.Items()) {
        EXPECT_TRUE(item->IsDeleteMode());
    }
    app.TapIn(*list.Items()[1], ShiftItem::kDeleteName);
    EXPECT_EQ(app.OpenDialog(), "DELETE_SHIFT_QUESTION");
    // Declining keeps the list in delete mode, which is why the row's delete button can be tapped
    // again without turning the mode on.
    app.Answer(eDialogButton::Negative);
    EXPECT_EQ(ShiftScreen::Shifts().size(), 3u);
    app.TapIn(*list.Items()[1], ShiftItem::kDeleteName);
    // Not Answer(), whose 0.8 second wait could outlast the folding. Two frames are enough to
    // catch the list with its touches off.
    app.dialogs->PressTop(eDialogButton::Positive);
    app.screen.host.Frames(2);
    EXPECT_FALSE(list.IsTouchEnabled()) << "touches wait for the row to fold away";
    app.screen.host.Wait(1.0);
    EXPECT_TRUE(list.IsTouchEnabled());
    EXPECT_EQ(ShiftScreen::Titles(), (std::vector<std::string>{"Early", "Night"}));
    EXPECT_TRUE(ShiftScreen::SavePending());
    // A finished deletion ends the mode by itself, and the tool button gets its first text back.
    EXPECT_FALSE(list.IsDeleteMode());
    EXPECT_EQ(list.DeleteButton().Text(), "Delete shifts");
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[1]->TitleText(), "Night");
}

TEST(ShiftSetting, SortingWithoutMovingSavesNothing) {
    ShiftScreen app;
    app.Open();
    app.TapIn(app.List(), "Group/Tools/ShiftSort");
    SortListPanel* panel = app.Sort();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ListedItems().size(), 3u);
    // CurrentIndexes() lists the original index of each row in its present order, so an untouched
    // panel reads 0, 1, 2.
    EXPECT_EQ(panel->CurrentIndexes(), (std::vector<int>{0, 1, 2}));
    // A row lifted and put back where it was is no change either.
    SortListItem& first = *panel->ListedItems()[0];
    // A secondary click lifts a row without the long hold a drag needs, and the next tap sets it
    // down.
    app.screen.host.Input().SecondaryClick(app.screen.CentreOf(first));
    app.screen.host.Frames(2);
    EXPECT_TRUE(panel->IsSorting());
    app.Tap(first);
    EXPECT_FALSE(panel->IsSorting());
    // Closing is when the panel would hand over its order. As that still matches the store,
    // nothing is marked for saving.
    app.Tap(*panel->GetBottomBarButton());
    app.screen.host.Wait(0.6);
    EXPECT_EQ(app.Sort(), nullptr);
    EXPECT_FALSE(ShiftScreen::SavePending());
    EXPECT_EQ(ShiftScreen::Titles(), (std::vector<std::string>{"Early", "Late", "Night"}));
}

TEST(ShiftSetting, ADraggedRowLandsWhereItIsDroppedAndTheOrderIsSaved) {
    ShiftScreen app;
    app.Open();
    app.TapIn(app.List(), "Group/Tools/ShiftSort");
    SortListPanel& panel = *app.Sort();
    auto& input = app.screen.host.Input();
    // Position and height are read before the press, because the lifted row moves and is scaled
    // during the drag.
    const auto from = app.screen.CentreOf(*panel.ListedItems()[0]);
    const float row = panel.ListedItems()[0]->Height();
    input.PointerDown(0, from);
    app.screen.host.Wait(1.1);
    ASSERT_TRUE(panel.IsSorting()) << "held long enough";
    EXPECT_TRUE(panel.DraggingItem()->IsLifted());
    // Goes down in 25 steps of one frame each, so the panel can shift rows along the way. The last
    // step is 2.1 row heights below the start, just past the third row's centre, which puts row 0
    // last.
    for (int step = 1; step <= 25; ++step) {
        input.PointerMove(0, {from.x, from.y + 2.1f * row * static_cast<float>(step) / 25.0f});
        app.screen.host.Frames(1);
    }
    EXPECT_FLOAT_EQ(panel.DraggingItem()->Layout().scale.x, Talvorn::Ui::Theme::SortLiftScale);
    EXPECT_EQ(panel.CurrentIndexes(), (std::vector<int>{1, 2, 0}));
    // The gap held open for the lifted row exists only during the drag; after the drop it must be
    // gone.
    EXPECT_NE(panel.Find("Sheet/Rows/Column/BlankSpace"), nullptr);
    input.PointerUp(0, {from.x, from.y + 2.1f * row});
    app.screen.host.Wait(0.5);
    EXPECT_FALSE(panel.IsSorting());
    EXPECT_EQ(panel.Find("Sheet/Rows/Column/BlankSpace"), nullptr);
    EXPECT_EQ(panel.CurrentIndexes(), (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(ShiftScreen::SavePending()) << "nothing before the panel closes";
    app.Tap(*panel.GetBottomBarButton());
    app.screen.host.Wait(0.6);
    // The order 1, 2, 0 read against Early, Late, Night gives Late, Night, Early.
    EXPECT_EQ(ShiftScreen::Titles(), (std::vector<std::string>{"Late", "Night", "Early"}));
    EXPECT_TRUE(ShiftScreen::SavePending());
    EXPECT_EQ(app.List().Items()[2]->TitleText(), "Early");
}

TEST(ShiftSetting, AHeldRowNearTheBottomScrollsTheListAlong) {
    ShiftScreen app;
    // Fifteen more make 18 rows, enough for the list to be longer than its viewport; otherwise
    // there would be nothing to scroll.
    for (int i = 0; i < 15; ++i) {
        ShiftScreen::Shifts().push_back(MakeShift("Extra " + std::to_string(i), 9, 12));
    }
    app.Open();
    app.TapIn(app.List(), "Group/Tools/ShiftSort");
    SortListPanel& panel = *app.Sort();
    auto& input = app.screen.host.Input();
    const auto from = app.screen.CentreOf(*panel.ListedItems()[0]);
    input.PointerDown(0, from);
    app.screen.host.Wait(1.1);
    ASSERT_TRUE(panel.IsSorting());
    const auto& viewport = panel.Scroll().Layout().screenRect;
    // Five units inside the lower edge, well within the 40 where AutoScrollSpeed() is not zero.
    const float bottom = viewport.y + viewport.height - 5.0f;
    for (int step = 1; step <= 20; ++step) {
        input.PointerMove(0, {from.x, from.y + (bottom - from.y) * static_cast<float>(step) / 20.0f});
        app.screen.host.Frames(1);
    }
    const float before = panel.Scroll().Offset().y;
    // The pointer rests during this wait, so any growth in the offset comes from the automatic
    // scrolling.
    app.screen.host.Wait(0.3);
    EXPECT_GT(panel.Scroll().Offset().y, before) << "the list moves on by itself";
    app.screen.host.Wait(3.0);
    EXPECT_FLOAT_EQ(panel.Scroll().Offset().y, panel.Scroll().MaxOffset().y) << "and stops at its end";
    input.PointerUp(0, {from.x, bottom});
    app.screen.host.Wait(0.5);
    const std::vector<int> order = panel.CurrentIndexes();
    ASSERT_EQ(order.size(), 18u);
    // Row 0 was held while the list ran beneath it, so it is now the last of the 18.
    EXPECT_EQ(order.back(), 0) << "carried to the end of the list";
    // Back up near the top edge the list scrolls the other way.
    input.PointerDown(0, app.screen.CentreOf(*panel.ListedItems().back()));
    app.screen.host.Wait(1.1);
    ASSERT_TRUE(panel.IsSorting());
    input.PointerMove(0, {from.x, viewport.y + 200.0f});
    app.screen.host.Frames(2);
    // The move before this one stops 200 units below the top, outside the scrolling band, and only
    // this one enters it.
    input.PointerMove(0, {from.x, viewport.y + 5.0f});
    app.screen.host.Wait(3.0);
    EXPECT_FLOAT_EQ(panel.Scroll().Offset().y, 0.0f);
    input.PointerUp(0, {from.x, viewport.y + 5.0f});
    app.screen.host.Wait(0.5);
    // The same row has been carried all the way back, so index 0 leads again.
    EXPECT_EQ(panel.CurrentIndexes().front(), 0);
}

TEST(ShiftSetting, SortKeysMoveTheFocusAndTheFocusedRow) {
    ShiftScreen app;
    app.Open();
    app.TapIn(app.List(), "Group/Tools/ShiftSort");
    SortListPanel& panel = *app.Sort();
    auto key = [&](const char* name) {
        EXPECT_TRUE(app.screen.host.Key(name)) << name;
        app.screen.host.Wait(0.3);
    };
    // With no focus yet, the first press only puts it on row 0 and moves nothing.
    key("down");
    EXPECT_EQ(panel.FocusIndex(), 0);
    key("alt+down");
    EXPECT_EQ(panel.CurrentIndexes(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(panel.FocusIndex(), 1) << "the focus goes with the row";
    // Ctrl works like alt here: both carry the focused row along with the focus.
    key("ctrl+down");
    EXPECT_EQ(panel.CurrentIndexes(), (std::vector<int>{1, 2, 0}));
    key("alt+down");
    EXPECT_EQ(panel.CurrentIndexes(), (std::vector<int>{1, 2, 0})) << "the last row stays last";
    // A plain up takes the focus from the last place to the middle one, where row 2 sits. Ctrl+up
    // then swaps it with row 1, turning 1, 2, 0 into 2, 1, 0.
    key("up");
    key("ctrl+up");
    EXPECT_EQ(panel.CurrentIndexes(), (std::vector<int>{2, 1, 0}));
    key("return");
    app.screen.host.Wait(0.6);
    EXPECT_EQ(app.Sort(), nullptr);
    EXPECT_EQ(ShiftScreen::Titles(), (std::vector<std::string>{"Night", "Late", "Early"}));
}

TEST(ShiftSetting, TheAutoScrollSpeedGrowsTowardsTheEdges) {
    const float h = 1000.0f;
    // Positions run downwards as negative numbers: 0 is the top edge and -1000 the bottom one.
    // Speed is 0 from 40 units inwards, 10 at 30 units and 24 at the edge, negative towards the
    // top. A pointer beyond the edge, as at 50, gets no more than 24.
    const struct {
        float y;
        float speed;
    } cases[] = {{0.0f, -24.0f},  {-30.0f, -10.0f}, {-40.0f, 0.0f},    {-500.0f, 0.0f},
                 {-960.0f, 0.0f}, {-970.0f, 10.0f}, {-1000.0f, 24.0f}, {50.0f, -24.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SortListPanel::AutoScrollSpeed(c.y, h), c.speed) << c.y;
    }
}

TEST(ShiftSetting, TheStampingPaletteEntriesAddAShiftOrHandOverAOneOff) {
    ShiftScreen app;
    // Counts the end callbacks of the two panels below; the fixture's own counter belongs to the
    // settings screen, which this test does not open.
    int ended = 0;
    {
        AddNewShiftPanel* panel = AddNewShiftPanel::Show([&] { ++ended; });
        ASSERT_NE(panel, nullptr);
        app.screen.host.Wait(0.6);
        // Here the title is put into the edited shift as well as the text field; the second panel
        // below gets it through the field alone.
        panel->Editor().shift().eventData.SetTitle("Extra");
        app.screen.Find<Marrowgate::EventEditor::EditEventItemTitle>()->SetText("Extra");
        app.TapIn(panel->Editor(), "Group/EditShiftSave");
        app.screen.host.Wait(0.6);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(ShiftScreen::Titles().back(), "Extra");
        EXPECT_TRUE(ShiftScreen::SavePending());
    }
    // The added shift left a save pending. It is written out here so that the check at the end
    // speaks for the one-off alone.
    ShiftScreen::Flush();
    std::vector<Shift> stamped;
    {
        EnterManuallyShiftPanel* panel = EnterManuallyShiftPanel::Show(
            Talvorn::Platform::DateTime(2026, 4, 10), [&] { ++ended; },
            [&](const Shift& shift) { stamped.push_back(shift); });
        ASSERT_NE(panel, nullptr);
        app.screen.host.Wait(0.6);
        EXPECT_EQ(panel->Header().TitleLabel().Text(), "Enter manually");
        app.screen.Find<Marrowgate::EventEditor::EditEventItemTitle>()->SetText("Cover");
        ASSERT_TRUE(app.screen.host.Key("return"));
        app.screen.host.Wait(0.6);
        EXPECT_EQ(ended, 2);
        ASSERT_EQ(stamped.size(), 1u);
        EXPECT_EQ(stamped[0].eventData.title(), "Cover");
        // The shift starts on the day passed to Show(), at 8:00, though the test never set any
        // hours.
        EXPECT_EQ(stamped[0].eventData.period().startDateTime(),
                  Talvorn::Platform::DateTime(2026, 4, 10, 8, 0));
        // Four are the three seeded shifts plus Extra from the first panel.
        EXPECT_EQ(ShiftScreen::Shifts().size(), 4u) << "a one-off is not kept";
        EXPECT_FALSE(ShiftScreen::SavePending());
    }
}

} // namespace
} // namespace ChoiceListTest
