/*
 * Lists the calendars as rows and rebuilds the whole list after each change instead of patching
 * single rows. Setup reads the calendars from the device manager and their visibility from the
 * application setting. A tap changes that setting and goes through SaveAndRebuild, which saves,
 * runs Setup again and then tells the owner.
 */
#include "app/ui/settings/CalendarDisplaySettingTable.h"

#include "app/ui/settings/CalendarDisplaySettingCell.h"
#include "app/ui/settings/EtcMenuSubItem.h"
#include "app/ui/settings/SettingsColumn.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "savedata/eSaveFile.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void CalendarDisplaySettingTable::Setup() {
    forceExpandHeight = false;
    SettingsColumn::Clear(*this);
    // The old rows go with Clear, so the pointers to them must go too, before the early return
    // below can leave the table empty.
    m_Cells.clear();
    const Data::DeviceCalendarManager* manager = Data::DeviceCalendarManager::Instance();
    if (manager == nullptr || !Data::Database::IsLoaded()) {
        return;
    }
    const Data::CalendarDisplaySetting& display =
        Data::Database::applicationSetting().calendarDisplaySetting();
    const auto addGroup = [&](const char* headName, const std::string& head,
                              const std::vector<Data::CalendarData>& calendars) {
        // An empty group adds no heading, and this return also guarantees that back() below has a
        // row to work on.
        if (calendars.empty()) {
            return;
        }
        SettingsColumn::AddSectionHead(*this, headName, head);
        for (const Data::CalendarData& calendar : calendars) {
            auto& cell =
                AddChild<CalendarDisplaySettingCell>(CalendarDisplaySettingCell::kNamePrefix + calendar.id());
            cell.SetupCalendar(calendar.id(), calendar.title(),
                               Talvorn::Ui::ToEngineColor(manager->GetCalendarColor(calendar.id())),
                               display.GetVisible(calendar.id()));
            // The click comes long after the loop, so the handler keeps its own copy of the id
            // instead of a reference to the loop's calendar.
            const std::string id = calendar.id();
            cell.onClick = [this, id] { OnClickCell(id); };
            m_Cells.push_back(&cell);
        }
        // The last row of a group has no line under it.
        m_Cells.back()->SetSeparatorShown(false);
    };
    addGroup("LocalHead", Talvorn::Platform::TextSource::GetLocalizedString("CALENDAR_NOT_SYNC"),
             manager->GetLocalCalendars());
    addGroup("DeviceHead", Data::Util::GetDeviceCalendarPrefix(), manager->GetDeviceCalendars());
    SettingsColumn::AddGap(*this, "ShowAllGap");
    auto& all = AddChild<EtcMenuSubItem>(kShowAllName);
    all.Setup(Talvorn::Platform::TextSource::GetLocalizedString("SHOW_ALL"), false);
    all.SetContentColor(Theme::Accent);
    all.Label()->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    all.SetSeparatorShown(false);
    all.onClick = [this] { OnClickVisibleAll(); };
}

void CalendarDisplaySettingTable::OnClickCell(const std::string& calendarId) {
    if (!Data::Database::IsLoaded()) {
        return;
    }
    Data::Database::applicationSetting().calendarDisplaySetting().SwitchVisible(calendarId);
    SaveAndRebuild();
}

void CalendarDisplaySettingTable::OnClickVisibleAll() {
    if (!Data::Database::IsLoaded()) {
        return;
    }
    Data::Database::applicationSetting().calendarDisplaySetting().SetVisibleAll();
    SaveAndRebuild();
}

// The listener runs last, when the save has been requested and the rows already show the new
// state.
void CalendarDisplaySettingTable::SaveAndRebuild() {
    Data::Database::Save(SaveData::eSaveFile::ApplicationSetting);
    UpdateDisp();
    if (m_OnChangedSetting) {
        m_OnChangedSetting();
    }
}

} // namespace Marrowgate::Settings
