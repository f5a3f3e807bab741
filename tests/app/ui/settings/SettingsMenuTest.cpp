// The settings menu over the running app, opened from the month screen's menu button: which rows it
// lists and what they open, the calendar settings' switches against calendar access, the calendar
// visibility table and the choice lists, and what the month shows once the menu has closed.

#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/editor/EditorTestSupport.h"
#include "app/ui/office/OfficeListView.h"
#include "app/ui/settings/AppVersionInfo.h"
#include "app/ui/settings/CalendarDisplaySettingCell.h"
#include "app/ui/settings/CalendarDisplaySettingTable.h"
#include "app/ui/settings/CalendarSettingView.h"
#include "app/ui/settings/EtcMenu.h"
#include "app/ui/settings/EtcMenuSubItem.h"
#include "app/ui/settings/EtcMenuSubItemWithToggle.h"
#include "app/ui/settings/EtcMenuView.h"
#include "app/ui/settings/SettingListPanel.h"
#include "app/ui/shift/ShiftListView.h"
#include "data/AppVersion.h"
#include "data/ApplicationSetting.h"
#include "data/LocalData.h"
#include "engine/layout/LayoutElement.h"
#include "salary/Office.h"
#include "ui/Theme.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/frame/BottomBarButton.h"
#include "ui/frame/NavigationHeader.h"

#include <gtest/gtest.h>

