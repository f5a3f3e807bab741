// The app's own panels behind the editor's rows: each row opens its panel over the editor, and the
// panel's way out brings the editor back. The editor's logic is tested with stand-in panels elsewhere.

#include "app/ui/editor/AppEditorPanels.h"

#include "app/ui/editor/EditorTestSupport.h"
#include "app/ui/editor/lists/CalendarSettingList.h"
#include "app/ui/editor/lists/ColorSettingList.h"
#include "app/ui/editor/lists/NotificationSettingList.h"
#include "app/ui/editor/period/PeriodSettingPanel.h"
#include "app/ui/editor/period/RepeatSettingPanel.h"
#include "app/ui/office/OfficeSettingList.h"
#include "app/ui/paysetting/InputSalaryPanel.h"
#include "app/ui/shift/BreakTimeSettingPanel.h"

#include <gtest/gtest.h>

namespace EditorTest {
namespace {

template <typename Panel> bool IsOpen(EditorApp& app) {
    return app.runtime.FindObjectOfType<Panel>() != nullptr;
}

// Taps the row, checks that `Panel` came, leaves it with Escape and checks that it went.
template <typename Panel> void ExpectRowOpens(EditorApp& app, const char* row) {
    ASSERT_TRUE(app.TapName(row)) << row;
    app.host.Wait(0.8);
    EXPECT_TRUE(IsOpen<Panel>(app)) << row;
    app.host.Key("escape");
    app.host.Wait(1.0);
    EXPECT_FALSE(IsOpen<Panel>(app)) << row << ": Escape leaves the panel";
    EXPECT_NE(app.editor(), nullptr) << row << ": the editor stays";
}

TEST(AppEditorPanels, EveryRowOfAnEventAndOfAShiftOpensItsPanel) {
    EditorApp app;
    Marrowgate::EventEditor::AppEditorPanels::Install();
    app.panels = EditEventPanels::Current();

    EventData dentist = MakeEvent("Dentist", 9, 18, 19);
    app.manager().SaveNewEvent(dentist);
    EventData shift = MakeEvent("Early shift", 10, 6, 14);
    shift.SetLocation("Depot", 60);
    const std::string shiftId = app.manager().SaveNewEvent(shift);
    app.linker().AddNewData(shiftId).SetIsShiftEvent(true);

    app.Open(*app.Find(9, "Dentist"));
    using namespace Marrowgate;
    ExpectRowOpens<EventEditor::PeriodSettingPanel>(app, EditEventWindow::kPeriodName);
    ExpectRowOpens<EventEditor::NotificationSettingList>(app, EditEventWindow::kRemindersName);
    ExpectRowOpens<EventEditor::CalendarSettingList>(app, EditEventWindow::kCalendarName);
    ExpectRowOpens<EventEditor::RepeatSettingPanel>(app, EditEventWindow::kRepeatName);
    ExpectRowOpens<EventEditor::ColorSettingList>(app, EditEventWindow::kMoreColorsName);
    app.host.Key("escape");
    app.host.Wait(1.0);

    app.Open(*app.Find(10, "Early shift"));
    ExpectRowOpens<ShiftSetting::BreakTimeSettingPanel>(app, EditEventWindow::kBreakTimeName);
    ExpectRowOpens<PaySetting::InputSalaryPanel>(app, EditEventWindow::kPayAmountName);
    ASSERT_TRUE(app.TapText("Depot"));
    app.host.Wait(0.8);
    EXPECT_TRUE(IsOpen<OfficeSetting::OfficeSettingList>(app)) << "the workplace row";
}

} // namespace
} // namespace EditorTest