namespace EditorTest {
namespace {

using Marrowgate::MonthCalendar::MainScreen;
using Marrowgate::Settings::CalendarDisplaySettingCell;
using Marrowgate::Settings::CalendarSettingView;
using Marrowgate::Settings::EtcMenu;
using Marrowgate::Settings::EtcMenuSubItem;
using Marrowgate::Settings::EtcMenuView;
using Marrowgate::Settings::SettingListPanel;

struct SettingsApp : EditorApp {
    SettingsApp() {
        // The month of the fixed day (5 March 2026) with one local and one device event in it.
        Database::SaveNewEvent(MakeEvent("Dentist", 10, 9, 10));
        WriteFile(calendarsFolder() / kWork / "standup.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\nBEGIN:VEVENT\r\n"
                  "UID:standup\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260312T090000\r\n"
                  "DTEND:20260312T100000\r\nSUMMARY:Standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        manager().ClearEventCache();
        calendar()->UpdateDispAll(true);
        host.Frames(2);
    }
    ~SettingsApp() { CalendarSettingView::SetCardSource({}); }
    void Settle() { host.Wait(Talvorn::Ui::Theme::NavigationMove.seconds + 0.4); }
    void OpenMenu() {
        ASSERT_TRUE(TapName(MainScreen::kMenuEtc));
        Settle();
        ASSERT_NE(Menu(), nullptr);
    }
    void OpenCalendarSettings() {
        OpenMenu();
        ASSERT_TRUE(TapName("EtcItem-SETTING_OF_CALENDAR"));
        Settle();
        ASSERT_NE(CalendarSettings(), nullptr);
    }
    // Back out of everything: each back key pops one screen, the last closes the menu.
    void CloseMenu() {
        for (int i = 0; i < 4 && Menu() != nullptr; ++i) {
            host.Key("escape");
            Settle();
        }
        host.Wait(0.5);
        ASSERT_EQ(Menu(), nullptr);
    }
    EtcMenu* Menu() {
        for (EtcMenu* menu : runtime.FindObjectsOfType<EtcMenu>()) {
            if (!menu->IsClosing()) {
                return menu;
            }
        }
        return nullptr;
    }
    CalendarSettingView* CalendarSettings() {
        return Menu() != nullptr ? dynamic_cast<CalendarSettingView*>(Menu()->Header().TopView()) : nullptr;
    }
    std::string BottomBarTitle() { return Menu()->GetBottomBarButton()->Title(); }
    // The switch of a toggle row, flipped by a tap on it.
    void TapSwitch(const std::string& row) { ASSERT_TRUE(TapName(row + "/Switch")); }
    bool SwitchOn(const std::string& row) {
        auto* toggle =
            dynamic_cast<Marrowgate::Settings::EtcMenuSubItemWithToggle*>(runtime.FindObjectByName(row));
        return toggle != nullptr && toggle->IsOn();
    }
    // Waits out the save scheduler's quiet period; the revision counts the writes.
    std::int64_t SavedRevision() {
        host.Wait(3.0);
        return Database::applicationSetting().revision();
    }
    float RowTop(const std::string& name) {
        auto* row = runtime.FindObjectByName(name);
        return row != nullptr ? row->Layout().screenRect.y : -1.0f;
    }
    bool MonthShows(const std::string& title) { return Shows(title) && !Shows("Calendar settings"); }
};

TEST(SettingsMenu, ListsTheScreensThatExistAndTheShiftRowOnlyWithAWorkplace) {
    SettingsApp app;
    Database::localData().offices.clear();
    app.OpenMenu();
    EXPECT_EQ(app.Menu()->Header().TitleLabel().Text(), "Menu");
    EXPECT_EQ(app.BottomBarTitle(), "Close");
    EXPECT_TRUE(app.Shows("Pay settings"));
    EXPECT_TRUE(app.Shows("Calendar settings"));
    EXPECT_FALSE(app.Shows("Shift settings")) << "no workplace: nothing to set shifts for";
    EXPECT_TRUE(app.Shows(Marrowgate::Settings::AppVersionInfo::VersionText()));
    {
        const Marrowgate::Data::ScopedAppVersionOverride version("4.2.0");
        EXPECT_EQ(Marrowgate::Settings::AppVersionInfo::VersionText(), "TALVORN ver.4.2.0 (en-US)");
    }

    // A workplace made meanwhile: the row is there when the menu comes up again, here after a screen
    // above it went back.
    ASSERT_TRUE(app.TapText("Calendar settings"));
    app.Settle();
    Database::localData().offices.emplace_back("Cafe");
    app.host.Key("escape");
    app.Settle();
    EXPECT_TRUE(app.Shows("Shift settings"));

    struct Case {
        const char* row;
        const char* title;
        std::function<bool(Talvorn::Ui::ViewBase*)> isScreen;
    };
    const std::vector<Case> cases{
        {"EtcItem-SETTING_OF_OFFICE", "Pay settings",
         [](Talvorn::Ui::ViewBase* view) {
             return dynamic_cast<Marrowgate::OfficeSetting::OfficeListView*>(view) != nullptr;
         }},
        {"EtcItem-SETTING_OF_SHIFT", "Shift settings",
         [](Talvorn::Ui::ViewBase* view) {
             return dynamic_cast<Marrowgate::ShiftSetting::ShiftListView*>(view) != nullptr;
         }},
        {"EtcItem-SETTING_OF_CALENDAR", "Calendar settings",
         [](Talvorn::Ui::ViewBase* view) { return dynamic_cast<CalendarSettingView*>(view) != nullptr; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(app.TapName(c.row)) << c.row;
        app.Settle();
        EXPECT_TRUE(c.isScreen(app.Menu()->Header().TopView())) << c.row;
        EXPECT_EQ(app.Menu()->Header().TitleLabel().Text(), c.title) << c.row;
        EXPECT_EQ(app.BottomBarTitle(), "Back") << c.row;
        // The bottom bar button goes back one screen.
        app.Menu()->GetBottomBarButton()->onClick();
        app.Settle();
        EXPECT_EQ(app.Menu()->Header().Depth(), 1u) << c.row;
        EXPECT_EQ(app.BottomBarTitle(), "Close") << c.row;
    }
    app.CloseMenu();

    // Reopened on a store without workplaces again: the row is gone.
    Database::localData().offices.clear();
    app.OpenMenu();
    EXPECT_FALSE(app.Shows("Shift settings"));
    EXPECT_TRUE(app.Shows("Calendar settings"));
}

TEST(SettingsMenu, ASwitchOnWithoutCalendarAccessStaysOffUntilAccessIsThere) {
    for (const std::string row : {"UseDeviceCalendar", "DisplayHolidays"}) {
        SettingsApp app;
        auto& setting = Database::applicationSetting();
        const auto value = [&] {
            return row == "UseDeviceCalendar" ? setting.useDeviceCalendar() : setting.displayHolidays();
        };
        setting.SetUseDeviceCalendar(false);
        setting.SetDisplayHolidays(false);
        // No calendar folder: the device refuses access.
        std::filesystem::remove_all(app.calendarsFolder());
        app.manager().LoadCalendars();
        app.OpenCalendarSettings();
        const std::int64_t before = app.SavedRevision();
        app.TapSwitch(row);
        app.host.Wait(0.5);
        EXPECT_FALSE(value()) << row;
        EXPECT_FALSE(app.SwitchOn(row)) << row << ": set back once refused";

        // With the folder back, access is there: the setting follows the switch and is saved. A tap on
        // the row's title flips the switch too.
        WriteFile(app.calendarsFolder() / kWork / "displayname", "Work");
        ASSERT_TRUE(app.TapText(row == "UseDeviceCalendar" ? "Use Google Calendar" : "Show public holidays"));
        app.host.Wait(0.5);
        EXPECT_TRUE(value()) << row;
        EXPECT_TRUE(app.SwitchOn(row)) << row;
        EXPECT_GT(app.SavedRevision(), before) << row;
        EXPECT_TRUE(app.CalendarSettings()->Changes().reloadCalendars) << row;
        // The holiday style row shows only while holidays do.
        EXPECT_EQ(app.CalendarSettings()->HolidayStyleRow().ActiveInHierarchy(), row == "DisplayHolidays")
            << row;
    }
}

TEST(SettingsMenu, AHiddenCalendarLeavesTheMonthOnceTheMenuClosesAndShowAllBringsItBack) {
    SettingsApp app;
    EXPECT_TRUE(app.Find(12, "Standup").has_value());
    EXPECT_TRUE(app.Shows("Standup"));
    EXPECT_TRUE(app.Shows("Dentist"));
    app.OpenCalendarSettings();
    auto* work = dynamic_cast<CalendarDisplaySettingCell*>(
        app.runtime.FindObjectByName(std::string(CalendarDisplaySettingCell::kNamePrefix) + kWork));
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(work->IsVisibleCalendar());
    ASSERT_TRUE(app.TapText("Work"));
    EXPECT_FALSE(Database::applicationSetting().calendarDisplaySetting().GetVisible(kWork));
    work = dynamic_cast<CalendarDisplaySettingCell*>(
        app.runtime.FindObjectByName(std::string(CalendarDisplaySettingCell::kNamePrefix) + kWork));
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(work->IsVisibleCalendar()) << "drawn as a ring now";
    // The local calendar's title is also the default calendar's value: its row by name.
    ASSERT_TRUE(app.TapName(std::string(CalendarDisplaySettingCell::kNamePrefix) + kLocal));
    app.CloseMenu();
    EXPECT_FALSE(app.Shows("Standup"));
    EXPECT_FALSE(app.Shows("Dentist"));

    app.OpenCalendarSettings();
    ASSERT_TRUE(app.TapName(Marrowgate::Settings::CalendarDisplaySettingTable::kShowAllName));
    for (CalendarDisplaySettingCell* cell : app.CalendarSettings()->Table().Cells()) {
        EXPECT_TRUE(cell->IsVisibleCalendar()) << cell->CalendarId();
    }
    app.CloseMenu();
    EXPECT_TRUE(app.Shows("Standup"));
    EXPECT_TRUE(app.Shows("Dentist"));
}

TEST(SettingsMenu, ChoiceListsShowTheCurrentValueAndSaveOnlyAChange) {
    SettingsApp app;
    app.OpenCalendarSettings();
    auto& order = dynamic_cast<EtcMenuSubItem&>(*app.runtime.FindObjectByName("DisplayOrder"));
    EXPECT_EQ(order.Value(), "By start time");
    const std::int64_t before = app.SavedRevision();

    // The same order again: nothing saved, nothing for the month to redraw.
    ASSERT_TRUE(app.TapName("DisplayOrder"));
    auto* panel = app.runtime.FindObjectOfType<SettingListPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Cells().size(), 5u);
    EXPECT_TRUE(panel->Cells()[0]->IsChecked());
    ASSERT_TRUE(app.TapText("By start time"));
    EXPECT_EQ(app.SavedRevision(), before);
    EXPECT_FALSE(app.CalendarSettings()->Changes().Any());

    ASSERT_TRUE(app.TapName("DisplayOrder"));
    ASSERT_TRUE(app.TapText("By color"));
    EXPECT_EQ(Database::applicationSetting().displayOrderOfEvents(),
              Marrowgate::Data::DisplayOrderOfEvents::COLOR);
    EXPECT_EQ(order.Value(), "By color");
    EXPECT_GT(app.SavedRevision(), before);
    EXPECT_TRUE(app.CalendarSettings()->Changes().refreshMonth);

    // The holiday styles, each pictured: the first one is the style without a bar.
    Database::applicationSetting().SetDisplayHolidays(true);
    app.CalendarSettings()->Setup();
    app.host.Frames(1);
    ASSERT_TRUE(app.TapName("HolidayStyle"));
    EXPECT_FALSE(app.Query().WithName("SettingListCell-0/Base/Style-0").empty());
    EXPECT_FALSE(app.Query().WithName("SettingListCell-1/Base/Style-1/Bar").empty());
    EXPECT_TRUE(app.Query().WithName("SettingListCell-1/Base/Style-0").empty()) << "each row its own style";
    ASSERT_TRUE(app.TapText("Style 1"));
    EXPECT_EQ(Database::applicationSetting().holidayDisplayStyle(), 0);
    EXPECT_EQ(dynamic_cast<EtcMenuSubItem&>(*app.runtime.FindObjectByName("HolidayStyle")).Value(),
              "Style 1");

    // Escape closes a list without a choice.
    ASSERT_TRUE(app.TapName("ShiftStyle"));
    ASSERT_TRUE(app.Shows("Shift display style"));
    app.host.Key("escape");
    app.host.Wait(0.6);
    EXPECT_EQ(Database::applicationSetting().shiftDisplayStyle(), 0);
    EXPECT_NE(app.CalendarSettings(), nullptr) << "the list closed, not the settings";
}

TEST(SettingsMenu, MondayAsTheFirstWeekdayStartsTheMonthPagesOnMonday) {
    SettingsApp app;
    Marrowgate::MonthCalendar::CalendarPage& page = app.calendar()->GetCalendarDisp().GetCurrentPage();
    EXPECT_EQ(page.LeftTopDateTime(), DateTime(2026, 3, 1)) << "March 2026 begins on a Sunday";
    app.OpenCalendarSettings();
    ASSERT_TRUE(app.TapName("StartWeekday"));
    ASSERT_TRUE(app.TapText("Monday"));
    EXPECT_EQ(Database::applicationSetting().startWeekday(), 1);
    EXPECT_EQ(dynamic_cast<EtcMenuSubItem&>(*app.runtime.FindObjectByName("StartWeekday")).Value(), "Monday");
    app.CloseMenu();
    EXPECT_EQ(app.calendar()->GetCalendarDisp().GetCurrentPage().LeftTopDateTime(), DateTime(2026, 2, 23));
}

TEST(SettingsMenu, TheCardSourceFillsTheTopOnEveryAppearanceAndARelayoutMovesTheRowsUp) {
    SettingsApp app;
    app.OpenCalendarSettings();
    const float bare = app.RowTop("UseDeviceCalendar");
    EXPECT_FALSE(app.CalendarSettings()->CardContainer().ActiveSelf()) << "no source: no space";
    app.CloseMenu();

    int calls = 0;
    Talvorn::Engine::ScreenObject* card = nullptr;
    std::function<void()> relayout;
    CalendarSettingView::SetCardSource(
        [&](Talvorn::Engine::ScreenObject& container, std::function<void()> again) {
            ++calls;
            card = &container.AddChild<Talvorn::Engine::ScreenObject>("QuestionCard");
            card->Layout().element.preferredHeight = 300.0f;
            relayout = std::move(again);
        });
    app.OpenCalendarSettings();
    EXPECT_EQ(calls, 1);
    // The card, and the gap the cards keep above them.
    EXPECT_FLOAT_EQ(app.RowTop("UseDeviceCalendar"),
                    bare + 300.0f + Talvorn::Ui::Theme::TutorialCardMarginHeight);
    // The card answered: it goes, and the rows close up.
    card->SetActive(false);
    relayout();
    app.host.Frames(1);
    EXPECT_FLOAT_EQ(app.RowTop("UseDeviceCalendar"), bare);
    EXPECT_FALSE(app.CalendarSettings()->CardContainer().ActiveSelf());
    app.CloseMenu();
    // A relayout after the screen is gone does nothing.
    relayout();

    app.OpenCalendarSettings();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(app.CalendarSettings()->CardContainer().Children().size(), 1u) << "filled afresh, not twice";
}

} // namespace
} // namespace EditorTest
